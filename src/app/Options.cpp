/*
 * Fills an Options from argv in two stages: a loop takes the options one by one, then a row of
 * checks refuses combinations that do not belong together. Since those checks wait for the loop to
 * end, the options may come in any order, and a repeated one overwrites its earlier value. The
 * result is the error text, or nullopt when all went well; after an error `out` may be partly
 * filled.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {
// "540x960" into its two numbers.
bool windowSize(std::string_view text, int& w, int& h) {
    // Each number must end exactly where expected: in "540x960" the first stops on the x with w =
    // 540 and the second at the end with h = 960, while "540x" and "540x960p" fail. The x == end
    // test comes before *x so that nothing past the view is read.
    const char* end = text.data() + text.size();
    auto [x, e1] = std::from_chars(text.data(), end, w);
    if (e1 != std::errc() || x == end || *x != 'x') return false;
    auto [rest, e2] = std::from_chars(x + 1, end, h);
    return e2 == std::errc() && rest == end;
}
}  // namespace

const char* Options::usage() {
    return "usage: douse [--window WxH] [--fullscreen] [--data-dir DIR] [--resources DIR]\n"
           "             [--config-server URL] [--offline] [--scene NAME] [--until-scene NAME]\n"
           "             starts at the opening picture unless --scene names another scene; --until-scene\n"
           "             stops once the first frame of NAME is drawn and prints how long that took;\n"
           "             --offline plays as a device without network (airplane mode)\n"
           "       douse --headless [--scene NAME] --seconds S [--screenshot FILE.png] [--dump FILE.json]\n"
           "       douse --headless --until-scene NAME   (the game from its start, as fast as it runs)\n"
           "       douse --headless --level NAME --play-recording [--screenshot NAME.png]\n"
           "       douse --headless --level LEVEL|SECTION|all[,...] --play-hint [--jobs N] "
           "[--screenshot NAME.png]\n"
           "             presses the hint button and taps where the hand points; exit 0 when won\n"
           "       douse --headless --make-recording TAPSCRIPT\n"
           "       douse --headless --automate      (JSON commands on stdin, one answer line each)\n"
           "       douse --headless --analyze all|SECTION|LEVEL[,...] [--json FILE] [--jobs N] [--check] "
           "[--ci]\n"
           "             plays each level with plans other than its recording and prints what they do;\n"
           "             the JSON goes to analysis.json unless --json names a file; --check exits 1 when a\n"
           "             goal is missed that resources/LevelConfig/analysis-exceptions.txt does not list;\n"
           "             --ci samples less (every 0.5 s, 50 random plans, 10 jittered solutions)\n"
           "       douse --help | --version\n";
}

std::optional<std::string> Options::parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. Whatever follows is taken, dashes or not: "--scene --offline" sets the scene to
        // "--offline".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Returns the error, not the value, so that a branch can assign it straight to `error`.
        // The field stays as it was when the argument is missing.
        auto need = [&](std::string& field) -> std::optional<std::string> {
            auto v = value();
            if (!v) return arg + " needs a value";
            field = *v;
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--check") {
            out.check = true;
        } else if (arg == "--ci") {
            out.ci = true;
        } else if (arg == "--analyze") {
            error = need(out.analyze);
        } else if (arg == "--json") {
            error = need(out.json);
        } else if (arg == "--jobs") {
            auto v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v->c_str(), &end, 10) : 0;
            // Trailing characters as in "4x" leave *end non-zero, an empty value reads as 0 and
            // fails n < 1, and a number too big for long is clamped by strtol and fails n > 1024.
            // Refusing 0 also keeps it free to mean that no count was given, which the check after
            // the loop relies on.
            if (!v || !end || *end || n < 1 || n > 1024) return "--jobs takes a number of workers";
            out.jobs = int(n);
        } else if (arg == "--automate") {
            out.automate = true;
        } else if (arg == "--offline") {
            out.offline = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--play-recording") {
            out.playRecording = true;
        } else if (arg == "--play-hint") {
            out.playHint = true;
        } else if (arg == "--window") {
            auto v = value();
            int w = 0, h = 0;
            // Both sizes are checked before either is stored: 90 to 8192 wide, 160 to 8192 high.
            if (!v || !windowSize(*v, w, h) || w < 90 || h < 160 || w > 8192 || h > 8192)
                return "--window takes WxH, for example 540x960";
            out.windowWidth = w;
            out.windowHeight = h;
        } else if (arg == "--seconds") {
            auto v = value();
            char* end = nullptr;
            double seconds = -1;
            // An empty value skips strtod and leaves `end` null; otherwise strtod would return 0
            // with *end at the terminator, which looks like a valid zero.
            if (v && !v->empty()) seconds = std::strtod(v->c_str(), &end);
            // The range is written as a negated "inside" test so that NaN is refused too: both its
            // comparisons are false.
            if (!end || *end || !(seconds >= 0 && seconds <= MAX_SECONDS))
                return "--seconds takes a number of seconds from 0 to " + std::to_string(int(MAX_SECONDS));
            out.seconds = seconds;
        } else if (arg == "--make-recording") {
            error = need(out.makeRecording);
        } else if (arg == "--scene") {
            error = need(out.scene);
        } else if (arg == "--level") {
            error = need(out.level);
        } else if (arg == "--screenshot") {
            error = need(out.screenshot);
        } else if (arg == "--dump") {
            error = need(out.dump);
        } else if (arg == "--data-dir") {
            error = need(out.dataDir);
        } else if (arg == "--resources") {
            error = need(out.resources);
        } else if (arg == "--config-server") {
            error = need(out.configServer);
        } else if (arg == "--until-scene") {
            error = need(out.untilScene);
        } else {
            return "unknown option " + arg;
        }
        if (error) return error;
    }
    if (out.automate && !out.headless) return "--automate goes with --headless";
    if (!out.analyze.empty() && !out.headless) return "levels are analysed with --headless";
    // An empty string stands for an option not given, here and in the checks around it, so
    // `--level ""` counts as no level.
    if (out.analyze.empty() && (!out.json.empty() || out.check || out.ci))
        return "--json, --check and --ci go with --analyze";
    if (out.analyze.empty() && !out.playHint && out.jobs) return "--jobs goes with --analyze or --play-hint";
    if (out.playRecording && out.level.empty()) return "--play-recording needs --level NAME";
    if (out.playHint && out.level.empty()) return "--play-hint needs --level NAME";
    if ((out.playRecording || out.playHint || !out.makeRecording.empty()) && !out.headless)
        return "recordings are played and made with --headless";
    return std::nullopt;
}
