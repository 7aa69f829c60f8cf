#pragma once
// The hint stock and its counter. updateHint is the only way the game changes the stock: every
// source (the hint button, the daily reward, the lottery) goes through it, and every counter on
// screen follows with a count-up (and, on a gain, one sound and one burst).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Tween.h"

class Text;

class Hint : public Component {
public:
    static constexpr float COUNT_TIME = 0.3f;
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_UP_TIME = 0.2f;
    static constexpr float PULSE_DOWN_TIME = 0.1f;

    Ref<Text> hintTxt;
    Ref<GameObject> icon;    // pulses on a gain; may be absent
    Ref<GameObject> anchor;  // where the gain effect bursts
    std::string effect;      // template path of the gain effect
    int hintCount = 0;       // the count on display
    int layer = 0;           // the draw order of the enclosing canvas

    // Changes the stored stock by `delta` (kept within 0 and the largest count it can hold), then
    // announces it (HINT_UPDATE); true, so that it pays like the coins' update. `from` names the source for
    // the log; it is not stored.
    static bool updateHint(int delta, const std::string& from);

    void awake() override;
    void start() override;
    void onHintUpdate();
    // Counts the display from hintCount to `end`.
    void showTextEffect(int end);

    template <class F>
    static void reflect(F& f) {
        f.field("hintTxt", &Hint::hintTxt)
            .field("icon", &Hint::icon)
            .field("anchor", &Hint::anchor)
            .field("effect", &Hint::effect);
    }

private:
    void show();
    void burst();

    TweenRef counting_;
};
