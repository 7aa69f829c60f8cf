/*
 * Checks how the presenter keeps its stack of dialogs: which one is current, which stay visible,
 * when the clock stops and resumes, and when a closed dialog is gone. The first tests use bare
 * templates that count their Show calls; later ones load the shipped prefab and also go through
 * real buttons, animations and the automation driver. Opening clones a template and hands the
 * clone to the presenter, which shows or refuses it according to the mode. A closed dialog leaves
 * the stack at once but is destroyed later, so tests follow it with a Ref.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutomationDriver.h"
#include "game/ui/ButtonOpenDialog.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "support/EngineFixture.h"

// Declared by hand here, so the signature has to match the definition or the link fails.
void registerDialogCommands(AutomationDriver& driver);

namespace {
// Counts its presentations, so a re-show can be told from a first show.
class ProbeDialog : public Dialog {
public:
    int shows = 0;
    // The base call does the real presentation; without it the tests would count shows of a dialog
    // that never stopped the clock.
    void Show() override {
        ++shows;
        Dialog::Show();
    }
};
REGISTER_COMPONENT(ProbeDialog);

// A scene with a presenter whose templates (inactive, with a canvas each) cover the types used here.
class DialogTest : public EngineFixture {
protected:
    DialogTest() {
        GameObject* root = GameObject::create("Dialogs");
        presenter = root->addComponent<DialogController>();
        // Templates are looked up by the number of their type, so the list needs a slot for each
        // type. Slots not filled below stay empty, and GetDialog answers null for them.
        presenter->baseDialogs.resize(DIALOG_TYPE_COUNT);
        for (DialogType t : {DialogType::shop, DialogType::Loading, DialogType::win, DialogType::pause,
                             DialogType::setting, DialogType::manUnlock, DialogType::hintDes}) {
            GameObject* base = GameObject::create("template" + std::to_string(int(t)), root);
            // Templates stay inactive so that searches for live dialogs, such as the one that
            // expects a single Dialog in the scene, do not find them.
            base->setActive(false);
            base->addComponent<Canvas>()->sortingOrder = 10;
            presenter->baseDialogs[int(t)] = base->addComponent<ProbeDialog>();
        }
        presenter->onDialogsClosed.add([this] { ++allClosed; });
    }

    // Makes the clone before the presenter decides whether to show it, so a refused dialog exists
    // for a moment. The returned pointer then dangles after the next frame; a test that expects a
    // refusal holds it in a Ref. The cast is valid because all templates here are ProbeDialogs.
    ProbeDialog* open(DialogType type, DialogShow mode) {
        auto* d = static_cast<ProbeDialog*>(presenter->GetDialog(type, "test"));
        presenter->ShowDialog(d, mode);
        return d;
    }
    // Bottom first: the dialog opened last is at the end.
    std::vector<Dialog*> stack() const {
        std::vector<Dialog*> out;
        for (auto& d : presenter->dialogs) out.push_back(d.get());
        return out;
    }
    static int order(Dialog* d) { return d->canvas()->sortingOrder; }
    void pressBack() {
        Input::pressBack();
        frame();
    }

    DialogController* presenter;
    int allClosed = 0;
};
}  // namespace

TEST_F(DialogTest, AMadeDialogIsAFreshInactiveCloneStampedWithItsTypeAndOrigin) {
    Dialog* d = presenter->GetDialog(DialogType::win, "Auto");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d, presenter->baseDialogs[int(DialogType::win)].get());
    // The clone is not placed under the presenter as its template is.
    EXPECT_EQ(d->gameObject().parent(), nullptr);
    EXPECT_FALSE(d->gameObject().activeSelf());
    EXPECT_EQ(d->dialogType, DialogType::win);
    EXPECT_EQ(d->from, "Auto");
    EXPECT_EQ(presenter->GetDialog(DialogType::lottery, ""), nullptr);  // no template
}

TEST_F(DialogTest, ReplaceOverTwoClosesTheTopAndBringsBackTheOneBelow) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* b = open(DialogType::setting, DialogShow::OVER_CURRENT);
    EXPECT_EQ(order(b), 30);
    // Replacing takes away just the top: b closes, a is current for a moment, and c then opens
    // over a. That is why c gets the same order 30 that b had.
    Dialog* c = open(DialogType::win, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{a, c}));
    EXPECT_EQ(presenter->current.get(), c);
    EXPECT_EQ(order(c), 30);
    EXPECT_TRUE(a->gameObject().activeSelf());
    // Taken before the frame, while the closed b still exists; it turns false once the object is
    // destroyed.
    Ref<Dialog> closed(b);
    frame();
    EXPECT_FALSE(closed);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(DialogTest, StackHidesTheCurrentAndItComesBackWithoutAFreshShow) {
    ProbeDialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    ProbeDialog* b = open(DialogType::setting, DialogShow::STACK);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(stack(), (std::vector<Dialog*>{a, b}));
    // Closing b calls Show on a again, which makes two shows. That second Show must not save the
    // clock anew: it would record the stopped 0, and the last close would then restore 0 instead
    // of 1.
    b->Close();
    EXPECT_EQ(presenter->current.get(), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->shows, 2);  // reactivated only: the clock stays stopped, no second save
    EXPECT_EQ(Time::timeScale(), 0);
    a->Close();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DialogTest, OverCurrentDrawsAboveAndLeavesTheOneBelowVisible) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* b = open(DialogType::setting, DialogShow::OVER_CURRENT);
    // The order is relative to the dialog below, so further dialogs opened this way keep rising
    // above one another.
    EXPECT_EQ(order(b), order(a) + DialogController::OVER_CURRENT_ORDER_STEP);
    EXPECT_TRUE(a->gameObject().activeSelf());
    presenter->CloseCurrentDialog();
    EXPECT_EQ(presenter->current.get(), a);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{a}));
}

TEST_F(DialogTest, TheShopNeverOpensOverTheShop) {
    Dialog* shop = open(DialogType::shop, DialogShow::OVER_CURRENT);
    for (DialogShow mode : {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, DialogShow::REPLACE_CURRENT,
                            DialogShow::STACK, DialogShow::SHOW_PREVIOUS, DialogShow::OVER_CURRENT}) {
        // The refused clone must also be destroyed, or each attempt would leave an unseen dialog
        // behind. The first shop stays active even for the modes that would normally hide or close
        // the current dialog.
        Ref<Dialog> second(open(DialogType::shop, mode));
        frame();
        EXPECT_FALSE(second) << int(mode);
        EXPECT_EQ(stack(), (std::vector<Dialog*>{shop}));
        EXPECT_EQ(presenter->current.get(), shop);
        EXPECT_TRUE(shop->gameObject().activeSelf());
    }
}

TEST_F(DialogTest, DontShowAndSceneButtonsOpenNothingWhileADialogIsUp) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Ref<Dialog> refused(open(DialogType::setting, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING));
    // The overload that takes a plain number refuses while a dialog is up and opens once a is
    // closed, as the end of the test shows.
    presenter->ShowDialog(int(DialogType::setting));
    frame();
    EXPECT_FALSE(refused);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{a}));
    EXPECT_EQ(GameObject::findObjectsOfType<Dialog>().size(), 1u);  // templates are inactive

    a->Close();
    presenter->ShowDialog(int(DialogType::setting));
    ASSERT_TRUE(presenter->IsDialogShowing(DialogType::setting));
}

TEST_F(DialogTest, ClosingALoadingDialogMakesTheOneBelowCurrentWithoutShowingIt) {
    ProbeDialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    open(DialogType::Loading, DialogShow::OVER_CURRENT);
    int opened = 0;
    // Added after both dialogs are open, so it would count just a fresh opening of the one below.
    presenter->onDialogsOpened.add([&] { ++opened; });
    presenter->CloseDialog(DialogType::Loading);
    EXPECT_EQ(presenter->current.get(), a);
    // One show means that a was not presented a second time; it had stayed visible under the
    // loading dialog and merely becomes current.
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(opened, 0);
}

TEST_F(DialogTest, CloseDialogClosesOnlyTheTopOfThatType) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    // The top is a pause dialog, so a request to close a setting dialog must leave it alone.
    presenter->CloseDialog(DialogType::setting);
    EXPECT_EQ(presenter->current.get(), a);
    EXPECT_FALSE(a->isClosing());
}

TEST_F(DialogTest, EachDialogRestoresTheClockItFoundAndTheLastOneRestoresTheLevels) {
    // A value other than 1 tells restoring from merely resetting. The first dialog finds 0.5 and
    // the two above it find 0, so closing those two gives back 0 and closing the first gives back
    // 0.5.
    Time::setTimeScale(0.5f);
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(Time::timeScale(), 0);
    Dialog* b = open(DialogType::setting, DialogShow::OVER_CURRENT);
    Dialog* c = open(DialogType::manUnlock, DialogShow::STACK);
    c->Close();
    b->Close();
    EXPECT_EQ(Time::timeScale(), 0);
    // The event for an empty stack fires once, with the last close, and not for the dialogs closed
    // above it.
    EXPECT_EQ(allClosed, 0);
    a->Close();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(allClosed, 1);
    EXPECT_FALSE(presenter->IsDialogShowing());

    // Replacing the only dialog hands the level's clock on to its successor.
    Dialog* d = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    // The outgoing d has to give back 0.5 before e reads the clock. Had e saved the stopped 0,
    // closing it would leave the level standing still.
    Dialog* e = open(DialogType::win, DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(stack(), (std::vector<Dialog*>{e}));
    e->Close();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // No frame has run since d was replaced, so the object still exists and may be read.
    EXPECT_TRUE(d->isClosing());
}

TEST_F(DialogTest, ASecondCloseDoesNotRestoreTheClockUnderALaterDialog) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    a->Close();
    open(DialogType::setting, DialogShow::REPLACE_CURRENT);
    // A closing dialog still holds the 1 it once saved; if the second close restored it, the level
    // would run on beneath the open setting dialog.
    a->Close();  // e.g. its button pressed again while it goes
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(DialogTest, TheBackKeyClosesTheTopDialogOnly) {
    Dialog* a = open(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* b = open(DialogType::manUnlock, DialogShow::OVER_CURRENT);
    // Two dialogs of one type lie on top of each other, so closing by type instead of by position
    // would show up here as b closing too.
    Ref<Dialog> c = open(DialogType::manUnlock, DialogShow::OVER_CURRENT);  // a second skin of a queue
    frame();
    pressBack();
    EXPECT_EQ(stack(), (std::vector<Dialog*>{a, b}));
    EXPECT_TRUE(!c || c->isClosing());  // closing, or already gone
    EXPECT_FALSE(b->isClosing());

    // The press is then ignored altogether: it closes neither b nor the pause dialog beneath it.
    b->closeOnBack = false;
    pressBack();
    EXPECT_EQ(presenter->current.get(), b);
    b->Close();
    // With b gone the pause dialog is on top and has the default setting, so the key works again.
    pressBack();
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DialogTest, ButtonOpenDialogOpensItsTypeOnClick) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* shopButton = GameObject::create("coins", canvas);
    shopButton->addComponent<RectTransform>();
    auto* button = shopButton->addComponent<Button>();
    auto* opener = shopButton->addComponent<ButtonOpenDialog>();
    opener->type = DialogType::shop;
    opener->showType = DialogShow::OVER_CURRENT;
    opener->from = "click";
    frame();
    ASSERT_TRUE(button->click());
    ASSERT_TRUE(presenter->isTopDialog(DialogType::shop));
    // The origin set on the button reaches the dialog unchanged.
    EXPECT_EQ(presenter->current->from, "click");
}

namespace {
// The shipped presenter with its twenty templates.
class ShippedDialogTest : public EngineFixture {
protected:
    ShippedDialogTest() {
        GameObject* root = SceneLoader::instantiate("Prefabs/Dialogs/DialogController");
        presenter = root->getComponent<DialogController>();
    }
    void advance(double seconds) { engine().advance(seconds); }

    DialogController* presenter = nullptr;
};
}  // namespace

TEST_F(ShippedDialogTest, EveryTypeHasADormantTemplateOfItsOwnType) {
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(presenter->baseDialogs.size(), std::size_t(DIALOG_TYPE_COUNT));
    for (int t = 0; t < DIALOG_TYPE_COUNT; ++t) {
        Dialog* base = presenter->baseDialogs[t].get();
        ASSERT_NE(base, nullptr) << t;
        // The position in the list and the type stored in the template have to agree, since a
        // dialog is found by position; two templates swapped in the prefab would open each other's
        // dialogs.
        EXPECT_EQ(int(base->dialogType), t);
        EXPECT_FALSE(base->gameObject().activeInHierarchy()) << t;
        EXPECT_NE(base->canvas(), nullptr) << t;
    }
}

TEST_F(ShippedDialogTest, DialogsAnimateOpenAndCloseOnRealTimeWhileTheClockStands) {
    presenter->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT);
    Dialog* pause = presenter->current.get();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->anim.get(), nullptr);
    frame();
    EXPECT_EQ(pause->anim->currentStateName(), "show");
    EXPECT_TRUE(pause->showedAnim);
    // The time scale is 0 by now, so an animator that followed the game clock would stay at the
    // start of "show" and the dialog would not become idle.
    advance(0.5);
    EXPECT_TRUE(pause->IsIdle());
    EXPECT_EQ(Time::timeScale(), 0);

    GameObject* resume = pause->gameObject().findChild("panel/btn_resume");
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(resume->getComponent<Button>()->click());
    EXPECT_EQ(Time::timeScale(), 1);  // restored at once, before the animation ends
    EXPECT_FALSE(presenter->IsDialogShowing());
    // Logic and picture part here: the presenter has already dropped the dialog, while its object
    // lives on until "hide" has played.
    Ref<Dialog> going(pause);
    frame();
    EXPECT_EQ(going->anim->currentStateName(), "hide");
    advance(0.3);
    EXPECT_FALSE(going);
}

TEST_F(ShippedDialogTest, EveryCloseButtonOfTheTemplatesClosesItsDialog) {
    for (int t = 0; t < DIALOG_TYPE_COUNT; ++t) {
        presenter->ShowDialog(DialogType(t), DialogShow::REPLACE_CURRENT);
        Dialog* d = presenter->current.get();
        ASSERT_NE(d, nullptr) << t;
        advance(0.5);
        for (auto* h : d->gameObject().getComponentsInChildren<ButtonHandler>()) {
            // The handler must point at this clone. A target still naming the template would send
            // the press to an inactive object and leave the visible dialog open.
            EXPECT_EQ(h->target.get(), &d->gameObject()) << h->gameObject().path();
            if (h->handler != "Close") continue;
            EXPECT_FALSE(d->isClosing());
            EXPECT_TRUE(h->getComponent<Button>()->click());
            EXPECT_TRUE(d->isClosing()) << h->gameObject().path();
            // One close is enough; the dialog is on its way out and its other handlers are not to
            // be pressed.
            break;
        }
        // Takes down a dialog whose template has no Close handler. After a press above there may
        // be nothing left to close, and the call has to cope with that.
        presenter->CloseCurrentDialog();
        advance(0.5);
    }
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ShippedDialogTest, TheDriverListsTheStackAndClicksLikeAPointer) {
    AutomationDriver driver(engine());
    registerDialogCommands(driver);
    presenter->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT, "menu");
    presenter->ShowDialog(DialogType::setting, DialogShow::OVER_CURRENT);
    advance(0.5);
    // The driver lists from the top down, the reverse of the presenter's own order, so the current
    // dialog comes first.
    Json listed = driver.execute(R"({"cmd": "dialogs"})");
    ASSERT_EQ(listed["dialogs"].size(), 2u) << listed.dump();
    EXPECT_EQ(listed["dialogs"][0]["type"], "setting");
    EXPECT_EQ(listed["dialogs"][0]["current"], true);
    EXPECT_EQ(listed["dialogs"][1]["type"], "pause");
    EXPECT_EQ(listed["dialogs"][1]["from"], "menu");

    // A click by path is refused while another dialog lies over the button, and the error names
    // what covers it, so a script cannot press what a player could not reach.
    Json covered = driver.execute(R"({"cmd": "click", "path": "DialogPause/panel/btn_resume"})");
    EXPECT_NE(covered["error"].get<std::string>().find("covered by \"DialogSetting"), std::string::npos)
        << covered.dump();
    EXPECT_EQ(driver.execute(R"({"cmd": "click", "path": "DialogSetting/panel/close"})")["via"], "pointer");
    advance(0.5);
    EXPECT_EQ(driver.execute(R"({"cmd": "dialogs"})")["dialogs"].size(), 1u);
    EXPECT_TRUE(driver.execute(R"({"cmd": "click", "path": "DialogPause/panel/btn_resume"})")["ok"]);
    // No time passes after the click: the list is empty as soon as the close is requested, not
    // when the animation ends.
    EXPECT_TRUE(driver.execute(R"({"cmd": "dialogs"})")["dialogs"].empty());
    EXPECT_TRUE(driver.execute(R"({"cmd": "click", "path": "DialogPause/panel"})").contains("error"));
}

// A store found damaged at start-up is told to the player once, by the first presenter.
TEST_F(EngineFixture, ADamagedStoreIsToldOnceByTheFirstPresenter) {
    // The process number keeps test processes that run at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("douse-damaged-" + std::to_string(::getpid()) + ".db");
    // The stream is a temporary and closes at the end of this statement, so the 5000 bytes are on
    // disk before the store opens the file.
    std::ofstream(file, std::ios::binary) << std::string(5000, 'Z');
    KeyValueStore::open(file);
    auto* first =
        SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
    frame();
    EXPECT_TRUE(first->isTopDialog(DialogType::progressDamaged));
    first->CloseCurrentDialog();
    engine().advance(0.5);
    // A second presenter stands for the next scene: the damage was reported already, so it opens
    // nothing.
    auto* second =
        SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
    frame();
    EXPECT_FALSE(second->IsDialogShowing());
    // The store lets go of the file before the clean-up, which matches by the start of the name
    // and so also removes companions made under a longer one.
    KeyValueStore::close();
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string()))
            std::filesystem::remove(entry.path());
}
