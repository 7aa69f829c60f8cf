/*
 * Adds three commands to the automation driver, each a function that takes the command's JSON and
 * returns the answer. They keep no state of their own: host requests and the pending video belong
 * to DesktopHost, the network setting to Device. A command that cannot be carried out throws
 * CommandError.
 */
#include "app/HostCommands.h"

#include "app/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/host/DesktopHost.h"

void registerHostCommands(AutomationDriver& driver) {
    driver.addCommand("hostCalls", [](const Json&) {
        return Json{{"ok", true}, {"calls", DesktopHost::requests()}};
    });
    driver.addCommand("grantVideo", [](const Json&) {
        DesktopHost* host = DesktopHost::instance();
        if (!host) throw CommandError("the host is not the desktop host");
        const bool granted = host->grantPending();
        // The reward reaches the game in the frame loop, so let one frame deliver it.
        Engine::get().frame(Engine::HEADLESS_FRAME);
        return Json{{"ok", true}, {"granted", granted}};
    });
    driver.addCommand("network", [](const Json& command) {
        // Being absent and being null differ here: without the key the setting is left alone,
        // while an explicit null passes nullopt. A value of another type throws before anything is
        // set.
        if (command.contains("reachable")) {
            const Json& reachable = command["reachable"];
            if (reachable.is_null())
                Device::setNetworkReachable(std::nullopt);
            else if (reachable.is_boolean())
                Device::setNetworkReachable(reachable.get<bool>());
            else
                throw CommandError("\"reachable\" is true, false or null");
        }
        return Json{{"ok", true}, {"reachable", Device::isNetworkReachable()}};
    });
}
