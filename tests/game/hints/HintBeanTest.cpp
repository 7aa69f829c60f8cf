#include "game/hints/HintBean.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/data/JsonText.h"

namespace {
TEST(HintBeanTest, MissingKeysTakeTheirDefaultsAndWritingReadsBack) {
    auto recording =
        HintBeanList::parse(R"({"hints": [{"time": 1.5}, {"index": -1, "indexBalloonGen": 2, "x": 7}]})");
    ASSERT_EQ(recording.hints.size(), 2u);
    EXPECT_EQ(recording.hints[0], (HintBean{1.5f, 0, -1}));
    EXPECT_EQ(recording.hints[1], (HintBean{0, -1, 2}));
    EXPECT_EQ(HintBeanList::parse(recording.write()), recording);
    EXPECT_TRUE(HintBeanList::parse("{}").hints.empty());
}

// A broken recording is refused with one error naming the step and the key; none reaches the
// float-to-int conversion or an uncaught type error.
TEST(HintBeanTest, BrokenRecordingsAreRefusedByStepAndKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hints": [{"time": 1, "index": 1e20}]})", "rec: hints[0]: index: 1e+20 is outside"},
        {R"({"hints": [{"time": 1}, {"time": 1e300}]})", "rec: hints[1]: time: 1e+300 is outside"},
        {R"({"hints": [{"time": "soon"}]})", "rec: hints[0]: time: expected a number"},
        {R"({"hints": [{"index": 2.5}]})", "hints[0]: index: expected a whole number"},
        {R"({"hints": [{"index": -7}]})", "hints[0]: index: -7 is outside [-1, 100000]"},
        {R"({"hints": {"time": 1}})", "\"hints\" is a list"},
        {R"({"hints": [3]})", "hints[0]: a step is an object"},
        {R"({"hints": [{"time": 1, "ind)", "rec: invalid JSON"},
        {R"([])", "a recording is an object"},
    };
    for (auto& [text, fragment] : cases) {
        try {
            HintBeanList::parse(text, "rec");
            ADD_FAILURE() << text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}
}  // namespace
