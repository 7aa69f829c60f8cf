/*
 * Keeps the single hub and hands out a reference to it.
 */
#include "game/ui/MessageManager.h"

#include "platform/core/ProcessValues.h"

namespace {
ProcessValue<MessageManager> hub;
}

MessageManager& MessageManager::instance() { return hub.get(); }
