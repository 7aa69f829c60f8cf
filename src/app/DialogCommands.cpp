/*
 * Lets automation commands list the dialogs the controller holds, show one by its type name, and
 * press a button by its object path. A handler returns a Json answer, or throws CommandError when
 * the request cannot be met. Opening and pressing run engine frames themselves before they answer,
 * so the caller sees the game after it has reacted; listing runs none.
 */
#include "app/DialogCommands.h"

#include "app/AutomationDriver.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Widgets.h"

namespace {
Json dialogList() {
    Json list = Json::array();
    DialogController* presenter = DialogController::instance();
    if (!presenter) return list;
    // Walked from the back, so the last dialog in the controller's list comes first in the answer.
    // Entries that hold no dialog are skipped.
    for (auto it = presenter->dialogs.rbegin(); it != presenter->dialogs.rend(); ++it) {
        Dialog* d = it->get();
        if (!d) continue;
        list.push_back({{"type", FieldTraits<DialogType>::write(d->dialogType)},
                        {"path", d->gameObject().path()},
                        {"from", d->from},
                        {"active", d->gameObject().activeInHierarchy()},
                        {"current", d == presenter->current.get()}});
    }
    return list;
}

Json press(const Json& cmd) {
    auto p = cmd.find("path");
    if (p == cmd.end() || !p->is_string()) throw CommandError("\"path\" (a text) is missing");
    std::string path = p->get<std::string>();
    GameObject* target = GameObject::find(path);
    if (!target) throw CommandError("no active object at \"" + path + "\"");
    auto* button = target->getComponent<Button>();
    if (!button) throw CommandError("\"" + path + "\" is not a button");
    if (!button->isActiveAndEnabled() || !button->isInteractable())
        throw CommandError("\"" + path + "\" is not interactable");
    Engine& engine = Engine::get();
    auto* rect = target->getComponent<RectTransform>();
    if (!rect || !engine.findSystem<Widgets>()) {
        // Outside the widget routing there is no pointer to press it with.
        button->click();
        engine.frame(Engine::HEADLESS_FRAME);
        return Json{{"ok", true}, {"via", "onClick"}};
    }
    Vec2 centre = rect->localToScreenPoint(rect->rect().center());
    // The topmost hit must be the button or one of its children, such as its label. Otherwise the
    // press would go to something else, so the command fails and names what is in the way.
    GameObject* hit = Widgets::raycast(centre);
    if (hit != target && !(hit && hit->isChildOf(*target)))
        throw CommandError("\"" + path + "\" is covered by " + (hit ? "\"" + hit->path() + "\"" : "nothing"));
    Input::pointerDown(0, centre);
    // Press and release get a frame each, so the game sees the button held before it is let go;
    // the second frame lets the release take effect before the answer.
    engine.frame(Engine::HEADLESS_FRAME);
    Input::pointerUp(0, centre);
    engine.frame(Engine::HEADLESS_FRAME);
    return Json{{"ok", true}, {"via", "pointer"}};
}

Json open(const Json& cmd) {
    auto t = cmd.find("dialog");
    if (t == cmd.end() || !t->is_string()) throw CommandError("\"dialog\" (a dialog type's name) is missing");
    DialogController* presenter = DialogController::instance();
    if (!presenter) throw CommandError("this scene has no dialogs");
    // The name must match exactly, case included, because it is compared as a JSON text.
    for (const auto& [name, type] : enumNames(DialogType{}))
        if (*t == name) {
            presenter->ShowDialog(type, DialogShow::OVER_CURRENT, cmd.value("from", ""));
            Engine::get().frame(Engine::HEADLESS_FRAME);
            return Json{{"ok", true}, {"dialogs", dialogList()}};
        }
    throw CommandError("no dialog type called " + t->dump());
}
}  // namespace

void registerDialogCommands(AutomationDriver& driver) {
    driver.addCommand("dialogs", [](const Json&) { return Json{{"ok", true}, {"dialogs", dialogList()}}; });
    driver.addCommand("open", open);
    driver.addCommand("press", press);
    // The first name of "press", kept for the scripts that use it.
    driver.addCommand("click", press);
}
