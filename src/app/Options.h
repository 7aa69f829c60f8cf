#pragma once
// The command line of the douse program.
#include <optional>
#include <string>
#include <vector>

struct Options {
    // The longest a headless run or one driver step may advance the game: an hour of play.
    static constexpr double MAX_SECONDS = 3600;

    bool headless = false;
    bool automate = false;
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string scene;  // --scene: start here instead of the game's first scene
    std::string level;  // --level: a level scene, for --play-recording; levels, for --play-hint
    bool playRecording = false;
    bool playHint = false;      // --play-hint: play --level's levels by their hints
    std::string makeRecording;  // --make-recording: a tap script to turn into a level's recording
    double seconds = 0;         // --seconds: how long a headless scene runs, 0 to MAX_SECONDS
    std::string screenshot;     // --screenshot: a PNG of the last frame
    std::string dump;           // --dump: the final state of every object as JSON
    std::string dataDir;        // --data-dir: the player's data folder
    std::string resources;      // --resources: the shipped data (default: the source tree's)
    std::string configServer;   // --config-server: the remote configuration's address
    bool offline = false;       // --offline: the device reports no network, as in airplane mode
    std::string untilScene;     // --until-scene: stop once the first frame of this scene is drawn
    std::string analyze;        // --analyze: levels to analyse ("all", a section, a level; commas between)
    std::string json;           // --json: where the analysis goes
    int jobs = 0;               // --jobs: analysis or hint workers (0: one a core)
    bool check = false;         // --check: fail when the levels miss their goals
    bool ci = false;            // --ci: the analysis's lighter sampling
    bool help = false;
    bool version = false;  // --version: print the version the start-up check stores, and exit

    // Parses argv; on a bad command line returns the message to show.
    static std::optional<std::string> parse(int argc, char** argv, Options& out);
    static const char* usage();
};
