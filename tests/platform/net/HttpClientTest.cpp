#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/net/TestHttpServer.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {
using namespace std::chrono_literals;

class HttpClientTest : public EngineFixture {
protected:
    TestHttpServer server;

    // Runs frames until the request is done; the short pauses wait for the socket, not the clock.
    void waitFor(const HttpRequest& request) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(request.isDone());
    }
};

struct Waiter : Component {};

TEST_F(HttpClientTest, GetDeliversTheBodyToARoutineWaitingForIt) {
    server.route("/doc", {200, "{\"a\": 1}"});
    auto& owner = *GameObject::create("owner")->addComponent<Waiter>();
    std::string received;
    auto fetch = [&]() -> Routine {
        auto request = HttpClient::get(server.url("/doc"));
        co_await request;
        received = request->text();
    };
    Routines::start(owner, fetch());
    auto& client = engine().system<HttpClient>();
    for (int i = 0; i < 5000 && client.activeCount() > 0; ++i) {
        frame();
        std::this_thread::sleep_for(1ms);
    }
    frame();
    EXPECT_EQ(received, "{\"a\": 1}");
}

struct FailureCase {
    const char* name;
    TestResponse response;
    long status;
    const char* error;
};

TEST_F(HttpClientTest, FailuresReportAnErrorAndNoText) {
    const std::string big(HttpClient::MAX_BODY_BYTES + 1, 'x');
    const FailureCase cases[] = {
        {"status 500", {500, "oops"}, 500, "HTTP 500"},
        {"status 404", {404, "missing"}, 404, "HTTP 404"},
        {"connection reset", {.status = 200, .body = "", .reset = true}, 0, ""},
        {"declared body over the cap", {200, big}, 200, "larger than 256 KiB"},
        {"streamed body over the cap",
         {.status = 200, .body = big, .declareLength = false},
         200,
         "larger than 256 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/case", c.response);
        auto request = HttpClient::get(server.url("/case"));
        waitFor(*request);
        EXPECT_FALSE(request->succeeded());
        EXPECT_TRUE(request->text().empty());
        EXPECT_EQ(request->status(), c.status);
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    }
}

TEST_F(HttpClientTest, ABodyExactlyAtTheCapIsKept) {
    server.route(
        "/full",
        {.status = 200, .body = std::string(HttpClient::MAX_BODY_BYTES, 'y'), .declareLength = false});
    auto request = HttpClient::get(server.url("/full"));
    waitFor(*request);
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text().size(), HttpClient::MAX_BODY_BYTES);
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x"}) {
        auto request = HttpClient::get(url);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_FALSE(request->succeeded()) << url;
    }
}

TEST_F(HttpClientTest, ASlowServerNeverHoldsUpTheFrames) {
    server.route("/slow", {.status = 200, .body = "late", .delay = 6s});
    auto request = HttpClient::get(server.url("/slow"));
    auto bounded = HttpClient::get(server.url("/slow"), 0.2);
    // Four seconds of frames (the start-up's patience) pass while the answer is still out.
    const auto before = Time::frameCount();
    engine().advance(4.0);
    EXPECT_EQ(Time::frameCount() - before, 240);
    EXPECT_FALSE(request->isDone());
    waitFor(*bounded);
    EXPECT_FALSE(bounded->succeeded());
    EXPECT_NE(bounded->error().find("imed out"), std::string::npos) << bounded->error();
}
}  // namespace
