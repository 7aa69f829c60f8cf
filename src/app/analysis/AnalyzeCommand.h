#pragma once
// `douse --headless --analyze all|SECTION|LEVEL[,...] [--json FILE] [--jobs N] [--check] [--ci]`:
// analyses the levels, prints the table, writes the JSON (DEFAULT_JSON unless --json names a file)
// and, with --check, exits 1 when a goal is missed that the exceptions file does not list. It exits 2
// when it cannot run: a name that is no level or section, a JSON file it cannot write.
#include <string>

#include "app/Options.h"

class AnalyzeCommand {
public:
    static constexpr const char* DEFAULT_JSON = "analysis.json";
    // Known misses the check tolerates, one subject and its reason a line.
    static constexpr const char* EXCEPTIONS = "LevelConfig/analysis-exceptions";

    // Returns the exit code.
    static int run(const Options& options);
};
