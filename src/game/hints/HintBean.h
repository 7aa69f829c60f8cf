#pragma once
// The recording of a level's solution, which the hint player plays back: the text resource
// "Hints/Release/<section name>/<scene>", a JSON object whose "hints" lists the steps in the order
// they must happen:
//
//     {"hints": [{"time": 1.5, "index": 3, "indexBalloonGen": -1},
//                {"time": 4, "index": -1, "indexBalloonGen": 0},
//                {"time": 6, "index": 5, "indexBalloonGen": -1, "drag": -1.25}]}
//
// A step names its prop by its index in the hint player's clickableObjs (the tapped props, then
// the props dragged along a track), or, with index -1, the balloon that
// genBalloonObjs[indexBalloonGen] makes. A step is a tap, unless it has "drag": then the prop is
// pressed, dragged that far along its track (world units, signed: from the track's start toward its
// end) from where it is at the press, and released. A step without "drag" writes none. Missing keys
// keep their defaults; other keys are ignored. A text that is not a recording, or a value of the
// wrong type or out of range (a time outside 0..3600 s, an index below -1 or past 100000, a drag
// past 1000), throws LoadError naming the source, the step and the key.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One recorded step.
struct HintBean {
    float time = 0;                            // game seconds since the level scene was loaded
    int index = 0;                             // in clickableObjs, or -1
    int indexBalloonGen = -1;                  // in genBalloonObjs, or -1 (HintHelpter::UNDEFINEOBJ)
    std::optional<float> drag = std::nullopt;  // the distance along the prop's track; none for a tap
    bool operator==(const HintBean&) const = default;
    // The shortest text that reads back as the same number.
    static std::string numberText(float value);
};

// A level's recording.
struct HintBeanList {
    std::vector<HintBean> hints;

    bool operator==(const HintBeanList&) const = default;

    static HintBeanList parse(const std::string& text, const std::string& source = "recording");
    // What keeps the recording from being played back in a level with `props` props, the last
    // `movable` of which are dragged along a track, and `generators` balloon generators, naming the
    // step; empty when nothing does.
    std::string fault(std::size_t props, std::size_t movable, std::size_t generators) const;
    std::string write() const;
    // The resource path of a catalogued level's recording; empty for a scene the catalogue lacks.
    static std::string resourcePath(const std::string& scene);
    // The shipped recording of a level; none when there is none.
    static std::optional<HintBeanList> load(const std::string& scene);
};
