#pragma once
// The automation driver's view of the host: what was asked of it, and the reward of a video.
class AutomationDriver;

//   {"cmd": "hostCalls"}    this run's host requests, oldest first: {"ok": true, "calls": [{"op", "args"}]}
//   {"cmd": "grantVideo"}   the video on show pays its reward (delivered in one frame): {"ok": true,
//   "granted": bool}
void registerHostCommands(AutomationDriver& driver);
