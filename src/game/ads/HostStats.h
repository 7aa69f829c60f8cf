#pragma once
// The one way the game reports a statistics event to the host: a name with a number and a type,
// three strings the host records unchanged.
#include <string>

class HostStats {
public:
    static void send(const std::string& name, const std::string& number, const std::string& type);
};
