#pragma once
// Skin tiles earned by a count (levels passed, rewarded videos watched): they show how far the
// count has come, capped at the skin's value, as "shown/value" and a bar. Tapping them while
// locked does nothing: the skin comes by itself when the count is reached.
#include "game/characters/CharactorItemBase.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class CharactorItemProgress : public CharactorItemBase {
public:
    Ref<Text> progressTxt;
    Ref<Image> progressImg;

    void start() override;

    template <class F>
    static void reflect(F& f) {
        CharactorItemBase::reflect(f);
        f.field("progressTxt", &CharactorItemProgress::progressTxt)
            .field("progressImg", &CharactorItemProgress::progressImg);
    }

protected:
    virtual int count() const = 0;
};

class CharactorItemLevel : public CharactorItemProgress {
public:
    template <class F>
    static void reflect(F& f) {
        CharactorItemProgress::reflect(f);
    }

protected:
    int count() const override;
};

class CharactorItemVideo : public CharactorItemProgress {
public:
    template <class F>
    static void reflect(F& f) {
        CharactorItemProgress::reflect(f);
    }

protected:
    int count() const override;
};
