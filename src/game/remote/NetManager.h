#pragma once
// Plain GETs for the remote configuration. loadUrl gives a routine for the caller to run on its
// own component; `finish` gets the response text, or none on any failure (no server, a network
// error, a status other than 2xx, a body over the size cap). No retry and no time-out of its own.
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

    // Made on first use, on a persistent object named "NetManager".
    static NetManager& Instance();

    // An empty url (no server configured) finishes with no text at once.
    Routine loadUrl(std::string url, Finish finish);
};
