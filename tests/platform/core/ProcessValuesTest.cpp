/*
 * Checks values that belong to the process unless a thread opens a set of its own. While a
 * ThreadSet lives, reads, writes and resetAll() on that thread act on the set's fresh copies; when
 * it ends, the previous values show again.
 */
#include "platform/core/ProcessValues.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {
ProcessValue<std::string> word{"first"};
// A plain list: it outlives every set.
std::vector<std::string> destroyed;

struct Noted {
    std::string name;
    explicit Noted(std::string n) : name(std::move(n)) {}
    ~Noted() { destroyed.push_back(name); }
};
// Declared early then late, but the nesting test touches late first, so its result shows that
// destruction follows the order of making, not of declaration.
ProcessState<Noted> early{std::string("early")};
ProcessState<Noted> late{std::string("late")};

TEST(ProcessValuesTest, AThreadWithASetHasFreshValuesOfItsOwnAndResetsOnlyThose) {
    word = "changed by the main thread";
    std::string seen, afterReset;
    std::thread worker([&] {
        ProcessValues::ThreadSet set;
        seen = word.get();
        word = "changed by the worker";
        ProcessValues::resetAll();
        afterReset = word.get();
        word = "changed again by the worker";
    });
    worker.join();
    EXPECT_EQ(seen, "first");
    EXPECT_EQ(afterReset, "first");
    EXPECT_EQ(word.get(), "changed by the main thread");
    ProcessValues::resetAll();
    EXPECT_EQ(word.get(), "first");
}

TEST(ProcessValuesTest, SetsNestAndDestroyTheirValuesLastMadeFirst) {
    destroyed.clear();
    {
        ProcessValues::ThreadSet outer;
        late->name = "late of the outer set";  // made first
        early->name = "early of the outer set";
        {
            ProcessValues::ThreadSet inner;
            EXPECT_EQ(early->name, "early");
        }
        // late was not used in the inner set, so no copy of it was made there and none is
        // destroyed.
        EXPECT_EQ(destroyed, std::vector<std::string>{"early"});
        EXPECT_EQ(early->name, "early of the outer set");
    }
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"early", "early of the outer set", "late of the outer set"}));
    EXPECT_EQ(early->name, "early") << "the process's own copy is untouched";
}
}  // namespace
