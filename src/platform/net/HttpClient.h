#pragma once
// Plain HTTP(S) GETs that never block a frame: transfers run inside libcurl's multi interface and
// advance when the frame loop polls it, at the start of every frame.
//
//     auto request = HttpClient::get(url);
//     co_await request;                 // in a routine; resumes once it is done
//     if (request->succeeded()) use(request->text());
//
// Only http and https are spoken; https verifies the server's certificate and name against the
// system's CA bundle. A body larger than MAX_BODY_BYTES ends the transfer as a failure.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class HttpRequest {
public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Done, no transport error and a 2xx status.
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status; 0 when no response arrived.
    long status() const { return status_; }
    // The body received (empty on failure).
    const std::string& text() const { return text_; }
    // Why the request failed: a transport error, "HTTP <status>", or empty.
    const std::string& error() const { return error_; }

private:
    friend class HttpClient;
    std::string url_;
    std::string text_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool overCap_ = false;
};

class HttpClient : public EngineSystem {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 256 * 1024;
    // A safety net so that a transfer always ends; callers wanting less wait less themselves.
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30;
    static constexpr double CONNECT_TIMEOUT_SECONDS = 10;

    // Starts a GET on the current engine's client. A url that is not http(s) fails at once.
    static std::shared_ptr<HttpRequest> get(const std::string& url,
                                            double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);

    HttpClient();
    ~HttpClient() override;

    // Moves every transfer on; called by the frame loop at the start of a frame.
    void poll();
    std::size_t activeCount() const { return active_.size(); }

    static constexpr int ORDER = 20;
    int order() const override { return ORDER; }
    void beginFrame() override { poll(); }

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> start(const std::string& url, double timeoutSeconds);
    void finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
};
