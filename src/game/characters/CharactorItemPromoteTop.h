#pragma once
// The promotion panel at the top of the skin screen: the promoted skin's icon and price and the
// time left, counted down every second of real time (the game may be paused behind the screen).
#include <optional>
#include <string>

#include "game/characters/ManConfig.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class CharactorItemPromoteTop : public Component {
public:
    Ref<Image> shortCut;  // optional
    Ref<Text> price;      // optional
    Ref<Text> timeLeft;
    std::optional<ManConfig> man;
    int timeLeftValue = 0;

    void start() override;

    // "hh:mm:ss", each at least two digits (71:59:59, 00:05:07).
    static std::string formatTime(int seconds);

    template <class F>
    static void reflect(F& f) {
        f.field("shortCut", &CharactorItemPromoteTop::shortCut)
            .field("price", &CharactorItemPromoteTop::price)
            .field("timeLeft", &CharactorItemPromoteTop::timeLeft);
    }

private:
    Routine countDown();
};
