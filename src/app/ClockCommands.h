#pragma once
// The automation driver's hand on the wall clock the game reads for dates and timed rewards (the
// game clock that `advance` runs is separate). Once moved, the wall clock stands still between
// commands, so a run repeats exactly.
class AutomationDriver;

//   {"cmd": "wallClock", "set": 1766400000}   stop the clock at these seconds since 1970 (universal time)
//   {"cmd": "wallClock", "advance": 86400}    move it on (back, if negative) from where it stands
//   {"cmd": "wallClock"}                      read it
// Each answers {"ok": true, "utc": seconds, "local": local seconds, "day": the local day number}.
void registerClockCommands(AutomationDriver& driver);
