#pragma once
// The narrow channel to the host platform's SDK: named requests with text arguments, and for some
// a result. Results are handed to their handlers on the main thread, from the frame loop, however
// and whenever the host produces them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class HostChannel {
public:
    using ResultHandler = std::function<void(const std::string& result)>;
    using Reply = std::function<void(std::string result)>;

    // What serves the requests: the desktop host unless another is installed.
    class Host {
    public:
        virtual ~Host() = default;
        // `reply` may be kept and called later, any number of times, from any thread; it is a
        // no-op for a request sent without a handler.
        virtual void request(const std::string& operation, const std::vector<std::string>& args,
                             Reply reply) = 0;
    };

    static void call(const std::string& operation, std::vector<std::string> args,
                     ResultHandler onResult = nullptr);
    static Host& host();
    static void setHost(std::unique_ptr<Host> host);
    // Hands the results that have arrived to their handlers, in arrival order (the frame loop calls
    // this at the start of every frame).
    static void deliverResults();
};

class HostResults : public EngineSystem {
public:
    static constexpr int ORDER = 30;
    int order() const override { return ORDER; }
    void beginFrame() override { HostChannel::deliverResults(); }
};
