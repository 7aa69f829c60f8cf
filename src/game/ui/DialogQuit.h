#pragma once
// Asks whether to leave the game (the back key on the home screen). Staying, or the back key
// again, closes it.
#include "game/ui/Dialog.h"

class DialogQuit : public Dialog {
public:
    void onQuit();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.method("onQuit", &DialogQuit::onQuit);
    }
};
