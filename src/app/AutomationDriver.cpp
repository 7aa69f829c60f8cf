/*
 * Plays the game from text: each non-blank input line is a JSON command, and each gets one JSON
 * line in answer. The run loop hands a line to execute, which parses it and looks its "cmd" up in
 * a table of handlers that the constructor fills. Handlers for input feed Input and then run
 * headless frames themselves, so the game has taken the input in before the answer is written. A
 * handler refuses a request by throwing CommandError, which execute turns into an "error" answer,
 * and the loop goes on until the input ends.
 */
#include "app/AutomationDriver.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>

#include "app/ClockCommands.h"
#include "app/DialogCommands.h"
#include "app/GameSetup.h"
#include "app/HostCommands.h"
#include "app/Options.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// Through the main camera, as a player's finger would land; without one, world = screen.
Vec2 cameraWorldToScreen(Vec2 world) {
    Camera* camera = Camera::main();
    return camera ? camera->worldToScreenPoint(world) : world;
}
// Held once for the process and not per driver, so setWorldToScreen changes the conversion for
// every driver. It is looked up at each use, so a replacement counts from the next tap.
ProcessValue<std::function<Vec2(Vec2)>> worldToScreen{cameraWorldToScreen};

// A missing key and a value of another type get the same message. An empty text passes, so
// handlers must cope with one.
std::string requireString(const Json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_string())
        throw CommandError(std::string("\"") + key + "\" (a text) is missing");
    return it->get<std::string>();
}

// A number within the magnitude data may have (world points, seconds).
double requireNumber(const Json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_number())
        throw CommandError(std::string("\"") + key + "\" (a number) is missing");
    const double value = it->get<double>();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // The limit itself is allowed.
    if (!(std::abs(value) <= MAX_DATA_MAGNITUDE))
        throw CommandError(std::string("\"") + key + "\" is out of range: " + JsonText::quote(*it));
    return value;
}

Json ok() { return Json{{"ok", true}}; }
}  // namespace

void AutomationDriver::setWorldToScreen(std::function<Vec2(Vec2)> convert) {
    worldToScreen = std::move(convert);
}

AutomationDriver::AutomationDriver(Engine& engine) : engine_(engine) {
    addCommand("load", [this](const Json& cmd) {
        std::string scene = requireString(cmd, "scene");
        // Checked before anything changes, so a misspelt name leaves the current scene running.
        if (!SceneLoader::sceneExists(scene)) throw CommandError("no scene called \"" + scene + "\"");
        GameSetup::loadScene(scene);
        engine_.frame(Engine::HEADLESS_FRAME);
        Json answer = ok();
        // Read after the frame, so the answer gives the scene active by then and does not just
        // repeat the request.
        answer["scene"] = SceneManager::activeSceneName();
        return answer;
    });
    addCommand("advance", [this](const Json& cmd) {
        double seconds = requireNumber(cmd, "seconds");
        if (!(seconds >= 0 && seconds <= Options::MAX_SECONDS))
            throw CommandError("\"seconds\" must be between 0 and " +
                               std::to_string(int(Options::MAX_SECONDS)));
        engine_.advance(seconds);
        return ok();
    });
    addCommand("tap", [this](const Json& cmd) {
        tapWorld({static_cast<float>(requireNumber(cmd, "x")), static_cast<float>(requireNumber(cmd, "y"))});
        return ok();
    });
    addCommand("tapScreen", [this](const Json& cmd) {
        tapScreen({static_cast<float>(requireNumber(cmd, "x")), static_cast<float>(requireNumber(cmd, "y"))});
        return ok();
    });
    // A drag is these three, one frame each, with `advance` between them while the pointer is held.
    auto pointerCommand = [this](void (*feed)(int, Vec2)) {
        // One handler body serves the three pointer commands; they differ only in the Input
        // function passed as feed. It is captured by value because the handler outlives this call.
        // Pointer 0 is the one taps use as well, so a tap during a drag would release it.
        return [this, feed](const Json& cmd) {
            Vec2 world{static_cast<float>(requireNumber(cmd, "x")),
                       static_cast<float>(requireNumber(cmd, "y"))};
            feed(0, worldToScreen.get()(world));
            engine_.frame(Engine::HEADLESS_FRAME);
            return ok();
        };
    };
    addCommand("pointerDown", pointerCommand(&Input::pointerDown));
    addCommand("pointerMove", pointerCommand(&Input::pointerMove));
    addCommand("pointerUp", pointerCommand(&Input::pointerUp));
    addCommand("scene", [this](const Json&) {
        Json answer = ok();
        answer["scene"] = SceneManager::activeSceneName();
        // A scene change is under way, or the cover still hides the scene.
        SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
        // The cover may not exist, in which case only a pending load counts as changing. A script
        // can poll this until it is false before tapping.
        answer["changing"] = SceneManager::isLoadPending() || (cover && cover->isCovering());
        // Only reported: a quit request does not stop the run loop, so the sender decides when to
        // end.
        answer["quit"] = engine_.quitRequested();
        return answer;
    });
    addCommand("tapObject", [this](const Json& cmd) {
        std::string path = requireString(cmd, "path");
        GameObject* target = GameObject::find(path);
        if (!target) throw CommandError("no active object at \"" + path + "\"");
        // Only the position is taken from the object. What follows is an ordinary tap at that
        // point, and it is not checked that the object itself received it.
        tapWorld(target->transform().position());
        return ok();
    });
    addCommand("back", [this](const Json&) {
        Input::pressBack();
        engine_.frame(Engine::HEADLESS_FRAME);
        return ok();
    });
    addCommand("get", [](const Json& cmd) {
        std::string path = requireString(cmd, "path");
        GameObject* target = GameObject::find(path);
        if (!target) throw CommandError("no active object at \"" + path + "\"");
        Json answer = ok();
        answer["object"] = dumpObject(*target);
        return answer;
    });
    // One command both writes and reads: with "int" or "text" it saves, with neither it answers
    // what is stored. If both are given, "int" is used and "text" ignored.
    addCommand("store", [](const Json& cmd) {
        std::string key = requireString(cmd, "key");
        KeyValueStore& store = KeyValueStore::instance();
        if (auto it = cmd.find("int"); it != cmd.end()) {
            // The range is checked in the type the parser chose, before narrowing to int. Unsigned
            // numbers need their own branch: 18446744073709551615 read as a signed 64-bit value
            // would become -1 and pass. So 3000000000 is refused, -5 goes through the signed
            // branch, and 2.0 is refused because it is not an integer.
            const bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                              : it->is_number_integer()
                                  ? it->get<std::int64_t>() >= INT_MIN && it->get<std::int64_t>() <= INT_MAX
                                  : false;
            if (!fits)
                throw CommandError("\"int\" must be a whole number from " + std::to_string(INT_MIN) + " to " +
                                   std::to_string(INT_MAX));
            if (!store.setInt(key, it->get<int>())) throw CommandError("could not save \"" + key + "\"");
            return ok();
        }
        if (auto it = cmd.find("text"); it != cmd.end()) {
            if (!it->is_string()) throw CommandError("\"text\" must be a text");
            if (!store.setString(key, it->get<std::string>()))
                throw CommandError("could not save \"" + key + "\"");
            return ok();
        }
        Json answer = ok();
        // The value is read only as the kind it was stored as, and the other field is filled with
        // 0 or an empty text. "exists" is what tells a stored 0 from a missing key.
        const bool text = store.hasText(key);
        answer["exists"] = store.hasKey(key);
        answer["int"] = text ? 0 : store.getInt(key, 0);
        answer["text"] = text ? store.getString(key, "") : "";
        return answer;
    });
    addCommand("screenshot", [](const Json& cmd) {
        std::string file = requireString(cmd, "file");
        if (!saveScreenshot(file, Screen::width(), Screen::height()))
            throw CommandError("could not write " + file);
        return ok();
    });
    // Registered last, so a command of the same name in one of these groups would replace the one
    // above.
    registerClockCommands(*this);
    registerDialogCommands(*this);
    registerHostCommands(*this);
}

// A name already in the table is overwritten without notice. This lets a caller swap a built-in
// command after construction, for example to turn "screenshot" off.
void AutomationDriver::addCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

void AutomationDriver::tapWorld(Vec2 world) { tapScreen(worldToScreen.get()(world)); }

// Press and release fall in separate frames, so the game sees the pointer held in one and let go
// in the next. Each tap therefore moves the game on by two frames.
void AutomationDriver::tapScreen(Vec2 screen) {
    Input::pointerDown(0, screen);
    engine_.frame(Engine::HEADLESS_FRAME);
    Input::pointerUp(0, screen);
    engine_.frame(Engine::HEADLESS_FRAME);
}

// Every refusal comes back as an object with "error" and no "ok". A handler that throws partway is
// not rolled back: frames it has run and input it has fed remain in effect.
Json AutomationDriver::execute(const std::string& line) {
    Json cmd;
    try {
        cmd = JsonText::parse(line, "command");
    } catch (const LoadError& e) {
        return Json{{"error", std::string("not a JSON line: ") + e.what()}};
    }
    // The order of the tests matters. Indexing with a text key throws on an array or a number, and
    // on an object without the key it would insert a null.
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
        return Json{{"error", "a command is an object with a \"cmd\" text"}};
    auto it = commands_.find(cmd["cmd"].get<std::string>());
    if (it == commands_.end())
        return Json{{"error", "unknown command \"" + cmd["cmd"].get<std::string>() + "\""}};
    try {
        return it->second(cmd);
    } catch (const CommandError& e) {
        // A CommandError's message is passed on as it stands; other exceptions get "failed: " in
        // front, so the sender can tell a refused request from an unexpected failure.
        return Json{{"error", e.what()}};
    } catch (const std::exception& e) {
        return Json{{"error", std::string("failed: ") + e.what()}};
    }
}

void AutomationDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        // A blank line gets no answer, so a sender that counts replies must not count it. The "\r"
        // covers lines that end in CR LF.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Indent -1 keeps the answer on one line, which the protocol depends on. Bytes that are
        // not valid UTF-8 are replaced, since the default would throw here, outside execute's
        // handling, and end the loop. The flush lets a sender on a pipe read the answer before it
        // writes the next command.
        out << execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
}
