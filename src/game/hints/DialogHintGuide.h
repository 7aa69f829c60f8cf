#pragma once
// A dialog that offers a free hint on the spot (opened from scene data).
#include "game/ui/Dialog.h"

class GameController;

class DialogHintGuide : public Dialog {
public:
    void awake() override;
    void onHint();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.method("onHint", &DialogHintGuide::onHint);
    }

private:
    Ref<GameController> controller_;
};
