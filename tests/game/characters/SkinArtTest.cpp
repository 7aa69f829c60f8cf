// Every skin folder holds a sprite for each body part that the man's template takes from the
// starting skin, and the skin's icon, each on the starting skin's canvas: the same size in the
// world and the same viewBox, so that a part's centre and its joints stay where the template
// hinges them whichever skin the man wears.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/data/Resources.h"
#include "platform/render/Sprite.h"
#include "support/EngineFixture.h"

namespace {
constexpr int SKIN_COUNT = 40;
const std::string STARTING_SKIN = "Man/man0/";

// The part keys: the names of the template's sprites that come from the starting skin's folder.
void collectPartKeys(const Json& object, std::set<std::string>& keys) {
    for (const Json& component : object.value("components", Json::array())) {
        std::string sprite = component.value("sprite", "");
        if (sprite.starts_with(STARTING_SKIN)) keys.insert(sprite.substr(STARTING_SKIN.size()));
    }
    for (const Json& child : object.value("children", Json::array())) collectPartKeys(child, keys);
}

std::string viewBox(const std::string& resourcePath) {
    auto file = Resources::locate(resourcePath, {".svg"});
    if (!file) return "";
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex attribute(R"re(<svg[^>]*\sviewBox="([^"]*)")re");
    std::smatch match;
    std::string svg = text.str();
    return std::regex_search(svg, match, attribute) ? match[1].str() : "";
}
}  // namespace

class SkinArtTest : public EngineFixture {};

TEST_F(SkinArtTest, EverySkinHasEveryPartAndItsIconOnTheStartingSkinsCanvas) {
    const Json* man = Resources::loadJson("Prefabs/Man");
    ASSERT_TRUE(man);
    std::set<std::string> keys;
    collectPartKeys(*man, keys);
    ASSERT_FALSE(keys.empty()) << "the man's template takes no sprite from " << STARTING_SKIN;
    keys.insert("shortcut");

    for (const std::string& key : keys) {
        const Sprite* reference = Sprite::load(STARTING_SKIN + key);
        ASSERT_TRUE(reference) << STARTING_SKIN << key;
        const std::string referenceBox = viewBox(STARTING_SKIN + key);
        for (int id = 0; id < SKIN_COUNT; ++id) {
            const std::string path = "Man/man" + std::to_string(id) + "/" + key;
            const Sprite* sprite = Sprite::load(path);
            ASSERT_TRUE(sprite) << path << " is missing or does not decode";
            EXPECT_EQ(sprite->size(), reference->size()) << path;
            EXPECT_EQ(viewBox(path), referenceBox) << path;
        }
    }
}
