#pragma once
// The sound device. It opens on first use; when there is none (headless runs, CI, a machine
// without sound) or the app asks for silence, everything plays silently: sources still report
// what they play, nothing fails.
class Audio {
public:
    // Opens the device if that has not been tried yet; false when sound is silent.
    static bool available();
    // Chooses silence before the device is tried (headless runs); no effect once it is open.
    static void setSilent(bool silent);
    static bool silent();
    // Closes the device (process end, tests).
    static void shutdown();
};
