#include "game/hints/HintBean.h"

#include <gtest/gtest.h>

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
}  // namespace
