#include "app/RecorderExport.h"

#include <gtest/gtest.h>

// The written steps read back as a tap script for the recording tool: props and generators by
// index, a drag with its distance.
TEST(RecorderExportTest, TheTapScriptNamesEachStepAsTheRecordingToolReadsIt) {
    const HintBeanList steps{{{1.25f, 3, -1}, {2, -1, 0}, {3.5f, 4, -1, -1.5f}, {4, -1, -1}}};
    EXPECT_EQ(RecorderExport::tapScript("slide_1", steps),
              "# taps recorded in test mode\nlevel slide_1\n"
              "1.25 #3\n2 balloon #0\n3.5 #4 drag -1.5\n4 # a tap on a prop the level does not index\n");
}
