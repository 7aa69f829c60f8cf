#pragma once
// The smallest level that the controller, the man and the detectors play in: a camera, a time
// limit of 10 + 10 + 10 s, the controller with its bar, stars, spark and retry overlay, a dialog
// presenter with plain templates for the result dialogs, and the shipped man.
#include <string>
#include <vector>

#include "game/levelplay/FailToTry.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/Man.h"
#include "game/levelplay/TimeLimit.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class LevelFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        auto* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->orthographicSize = 8;

        auto* limitObj = GameObject::create("TimeLimit");
        limit = limitObj->addComponent<TimeLimit>();

        // The run's persistent root is already there, as after the first screen.
        BaseController::dontDestroyInstance = GameObject::create("PersistentRoot");
        presenter = GameObject::create("Dialogs")->addComponent<DialogController>();
        presenter->baseDialogs.resize(DIALOG_TYPE_COUNT);
        for (DialogType t : {DialogType::win, DialogType::lose, DialogType::pause, DialogType::collectStar,
                             DialogType::hintDes, DialogType::dailyReward}) {
            auto* o = GameObject::create(std::string("dialog_") + std::to_string(int(t)));
            o->setActive(false);
            presenter->baseDialogs[int(t)] = o->addComponent<Dialog>();
        }
        presenter->onDialogsOpened.add([this] { ++dialogsOpened; });
    }

    // A floor 8 units wide whose top is at y = -1.
    void makeGround() {
        auto* ground = GameObject::create("ground");
        ground->transform().setPosition({0, -1.5f});
        ground->addComponent<BoxCollider2D>()->setSize({8, 1});
    }

    // The controller is made after the man so that its creation step finds the scene complete.
    void makeLevel(Vec2 manAt = {0, 0}) {
        engine().beginBatch();
        manObj = SceneLoader::instantiate("Prefabs/Man", manAt);
        man = manObj->getComponent<Man>();
        auto* root = GameObject::create("GameController");
        root->setActive(false);
        auto* ui = GameObject::create("UI", root);
        ui->addComponent<Canvas>();
        GameObject::create("bg", root)->addComponent<Canvas>();
        auto* bar = GameObject::create("progress", ui);
        auto* image = bar->addComponent<Image>();
        image->type = ImageType::Filled;
        auto* label = GameObject::create("timeLeft", ui)->addComponent<Text>();
        auto* spark = GameObject::create("spark", root);
        spark->transform().setPosition({3, 7});
        auto* sparkEnd = GameObject::create("sparkEnd", root);
        sparkEnd->transform().setPosition({-3, 7});
        auto* failTry = GameObject::create("failTry", ui);
        failTry->setActive(false);
        failTry->addComponent<FailToTry>()->txt = GameObject::create("txt", failTry)->addComponent<Text>();

        controller = root->addComponent<GameController>();
        controller->enableSound = false;
        controller->progress = image;
        controller->timeLeft = label;
        for (int i = 0; i < 3; ++i)
            controller->stars.emplace_back(GameObject::create("star" + std::to_string(i), ui));
        controller->spark = spark;
        controller->sparkEnd = sparkEnd;
        controller->failTry = failTry;
        root->setActive(true);
        engine().endBatch();
        frame();
    }

    // Advances game time (the scaled clock) by whole headless frames.
    void play(double seconds) { engine().advance(seconds); }

    DialogType currentDialog() const {
        EXPECT_TRUE(presenter->current) << "no dialog is open";
        return presenter->current ? presenter->current->dialogType : DialogType::adBreaker;
    }

    TimeLimit* limit = nullptr;
    DialogController* presenter = nullptr;
    GameObject* manObj = nullptr;
    Man* man = nullptr;
    GameController* controller = nullptr;
    int dialogsOpened = 0;
};
