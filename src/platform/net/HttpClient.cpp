/*
 * Runs HTTP GETs through one libcurl multi handle without blocking the caller. start() fills in a
 * Transfer, which owns the easy handle and shares the HttpRequest with the caller, and parks it in
 * active_. poll() lets libcurl move the data on and hands ended transfers to finish(), which
 * settles the outcome and drops them. The caller watches the shared request, whose text and error
 * are final by the time done_ turns true.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {
void globalInit() {
    // libcurl needs its global setup before any handle is made, and once per process however many
    // clients are constructed.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool speaksHttp(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }
}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t write(char* data, size_t size, size_t count, void* self) {
        // Appends one chunk unless it would pass the cap. With 262000 bytes held, a chunk of 200
        // would make 262200, over 262144, so nothing is stored. libcurl then reports a mere write
        // error, and overCap_ is what lets finish() name the real cause.
        auto& request = *static_cast<Transfer*>(self)->request;
        const size_t bytes = size * count;
        // Returning less than was offered aborts the transfer at once.
        if (request.text_.size() + bytes > MAX_BODY_BYTES) {
            request.overCap_ = true;
            return 0;
        }
        request.text_.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() {
    globalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& t : active_) {
        // Easy handles leave the multi handle before they are cleaned up, and the multi handle
        // goes last. Callers may still hold the requests, so each is marked done or a waiter would
        // wait forever.
        curl_multi_remove_handle(multi_, t->easy);
        t->request->text_.clear();
        t->request->error_ = "cancelled";
        t->request->done_ = true;
    }
    active_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, double timeoutSeconds) {
    return Engine::get().system<HttpClient>().start(url, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    auto fail = [&](std::string why) {
        request->error_ = std::move(why);
        request->done_ = true;
        return request;
    };
    if (!speaksHttp(url)) return fail("not an http or https address");

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !multi_) return fail("no HTTP client");
    CURL* e = transfer->easy;
    // libcurl reads 0 as "no limit"; every transfer here has one.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    // The connect limit never exceeds the whole one: 30 s gives 30000 and 10000 ms, 3 s gives 3000
    // for both.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(timeoutMs, static_cast<long>(CONNECT_TIMEOUT_SECONDS * 1000)));
    // A declared length over the cap is refused before any of the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Lets poll() get from an easy handle back to its Transfer. The raw pointer survives the move
    // into active_, because only the unique_ptr moves, not the object.
    curl_easy_setopt(e, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return fail("cannot start the request");
    active_.push_back(std::move(transfer));
    // Let the transfer begin (resolve, connect) without waiting for the next frame.
    poll();
    // The request may already be done here, as that poll can finish it.
    return request;
}

void HttpClient::poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        // The result is passed by value because finish() removes the handle, after which msg is no
        // longer valid.
        finish(*transfer, msg->data.result);
    }
}

void HttpClient::finish(Transfer& transfer, int curlCode) {
    HttpRequest& request = *transfer.request;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.status_);
    const auto code = static_cast<CURLcode>(curlCode);
    if (request.overCap_ || code == CURLE_FILESIZE_EXCEEDED)
        request.error_ = "response larger than " + std::to_string(MAX_BODY_BYTES / 1024) + " KiB";
    else if (code != CURLE_OK)
        request.error_ = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    else if (request.status_ < 200 || request.status_ >= 300)
        request.error_ = "HTTP " + std::to_string(request.status_);
    // A 404 page's body is dropped too, so text never accompanies an error.
    if (!request.error_.empty()) request.text_.clear();
    request.done_ = true;

    curl_multi_remove_handle(multi_, transfer.easy);
    // This destroys the transfer, so neither it nor the request reference may be used afterwards.
    std::erase_if(active_, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}
