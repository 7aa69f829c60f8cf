// Every section of the shipped catalogue has its artwork and every level its thumbnail, so that no
// tile shows the template's placeholder. A level new to the catalogue gets its thumbnail from
// tools/make_thumbnails.sh.
#include <gtest/gtest.h>

#include <string>

#include "game/progression/LevelItem.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SectionItem.h"
#include "platform/render/Sprite.h"
#include "support/EngineFixture.h"

namespace {
class ShippedArt : public EngineFixture {};

TEST_F(ShippedArt, EverySectionHasItsArtworkAndEveryLevelItsThumbnail) {
    std::string missing, levels;
    ASSERT_GT(LevelManager::getSectionCount(), 0);
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const LevelManager::Section& section = LevelManager::getSection(s);
        if (!Sprite::load(SectionItem::SECTION_IMG + section.name))
            missing += "\n  " + std::string(SectionItem::SECTION_IMG) + section.name;
        for (int number : section.sceneName) {
            const std::string thumbnail = LevelItem::LEVEL_IMG + section.name + "/" + std::to_string(number);
            if (!Sprite::load(thumbnail)) {
                missing += "\n  " + thumbnail;
                levels += " " + section.name + "_" + std::to_string(number);
            }
        }
    }
    EXPECT_EQ(missing, "") << "missing or unreadable art:" << missing
                           << (levels.empty()
                                   ? ""
                                   : "\nmake the thumbnails with: tools/make_thumbnails.sh" + levels);
}
}  // namespace
