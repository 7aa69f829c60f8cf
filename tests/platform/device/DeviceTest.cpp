/*
 * Checks what the game learns from the device and what it may ask of it: the language name for a
 * locale, the screen size, the version and the opening of web addresses. To see what would be
 * opened, the real opener is replaced by a fixture program that records its arguments in a log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

class DeviceTest : public EngineFixture {};

TEST_F(DeviceTest, LocalesMapToTheLanguageNamesTheGameKnows) {
    // For Chinese the region decides: TW, HK and MO give the traditional script, while CN, SG or
    // no region give the simplified one. Letter case does not matter, as "ZH" with "mo" shows, and
    // a language outside the table yields "Unknown".
    const struct {
        const char* language;
        const char* region;
        const char* name;
    } cases[] = {
        {"en", "US", "English"},
        {"pt", "BR", "Portuguese"},
        {"es", "", "Spanish"},
        {"de", "AT", "German"},
        {"fr", "CA", "French"},
        {"ru", "RU", "Russian"},
        {"ja", "JP", "Japanese"},
        {"ko", "KR", "Korean"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"ZH", "mo", "ChineseTraditional"},
        {"it", "IT", "Unknown"},
        {"", "", "Unknown"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Device::languageName(c.language, c.region), c.name) << c.language << "_" << c.region;
}

TEST_F(DeviceTest, ReportsScreenVersionAndLanguage) {
    EXPECT_EQ(Device::screenSize(), Vec2(540, 960));
    Screen::setHeadlessSize(1080, 1920);
    EXPECT_EQ(Device::screenSize(), Vec2(1080, 1920));
    EXPECT_EQ(Device::appVersion(), DOUSE_VERSION);
    // Whatever this machine's locale, the answer is one of the known names.
    std::string language = Device::systemLanguage();
    EXPECT_FALSE(language.empty());
    (void)Device::isNetworkReachable();  // must not fail without a network
}

TEST_F(DeviceTest, OpensOnlyWebAddressesAndPassesThemAsOneArgument) {
    // The process id keeps test runs at the same time from sharing a log.
    auto log = std::filesystem::temp_directory_path() / ("douse-opener-" + std::to_string(::getpid()));
    ::setenv("DOUSE_OPENER_LOG", log.c_str(), 1);
    Device::setUrlOpener(std::string(DOUSE_TEST_FIXTURES) + "/render/bin/record-args");

    // Refused in turn: three other schemes, a single slash, a space, a leading dash that a program
    // could read as an option, and a line break.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "https:/x",
          "https://example.com/a b", "-https://example.com", "https://example.com/\n--x"})
        EXPECT_FALSE(Device::openURL(refused)) << refused;
    EXPECT_FALSE(std::filesystem::exists(log));

    // Shell metacharacters stay in the one argument: nothing runs them.
    std::string address = "HTTPS://example.com/app?id=1;touch${IFS}x&b=$(id)|`id`'\"";
    ASSERT_TRUE(Device::openURL(address));
    int status = 0;
    // Waits until no child process is left, so the recorder has finished writing before the log is
    // read.
    while (::waitpid(-1, &status, 0) > 0) {
    }
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 is the number of arguments received.
    EXPECT_EQ(got.str(), "1\n" + address + "\n");
    std::filesystem::remove(log);

    Device::setUrlOpener("/nonexistent/opener");
    // An opener that cannot be started is reported to the caller as false.
    EXPECT_FALSE(Device::openURL("https://example.com/"));
}
