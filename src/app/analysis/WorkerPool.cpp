/*
 * Runs queued tasks on a fixed set of threads, with one mutex guarding the queue, the running
 * count and the stop flag.
 */
#include "app/analysis/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int workers) {
    // At least one thread is started, even for zero or negative counts.
    for (int i = 0; i < std::max(1, workers); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, since a running task may still submit more.
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

bool WorkerPool::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && running_ == 0; });
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so waiters never mistake a task just taken for
        // idleness.
        ++running_;
        lock.unlock();
        // Runs unlocked, so the task can call submit() itself.
        task();
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}
