#pragma once
// A button that opens `scene` behind the scene cover; with `acceptKeyBack` the back key presses it
// too, unless a dialog is up (the dialog takes the key first).
#include <string>

#include "game/ui/ButtonBase.h"

class ButtonGoToScene : public ButtonBase {
public:
    std::string scene;
    bool acceptKeyBack = false;

    void OnClick() override;
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("scene", &ButtonGoToScene::scene).field("acceptKeyBack", &ButtonGoToScene::acceptKeyBack);
    }
};
