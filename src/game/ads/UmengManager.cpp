/*
 * Claims a service slot on awake; nothing else happens here.
 */
#include "game/ads/UmengManager.h"

#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"

namespace {
ServiceSlot<UmengManager> live;
}  // namespace

void UmengManager::awake() { live.claimForRun(*this); }

REGISTER_COMPONENT(UmengManager);
