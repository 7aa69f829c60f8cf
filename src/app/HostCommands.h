#pragma once
// The automation driver's view of the host and the device: what was asked of the host, the reward
// of a video, and the network the device reports.
class AutomationDriver;

//   {"cmd": "hostCalls"}    this run's host requests, oldest first: {"ok": true, "calls": [{"op", "args"}]}
//   {"cmd": "grantVideo"}   the video on show pays its reward (delivered in one frame): {"ok": true,
//   "granted": bool}
//   {"cmd": "network", "reachable": false}   the device reports no network from now on (true: a
//   network; null: what its interfaces say); without "reachable" it only answers: {"ok": true,
//   "reachable": bool}
void registerHostCommands(AutomationDriver& driver);
