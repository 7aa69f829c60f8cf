/*
 * Runs a single accept thread that hands each connection to a thread of its own, which reads the
 * request head, looks up the path and sends or resets the reply. The test thread and the
 * connection threads share the route table and the stop flag under one mutex, and one condition
 * variable serves both the configured pauses and shutdown. Routes may be set or replaced while the
 * server runs, and a path without one gets a 404. Destruction wakes the waiting threads and joins
 * them before the listening socket is closed.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests that fetch over a real socket.
// Each path answers as configured: a status and body, after a delay, or by resetting the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

struct TestResponse {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    bool reset = false;                    // close with a TCP reset instead of answering
    bool declareLength = true;             // without it the body ends when the connection closes
    std::chrono::milliseconds trickle{0};  // a pause before each byte of the body
};

class TestHttpServer {
public:
    TestHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
        // getsockname below reads back the one chosen.
        addr.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 16) != 0)
            throw std::runtime_error("test server cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last: by now the socket listens and port_ is set, so url() is usable as soon as
        // the constructor returns.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~TestHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The acceptor goes first because it alone appends to connections_; once it has ended, the
        // vector can be walked without a lock.
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    void route(const std::string& path, TestResponse response) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(response);
    }
    std::string url(const std::string& path) const { return base() + path; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requestCount() const { return requests_; }

private:
    void acceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long the loop goes without looking at stopping_, as the
            // condition variable cannot wake a poll.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        std::string request;
        char buffer[4096];
        // The head may arrive in several pieces, so it reads on until the blank line that ends it;
        // a closed or failed connection ends the loop too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, n);
        }
        ++requests_;
        std::string path;
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from index
        // 4: "/a".
        if (auto first = request.find(' '); first != std::string::npos)
            path = request.substr(first + 1, request.find(' ', first + 1) - first - 1);
        TestResponse response{404, "not found"};
        {
            std::unique_lock lock(mutex_);
            // Copied under the lock, so a later route() call cannot change a reply already being
            // sent. The wait below releases the mutex, letting other connections go on meanwhile.
            if (auto it = routes_.find(path); it != routes_.end()) response = it->second;
            // Interrupted when the server stops, so a slow answer never holds a test up.
            wake_.wait_for(lock, response.delay, [this] { return stopping_; });
        }
        if (response.reset) {
            // Lingering for zero seconds makes close() drop the connection with an RST instead of
            // the normal FIN.
            linger hard{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            ::close(fd);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " X\r\nConnection: close\r\n";
        if (response.declareLength)
            head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        head += "\r\n";
        if (response.trickle.count() == 0) {
            sendAll(fd, head + response.body);
        } else if (sendAll(fd, head)) {
            for (char byte : response.body) {
                std::unique_lock lock(mutex_);
                if (wake_.wait_for(lock, response.trickle, [this] { return stopping_; })) break;
                // Released before sending, so a slow client cannot keep the mutex from other
                // threads.
                lock.unlock();
                if (!sendAll(fd, std::string(1, byte))) break;
            }
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    static bool sendAll(int fd, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone away into an error return rather than a SIGPIPE that would end the
            // test process.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += n;
        }
        return true;
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, TestResponse> routes_;
    // Atomic because connection threads raise it while the test reads it without the mutex. It
    // goes up before the delay, so a request still waiting for its answer is already counted.
    std::atomic<int> requests_{0};
};
