/*
 * Runs the HTTP client against local servers while the test drives the engine's frames. A request
 * is started with get(), moves on while frames run and ends either with a text or with an error
 * and no text. The tests cover a routine awaiting a request, failures, the size cap, refused
 * addresses, timeouts and an untrusted certificate. Since sockets need real time but the engine's
 * clock moves by frames, waiting loops combine frames with short sleeps.
 */
#include "platform/net/HttpClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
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
        // The limit is real time, so a request that never ends fails the test after five seconds
        // instead of hanging it. The assertion below leaves just this helper; the calling test
        // goes on.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(request.isDone());
    }
};

// Has no behaviour; it is there because a routine is started on an owner.
struct Waiter : Component {};

TEST_F(HttpClientTest, GetDeliversTheBodyToARoutineWaitingForIt) {
    server.route("/doc", {200, "{\"a\": 1}"});
    auto& owner = *GameObject::create("owner")->addComponent<Waiter>();
    std::string received;
    // The closure is kept in a variable because the coroutine reaches its captures through it
    // after each suspension; a temporary would be gone by then.
    auto fetch = [&]() -> Routine {
        auto request = HttpClient::get(server.url("/doc"));
        co_await request;
        received = request->text();
    };
    Routines::start(owner, fetch());
    auto& client = engine().system<HttpClient>();
    // Bounded to 5000 rounds of at least 1 ms each, so a lost answer ends in a failed comparison.
    for (int i = 0; i < 5000 && client.activeCount() > 0; ++i) {
        frame();
        std::this_thread::sleep_for(1ms);
    }
    // Gives the routine another turn after the client has no active request left.
    frame();
    EXPECT_EQ(received, "{\"a\": 1}");
}

struct FailureCase {
    const char* name;
    TestResponse response;
    // 0 stands for no HTTP answer at all, as when the connection is reset.
    long status;
    // A part of the expected message. An empty text matches any message, so the reset case
    // requires just that there is one.
    const char* error;
};

TEST_F(HttpClientTest, FailuresReportAnErrorAndNoText) {
    // One byte over the cap. It is sent once with its length declared and once without, so the
    // client has to notice the excess both from the header and by counting what arrives. The
    // status stays 200 in both cases, yet the request counts as failed.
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
        // The same path is given a new answer for each case.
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
    // No length is declared, so this tests the count of received bytes: reaching the cap is
    // allowed, passing it is not.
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
        // Done before any frame has run: such an address is turned down within get() itself.
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_FALSE(request->succeeded()) << url;
    }
}

TEST_F(HttpClientTest, ASlowServerNeverHoldsUpTheFrames) {
    server.route("/slow", {.status = 200, .body = "late", .delay = 6s});
    auto request = HttpClient::get(server.url("/slow"));
    // The same slow answer with a limit of 0.2 seconds, which runs out long before the server's
    // six.
    auto bounded = HttpClient::get(server.url("/slow"), 0.2);
    // Four seconds of frames (the start-up's patience) pass while the answer is still out.
    const auto before = Time::frameCount();
    engine().advance(4.0);
    // 4 seconds at 60 frames a second are 240 frames, none of them dropped for the open request.
    EXPECT_EQ(Time::frameCount() - before, 240);
    EXPECT_FALSE(request->isDone());
    waitFor(*bounded);
    EXPECT_FALSE(bounded->succeeded());
    // The first letter is left out so that either capitalisation matches.
    EXPECT_NE(bounded->error().find("imed out"), std::string::npos) << bounded->error();
}
}  // namespace

// Declared outside the unnamed namespace: inside it, the name would mean a separate variable and
// not the process's environment.
extern char** environ;

namespace {
// An HTTPS server with a self-signed certificate (openssl s_server), which the client must refuse.
class UntrustedTlsServer {
public:
    UntrustedTlsServer() {
        dir_ = std::filesystem::temp_directory_path() / ("douse-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string key = (dir_ / "key.pem").string(), cert = (dir_ / "cert.pem").string();
        // If the certificate cannot be made, pid_ stays -1 and started() is false, which lets the
        // test skip itself.
        if (run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                 "-days", "1", "-keyout", key, "-out", cert}) != 0)
            return;
        port_ = freePort();
        pid_ = spawn({"openssl", "s_server", "-quiet", "-www", "-accept",
                      "127.0.0.1:" + std::to_string(port_), "-cert", cert, "-key", key});
    }
    ~UntrustedTlsServer() {
        // The server is stopped and reaped before its folder is removed. The error_code form keeps
        // a failed removal from throwing out of the destructor.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // True once the process has been launched, which does not yet mean that it accepts
    // connections.
    bool started() const { return pid_ > 0; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // A port the system just handed out; s_server takes it straight after.
    static int freePort() {
        // The port in the zeroed address is 0, which asks the system to pick a free one;
        // getsockname then reads back which it was.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }
    static pid_t spawn(const std::vector<std::string>& args) {
        // The array points into the strings of args, which live through the call, and must end
        // with a null pointer. The cast is needed because posix_spawnp takes non-const characters.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Sends the child's stdout and stderr to /dev/null to keep openssl's output out of the
        // test's.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // posix_spawnp searches PATH and returns an error number instead of setting -1, so failure
        // is turned into -1 here.
        if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&quiet);
        return pid;
    }
    static int run(const std::vector<std::string>& args) {
        pid_t pid = spawn(args);
        int status = -1;
        if (pid > 0) ::waitpid(pid, &status, 0);
        // Yields the exit code, or -1 if the program could not be launched or was ended by a
        // signal.
        return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST_F(HttpClientTest, HttpsRefusesAServerWhoseCertificateIsNotTrusted) {
    UntrustedTlsServer tls;
    if (!tls.started()) GTEST_SKIP() << "openssl is not installed";
    // s_server needs a moment to listen: retry while the connection itself is refused.
    std::shared_ptr<HttpRequest> request;
    // Up to 100 tries with pauses of 20 ms give the server at least two seconds to begin
    // listening.
    for (int attempt = 0; attempt < 100; ++attempt) {
        request = HttpClient::get(tls.url());
        waitFor(*request);
        // An error without this fragment, in either capitalisation, means the attempt got past
        // connecting, so its result is the one to check.
        if (request->error().find("onnect") == std::string::npos) break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(request->succeeded());
    // The refusal has to be about the certificate; a failure for another reason does not count.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}
}  // namespace
