#pragma once
// One tile of the level screen: the level's number, thumbnail and best stars, with a lock until the
// level before it is won. A tap on an open tile plays the level; on a locked one it shows the tip.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class LevelItem : public Component {
public:
    static constexpr const char* LEVEL_IMG = "LevelConfig/LevelImg/";

    Ref<Text> txt;
    Ref<GameObject> lockObj;
    const Sprite* starOff = nullptr;
    const Sprite* starOn = nullptr;
    Ref<Image> shortCut;
    std::vector<Ref<Image>> starItems;
    int levelIndex = 0;
    bool unlocked = false;

    void start() override;
    void onClick();

    template <class F>
    static void reflect(F& f) {
        f.field("txt", &LevelItem::txt)
            .field("lockObj", &LevelItem::lockObj)
            .field("starOff", &LevelItem::starOff)
            .field("starOn", &LevelItem::starOn)
            .field("shortCut", &LevelItem::shortCut)
            .field("starItems", &LevelItem::starItems)
            .field("levelIndex", &LevelItem::levelIndex)
            .field("unlocked", &LevelItem::unlocked);
    }
};
