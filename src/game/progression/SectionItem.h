#pragma once
// One tile of the section screen: the section's name, artwork, level numbers and stars, with a lock
// while too few stars are collected and the cleared mark once every level is won. A tap on an open
// tile goes to its levels; on a locked one it shows how many stars open it.
#include "platform/core/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class SectionItem : public Component {
public:
    static constexpr const char* SECTION_IMG = "LevelConfig/SectionImg/";
    static constexpr const char* LEVEL_SCENE = "Level";

    Ref<Text> title;
    Ref<Text> levelIndex;
    Ref<Text> progress;
    Ref<Image> sectionImg;
    Ref<GameObject> cleared;
    Ref<GameObject> lockObj;
    int sectionIndex = 0;
    bool unlocked = false;

    void start() override;
    void init();
    void onItemClick();

    template <class F>
    static void reflect(F& f) {
        f.field("title", &SectionItem::title)
            .field("levelIndex", &SectionItem::levelIndex)
            .field("progress", &SectionItem::progress)
            .field("sectionImg", &SectionItem::sectionImg)
            .field("cleared", &SectionItem::cleared)
            .field("lockObj", &SectionItem::lockObj)
            .field("sectionIndex", &SectionItem::sectionIndex)
            .field("unlocked", &SectionItem::unlocked);
    }
};
