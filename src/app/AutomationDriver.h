#pragma once
// Drives a headless game from JSON lines, the way a player would. Each input line is one command
// object with a "cmd" field; each gets one answer line: {"ok": true, ...} or {"error": "..."}.
//
//   {"cmd": "load", "scene": "fall_1"}           load a scene (a level becomes the current one)
//   {"cmd": "advance", "seconds": 2.5}           run frames of 1/60 s for that much real time
//   {"cmd": "scene"}                             the active scene's name; "changing" while a change
//                                                runs or the cover still hides the scene, "quit" once
//                                                the game asked to end
//   {"cmd": "tap", "x": 1.5, "y": -2}            press and release at a world point (two frames)
//   {"cmd": "tapScreen", "x": 270, "y": 480}     the same at a screen point (pixels, origin bottom left)
//   {"cmd": "tapObject", "path": "props/box1"}   the same at an active object's position
//   {"cmd": "pointerDown", "x": 1.5, "y": -2}    press the primary pointer at a world point, hold
//   {"cmd": "pointerMove", "x": 3, "y": -2}      move it there (held or not); one frame each, so
//   {"cmd": "pointerUp", "x": 3, "y": -2}        down, moves, `advance` and up make a drag
//   {"cmd": "back"}                              the back key (one frame)
//   {"cmd": "get", "path": "Man/head"}           an object's state and registered fields
//   {"cmd": "store", "key": "Coins"}             read a stored key
//   {"cmd": "store", "key": "Coins", "int": 5}   write one ("text": "..." for a text)
//   {"cmd": "screenshot", "file": "out.png"}     the current frame as a PNG
// and the commands of ClockCommands.h, DialogCommands.h and HostCommands.h.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/data/FieldTraits.h"

class AutomationDriver {
public:
    using Handler = std::function<Json(const Json& command)>;

    explicit AutomationDriver(Engine& engine);

    // Runs commands from `in` until it ends, answering on `out`.
    void run(std::istream& in, std::ostream& out);
    // One command line in, one answer out.
    Json execute(const std::string& line);
    // Adds or replaces a command. A handler answers, or throws CommandError for an error answer.
    void addCommand(const std::string& name, Handler handler);

    // Presses and releases the primary pointer at a world point, or at a screen point.
    void tapWorld(Vec2 world);
    void tapScreen(Vec2 screen);

    // How world points reach the screen (the main camera's conversion once there is one).
    static void setWorldToScreen(std::function<Vec2(Vec2)> convert);

private:
    Engine& engine_;
    std::map<std::string, Handler> commands_;
};

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
