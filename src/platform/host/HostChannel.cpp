/*
 * Passes requests to the installed host and brings results back through a locked queue. call()
 * wraps the handler in a reply that only queues, and deliverResults later runs the handlers on its
 * caller's thread.
 */
#include "platform/host/HostChannel.h"

#include <mutex>
#include <utility>

#include "platform/core/ProcessValues.h"
#include "platform/host/DesktopHost.h"

namespace {
struct Arrived {
    HostChannel::ResultHandler handler;
    std::string result;
};

ProcessValue<std::unique_ptr<HostChannel::Host>> installed;
// Hosts may answer from their own threads; the queue is the one place that crosses over.
std::mutex arrivedMutex;
ProcessValue<std::vector<Arrived>> arrived;
}  // namespace

HostChannel::Host& HostChannel::host() {
    // A null host left by setHost also leads here, so a new desktop host is made.
    if (!installed.get()) installed = std::make_unique<DesktopHost>();
    return *installed.get();
}

void HostChannel::setHost(std::unique_ptr<Host> host) { installed = std::move(host); }

void HostChannel::call(const std::string& operation, std::vector<std::string> args, ResultHandler onResult) {
    if (Engine::exists()) Engine::get().system<HostResults>();
    Reply reply;
    if (onResult)
        reply = [handler = std::move(onResult)](std::string result) {
            std::lock_guard lock(arrivedMutex);
            // The handler is copied because a host may reply more than once.
            arrived->push_back({handler, std::move(result)});
        };
    else
        reply = [](std::string) {};
    host().request(operation, args, std::move(reply));
}

void HostChannel::deliverResults() {
    std::vector<Arrived> batch;
    {
        std::lock_guard lock(arrivedMutex);
        // Handlers run after the lock is released: one that makes a call answered at once would
        // otherwise lock the same mutex twice. Its result waits for the next delivery.
        batch.swap(arrived.get());
    }
    for (auto& a : batch) a.handler(a.result);
}
