#include "game/ui/MessageManager.h"

#include "platform/core/ProcessValues.h"

namespace {
ProcessValue<MessageManager> hub;
}

MessageManager& MessageManager::instance() { return hub.get(); }

MessageManager::MessageManager() : _msgMap(MAX) {}

std::size_t MessageManager::index(Event signal) {
    if (signal < 0 || signal >= MAX) throw std::out_of_range("no event " + std::to_string(signal));
    return static_cast<std::size_t>(signal);
}
