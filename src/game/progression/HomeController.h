#pragma once
// The home screen: continue where the player stands, the section screen, the coin shop. The back
// key, with no dialog up, asks whether to leave the game, as a phone's home screen does.
//
// The daily reward opens by itself shortly after the screen starts, as long as it opens by itself at
// all. The skin screen's entry is shown, and the promoted skin's (with its countdown) once the offer
// has been made at a level start and while it runs.
#include <string>

#include "game/progression/BaseController.h"

class HomeController : public BaseController {
public:
    static constexpr const char* SECTION_SCENE = "Section";
    // Real seconds after the start before the daily reward may open by itself.
    static constexpr float DAILY_REWARD_DELAY = 0.2f;

    Ref<GameObject> promoteMan;
    Ref<GameObject> shop;
    Ref<GameObject> levelBtn;

    void awake() override;
    void start() override;
    void update() override;

    void onPlay();
    void onLevel();
    void onCoinClick();
    void onRewardVideoComplete(const std::string& from);

    template <class F>
    static void reflect(F& f) {
        BaseController::reflect(f);
        f.field("promoteMan", &HomeController::promoteMan)
            .field("shop", &HomeController::shop)
            .field("levelBtn", &HomeController::levelBtn)
            .method("onPlay", &HomeController::onPlay)
            .method("onLevel", &HomeController::onLevel)
            .method("onCoinClick", &HomeController::onCoinClick);
    }
};
