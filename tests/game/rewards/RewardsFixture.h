#pragma once
// A scene with the shipped dialog templates, the ads facade, an empty player store and a wall clock
// that stands still until the test moves it, for the daily reward, the lottery and the timed gold.
#include <string>

#include "game/Util.h"
#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"

class RewardsFixture : public StoreFixture {
protected:
    // 2026-12-23 10:00 UTC.
    static constexpr double MORNING = 1798020000;
    static constexpr double DAY = 86400;

    void SetUp() override {
        StoreFixture::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        Util::setUniversalClock(MORNING);
        GameObject::create("ASSDK")->addComponent<ASSDK>();
        GameObject::create("AdsControl")->addComponent<AdsControl>();
        presenter =
            SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
        Time::setTimeScale(1);
    }

    void passDays(double days) { Util::setUniversalClock(Util::universalSeconds() + days * DAY); }
    void realTime(double seconds) { engine().advance(seconds); }
    void pressBack() {
        Input::pressBack();
        frame();
    }

    template <class D>
    D* open(DialogType type, const std::string& from = "") {
        presenter->ShowDialog(type, DialogShow::REPLACE_CURRENT, from);
        frame();
        return dynamic_cast<D*>(presenter->current.get());
    }
    template <class D>
    D* current() const {
        return dynamic_cast<D*>(presenter->current.get());
    }
    // A rewarded video of `code` watched to its end.
    static void watchVideo(const std::string& code) {
        AdsControl::Instance()->videoFrom = code;
        AdsControl::Instance()->callback();
    }
    static bool click(Dialog& dialog, const char* path) {
        GameObject* button = dialog.gameObject().findChild(path);
        return button && button->getComponent<Button>()->click();
    }
    static bool shown(Dialog& dialog, const char* path) {
        GameObject* o = dialog.gameObject().findChild(path);
        return o && o->activeInHierarchy();
    }

    DialogController* presenter = nullptr;
};
