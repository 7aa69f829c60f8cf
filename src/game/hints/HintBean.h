#pragma once
// The recording of a level's solution, which the hint player plays back: the text resource
// "Hints/Release/<section name>/<scene>", a JSON object whose "hints" lists the taps in the order
// they must happen:
//
//     {"hints": [{"time": 1.5, "index": 3, "indexBalloonGen": -1},
//                {"time": 4, "index": -1, "indexBalloonGen": 0}]}
//
// A step names its prop by its index in the hint player's clickableObjs, or, with index -1, the
// balloon that genBalloonObjs[indexBalloonGen] makes. Missing keys keep their defaults; other keys
// are ignored. A text that is not a recording, or a value of the wrong type or out of range (a time
// outside 0..3600 s, an index below -1 or past 100000), throws LoadError naming the source, the step
// and the key.
#include <optional>
#include <string>
#include <vector>

// One recorded tap.
struct HintBean {
    float time = 0;            // game seconds since the level scene was loaded
    int index = 0;             // in clickableObjs, or -1
    int indexBalloonGen = -1;  // in genBalloonObjs, or -1 (HintHelpter::UNDEFINEOBJ)
    bool operator==(const HintBean&) const = default;
};

// A level's recording.
struct HintBeanList {
    std::vector<HintBean> hints;

    bool operator==(const HintBeanList&) const = default;

    static HintBeanList parse(const std::string& text, const std::string& source = "recording");
    std::string write() const;
    // The resource path of a catalogued level's recording; empty for a scene the catalogue lacks.
    static std::string resourcePath(const std::string& scene);
    // The shipped recording of a level; none when there is none.
    static std::optional<HintBeanList> load(const std::string& scene);
};
