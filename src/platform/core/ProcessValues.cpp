#include "platform/core/ProcessValues.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& restorers() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void ProcessValues::onReset(std::function<void()> restore) { restorers().push_back(std::move(restore)); }

void ProcessValues::resetAll() {
    auto& list = restorers();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
