#pragma once
// Plain GETs for the remote configuration. loadUrl gives a routine for the caller to run on its
// own component; `finish` gets the response text, or none on any failure (no server, a network
// error, a status other than 2xx, a body over the size cap, no answer within TIMEOUT_SECONDS of
// real time). No retry.
//
//     Routines::start(*this, NetManager::Instance().loadUrl(PathHelper::remoteConfigUrl(), onConfig));
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class NetManager : public Component {
public:
    using Finish = std::function<void(std::optional<std::string> text)>;
    // Start-up moves on after 4 s of game time; a transfer never outlasts it by much.
    static constexpr double TIMEOUT_SECONDS = 4;

    // Made on first use, on a persistent object named "NetManager".
    static NetManager& Instance();

    // An empty url (no server configured) finishes with no text at once.
    Routine loadUrl(std::string url, Finish finish);
};
