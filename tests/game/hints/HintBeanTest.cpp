/*
 * Hint recordings are read from JSON text, written back and checked against a level. Bad input is
 * refused in two stages: parse() knows nothing of the level and throws LoadError for broken JSON,
 * wrong types and numbers out of range, while fault() takes the level's counts and returns a text
 * naming the first check's failing step, or an empty text if the recording can be played. A step
 * literal lists time, prop index, generator index and an optional drag distance, where -1 stands
 * for no prop or no generator.
 */
#include "game/hints/HintBean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"

namespace {
TEST(HintBeanTest, MissingKeysTakeTheirDefaultsAndWritingReadsBack) {
    auto recording =
        HintBeanList::parse(R"({"hints": [{"time": 1.5}, {"index": -1, "indexBalloonGen": 2, "x": 7}]})");
    ASSERT_EQ(recording.hints.size(), 2u);
    // The first step names only its time and so gets prop 0 and no generator; the second has no
    // time and gets 0. The unknown key "x" is ignored.
    EXPECT_EQ(recording.hints[0], (HintBean{1.5f, 0, -1}));
    EXPECT_EQ(recording.hints[1], (HintBean{0, -1, 2}));
    EXPECT_EQ(HintBeanList::parse(recording.write()), recording);
    EXPECT_TRUE(HintBeanList::parse("{}").hints.empty());
}

// Recordings from before drags read as they did and write back byte for byte; a drag step keeps its
// distance, and only a drag step writes the key.
TEST(HintBeanTest, ShippedRecordingsWriteBackAsTheyAreAndOnlyDragStepsWriteADrag) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Resources::root() / "Hints/Release")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        // Stream buffer iterators keep the whitespace and line breaks that formatted reading would
        // skip, and the comparison below needs them.
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(HintBeanList::parse(text).write(), text) << entry.path();
        ++files;
    }
    // Without a minimum count the test would pass with no recording compared at all.
    EXPECT_GT(files, 50);

    const auto recording = HintBeanList::parse(
        R"({"hints": [{"time": 1, "index": 4, "drag": -1.25}, {"time": 2, "index": 0}]})");
    // -1.25 has an exact float value, so both the equality and the written digits hold without a
    // tolerance.
    EXPECT_EQ(recording.hints[0], (HintBean{1, 4, -1, -1.25f}));
    EXPECT_FALSE(recording.hints[1].drag);
    EXPECT_EQ(recording.write(),
              "{\"hints\": [\n  {\"time\": 1, \"index\": 4, \"indexBalloonGen\": -1, \"drag\": -1.25},\n"
              "  {\"time\": 2, \"index\": 0, \"indexBalloonGen\": -1}\n]}\n");
    EXPECT_EQ(HintBeanList::parse(recording.write()), recording);
}

// What the level cannot play back, in a level of three props (the last one movable) and one
// balloon generator.
TEST(HintBeanTest, StepsThatCannotBePlayedBackAreNamedWithTheirFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Half a unit or less in either direction is a tap: 0.5 is refused and -0.51 passes. Movable
    // props come last in the index order, so with one among three only prop 2 has a track.
    const std::pair<HintBean, const char*> cases[] = {
        {{1, 2, -1, 1.5f}, ""},
        {{1, 2, -1, -0.51f}, ""},
        {{1, 2, -1}, ""},  // a movable prop tapped away
        {{1, 0, -1, 1.5f}, "step 1 drags prop 0, which has no track"},
        {{1, -1, 0, 1.5f}, "step 1 drags a balloon"},
        {{1, 2, -1, 0.5f}, "step 1 drags 0.5, which is a tap"},
        {{1, 2, -1, -0.2f}, "step 1 drags -0.2, which is a tap"},
        {{1, 2, -1, nan}, "step 1 drags nan, which is no distance"},
        {{1, 2, -1, std::numeric_limits<float>::infinity()}, "step 1 drags inf, which is no distance"},
        {{1, 3, -1, 1.5f}, "step 1 names prop 3 of 3"},
        {{1, -1, -1, 1.5f}, "step 1 names neither a prop nor a balloon"},
    };
    for (const auto& [step, fault] : cases) {
        // A playable step goes first, so the step under test is number 1 and the fault has to name
        // the right one.
        const HintBeanList recording{{{0.5f, 0, -1}, step}};
        EXPECT_EQ(recording.fault(3, 1, 1), fault) << step.index << " " << step.drag.value_or(0);
    }
}

// A broken recording is refused with one error naming the step and the key; none reaches the
// float-to-int conversion or an uncaught type error.
TEST(HintBeanTest, BrokenRecordingsAreRefusedByStepAndKey) {
    // Each fragment is only the part of the message that matters. The lower bound for an index is
    // -1 and not 0, because a balloon step has no prop.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hints": [{"time": 1, "index": 1e20}]})", "rec: hints[0]: index: 1e+20 is outside"},
        {R"({"hints": [{"time": 1}, {"time": 1e300}]})", "rec: hints[1]: time: 1e+300 is outside"},
        {R"({"hints": [{"time": "soon"}]})", "rec: hints[0]: time: expected a number"},
        {R"({"hints": [{"index": 2.5}]})", "hints[0]: index: expected a whole number"},
        {R"({"hints": [{"index": -7}]})", "hints[0]: index: -7 is outside [-1, 100000]"},
        {R"({"hints": [{"index": 1, "drag": "far"}]})", "rec: hints[0]: drag: expected a number"},
        {R"({"hints": [{"index": 1, "drag": -1e9}]})",
         "hints[0]: drag: -1000000000.0 is outside [-1000, 1000]"},
        {R"({"hints": {"time": 1}})", "\"hints\" is a list"},
        {R"({"hints": [3]})", "hints[0]: a step is an object"},
        {R"({"hints": [{"time": 1, "ind)", "rec: invalid JSON"},
        {R"([])", "a recording is an object"},
    };
    for (auto& [text, fragment] : cases) {
        try {
            // Returning without an exception is the failure here, and the loop still goes on to
            // the other cases. Only LoadError is caught, so an exception of another kind fails the
            // test as well.
            HintBeanList::parse(text, "rec");
            ADD_FAILURE() << text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}
}  // namespace
