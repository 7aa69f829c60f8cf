/*
 * Checks the text tables from raw file to screen: parsing, placeholder filling, the switch between
 * languages, the choice of a starting language, the two components that follow a switch, and the
 * shipped tables against the keys the game uses. The manager picks its language and loads its
 * table when it is first asked for, so the tests set the stored code, the environment or the
 * resource root before calling Instance(). To see a second start within one test they call
 * ProcessValues::resetAll() and ask again. Cases on the fixture share the player store; the parser
 * and table cases need no engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "game/progression/PrefManager.h"
#include "game/ui/LocalizationImage.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
// The order matters: the cycling test expects changeLanguage to step through the entries as listed
// and then return to the first. The entries also serve as file names under Localization/Text.
const std::vector<std::string> LANGUAGES{"English", "Portuguese", "Spanish", "German",  "French",
                                         "Russian", "Japanese",   "Korean",  "Chinese", "ChineseTraditional"};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object instead of setting it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was absent is removed again rather than left behind as an empty one, which
    // is why old_ is optional.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Each case starts from an empty player store, as a fresh installation.
class LocalizationTest : public EngineFixture {
protected:
    // The constructor runs before SetUp and the test body, so a manager first asked for in the
    // body finds no choice left by an earlier case.
    LocalizationTest() { KeyValueStore::instance().deleteAll(); }
};
}  // namespace

// The same four entries are written with LF, CRLF and lone CR line ends and must give equal
// tables. The CR text also leaves out the final line end, so a last line without one still counts.
TEST(LocalizationParse, FollowsTheTableFormat) {
    auto lf = LocalizationManager::parse("A|one|two\n\nB| spaced \nC|x^y\nc|lower\n", "test");
    auto crlf = LocalizationManager::parse("A|one|two\r\n\r\nB| spaced \r\nC|x^y\r\nc|lower\r\n", "test");
    auto cr = LocalizationManager::parse("A|one|two\rB| spaced \rC|x^y\rc|lower", "test");
    EXPECT_EQ(lf, crlf);
    EXPECT_EQ(lf, cr);
    // A, B, C and c make four; the blank line adds no entry.
    ASSERT_EQ(lf.size(), 4u);
    EXPECT_EQ(lf["A"], "one");       // pieces after a second bar are dropped
    EXPECT_EQ(lf["B"], " spaced ");  // nothing is trimmed
    // A caret in the file stands for a line break, since a real one would end the entry.
    EXPECT_EQ(lf["C"], "x\ny");
    EXPECT_EQ(lf["c"], "lower");  // keys are case-sensitive
}

TEST(LocalizationParse, BadLinesAreReportedAndTheFirstOfARepeatedKeyStays) {
    // The capture starts before the parse so that the reports made during it are recorded.
    LogCapture log;
    auto table =
        LocalizationManager::parse("no bar here\nK|first\nK|second\n|empty key\n", "Localization/Text/X");
    EXPECT_EQ(table.at("K"), "first");
    EXPECT_EQ(table.at(""), "empty key");
    EXPECT_TRUE(log.contains("Localization/Text/X: a line without '|': no bar here"));
    EXPECT_TRUE(log.contains("Localization/Text/X: repeated key K"));
}

// An empty table would blank every text of the game without a word.
TEST_F(LocalizationTest, AnEmptyTableIsReported) {
    // The process number in the folder name keeps test programs running at the same time out of
    // each other's files.
    const fs::path root = fs::path(testing::TempDir()) / ("douse-texts-" + std::to_string(::getpid()));
    fs::create_directories(root / "Localization" / "Text");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the manager reads it. It exists but holds nothing except blank lines.
    std::ofstream(root / "Localization" / "Text" / "English.txt") << "\r\n\n";
    Resources::setRoot(root);
    PrefManager::setLocalization("English");
    LogCapture log;
    EXPECT_TRUE(LocalizationManager::Instance().textLanguage.empty());
    EXPECT_EQ(log.count("the text table Localization/Text/English holds no texts"), 1);
    fs::remove_all(root);
}

// Each {0} is replaced, doubled braces give one literal brace, and a placeholder with no matching
// argument stays as written: "{{0}} is {0}" with x becomes "{0} is x".
TEST(LocalizationParse, FormatFillsThePlaceholder) {
    EXPECT_EQ(LocalizationManager::format("Day {0}", "3"), "Day 3");
    EXPECT_EQ(LocalizationManager::format("{0}/{0}", "7"), "7/7");
    EXPECT_EQ(LocalizationManager::format("{{0}} is {0}", "x"), "{0} is x");
    EXPECT_EQ(LocalizationManager::format("{1} stays", "x"), "{1} stays");
}

TEST_F(LocalizationTest, LooksUpAndFormatsTheCurrentTable) {
    PrefManager::setLocalization("English");
    auto& m = LocalizationManager::Instance();
    // Overwriting the loaded table makes the expected strings independent of the shipped English
    // file.
    m.textLanguage = LocalizationManager::parse("Day|Day {0}\nLEVEL_dialog_title|Level {0}\n", "test");
    EXPECT_EQ(m.getLocalizeStringFormat("Day", 3), "Day 3");
    EXPECT_EQ(m.getLocalizeStringFormat("LEVEL_dialog_title", std::string("2-5")), "Level 2-5");
    // A missing key yields an empty text, not the key itself, and formatting it yields an empty
    // text too.
    EXPECT_EQ(m.getLocalizeString("missing"), "");
    EXPECT_EQ(m.getLocalizeStringFormat("missing", 1), "");
}

TEST_F(LocalizationTest, ChangeLanguageCyclesTheTableAndAnnouncesEachSwitch) {
    PrefManager::setLocalization("English");
    auto& m = LocalizationManager::Instance();
    int changes = 0;
    m.onLanguageChanged.add([&] { ++changes; });
    std::string englishHint = m.getLocalizeString("HINT");
    std::vector<std::string> seen;
    // Ten steps from English visit the nine other languages and come back, so ten announcements
    // are expected below.
    for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
        m.changeLanguage();
        seen.push_back(m.getLanguage());
        // A switch must reach the store at once, not just the running manager.
        EXPECT_EQ(PrefManager::getLocalizetion(), m.getLanguage());
        EXPECT_FALSE(m.getLocalizeString("HINT").empty()) << m.getLanguage();
    }
    // Starting from the first entry, the cycle shows entries two to ten and then English.
    std::vector<std::string> expected(LANGUAGES.begin() + 1, LANGUAGES.end());
    expected.push_back("English");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(m.getLanguageName(), "ENGLISH");
    EXPECT_EQ(m.getLocalizeString("HINT"), englishHint);

    // Jumping straight to the last entry shows that the next step wraps round from there as well.
    m.setLanguage("ChineseTraditional");
    EXPECT_EQ(m.getLanguageName(), "繁體中文");
    m.changeLanguage();
    EXPECT_EQ(m.getLanguage(), "English");
}

// The store starts empty here, so picking the language already shown must still record it as the
// player's choice, while listeners have nothing to redraw.
TEST_F(LocalizationTest, SetLanguageToTheCurrentOneStoresWithoutAnnouncing) {
    auto& m = LocalizationManager::Instance();
    std::string lan = m.getLanguage();
    int changes = 0;
    m.onLanguageChanged.add([&] { ++changes; });
    m.setLanguage(lan);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(PrefManager::getLocalizetion(), lan);
}

TEST_F(LocalizationTest, DeviceLanguageMapsToTheTableCodes) {
    auto& m = LocalizationManager::Instance();
    // The left side is the device's name for a language, the right side a table code. Dutch has no
    // table and falls back to English like an unknown device language; both ChineseSimplified and
    // plain Chinese lead to Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseSimplified", "Chinese"},
        {"ChineseTraditional", "ChineseTraditional"},
        {"German", "German"},
        {"Dutch", "English"},
        {"Unknown", "English"},
        {"Chinese", "Chinese"},
    };
    for (auto& [device, code] : cases) EXPECT_EQ(m.languageForDevice(device), code) << device;
}

TEST_F(LocalizationTest, AFreshInstallStartsInTheDeviceLanguageWithoutStoringIt) {
    // By the usual locale rules these three outrank LANG, so a value set on the machine running
    // the test could otherwise decide the language.
    ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    {
        ScopedEnv lang("LANG", "zh_CN.UTF-8");
        EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "Chinese");
        EXPECT_EQ(LocalizationManager::Instance().getLocalizeString("btn_ok"), "确定");
    }
    EXPECT_EQ(PrefManager::getLocalizetion(), "");

    // Without the reset the manager would keep the Chinese it chose above and the new LANG would
    // have no effect.
    ProcessValues::resetAll();
    ScopedEnv lang("LANG", "nl_NL.UTF-8");
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "English");
    EXPECT_EQ(PrefManager::getLocalizetion(), "");
}

TEST_F(LocalizationTest, AStoredChoiceWinsAndAnUnknownStoredCodeFallsBackToTheDevice) {
    ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    // The stored code is set before the manager is first asked for, and must beat the German of
    // the environment.
    PrefManager::setLocalization("Korean");
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "Korean");

    ProcessValues::resetAll();
    PrefManager::setLocalization("Klingon");
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "German");
    // The fallback must load a table as well, not merely report a language.
    EXPECT_FALSE(LocalizationManager::Instance().getLocalizeString("HINT").empty());
}

TEST_F(LocalizationTest, LocalizationTextFollowsEverySwitchUntilDestroyed) {
    PrefManager::setLocalization("English");
    auto& m = LocalizationManager::Instance();
    GameObject* label = GameObject::create("label");
    auto* text = label->addComponent<Text>();
    auto* localized = label->addComponent<LocalizationText>();
    localized->key = "btn_next";
    // The key is assigned after the component was added, so the text is filled in by an explicit
    // call; the switch below needs none.
    localized->setLocalizeText();
    EXPECT_EQ(text->text, "Next");
    m.setLanguage("German");
    EXPECT_EQ(text->text, m.getLocalizeString("btn_next"));
    // Guards against the comparison above passing with a label that never changed.
    EXPECT_NE(text->text, "Next");

    // Counted while the label still exists, so that the drop of exactly one belongs to its
    // component.
    std::size_t listeners = m.onLanguageChanged.size();
    GameObject::destroy(label);
    // Destruction is carried out during the frame; the listener is expected to be gone after it.
    frame();
    EXPECT_EQ(m.onLanguageChanged.size(), listeners - 1);
    m.setLanguage("French");  // nothing left to call
}

TEST_F(LocalizationTest, LocalizationImageUsesTheLanguageFolderAndSizesToTheSprite) {
    fs::path root = fs::temp_directory_path() / ("douse-loc-image-" + std::to_string(::getpid()));
    fs::create_directories(root / "Localization/Image/English");
    fs::create_directories(root / "Localization/Text");
    // The text tables are copied while the root still points at the shipped resources, because the
    // manager loads them from the new root once it is set.
    fs::copy_file(Resources::root() / "Localization/Text/English.txt",
                  root / "Localization/Text/English.txt");
    fs::copy_file(Resources::root() / "Localization/Text/German.txt", root / "Localization/Text/German.txt");
    std::ofstream(root / "Localization/Image/English/title.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40"><rect width="120" height="40"/></svg>)";
    Resources::setRoot(root);
    PrefManager::setLocalization("English");

    GameObject* picture = GameObject::create("picture");
    picture->addComponent<RectTransform>();
    auto* image = picture->addComponent<Image>();
    auto* localized = picture->addComponent<LocalizationImage>();
    localized->key = "title";
    localized->setLocalizeImage();
    ASSERT_NE(image->overrideSprite, nullptr);
    // The box takes the size of the picture, 120 by 40 as declared in the SVG.
    EXPECT_EQ(picture->getComponent<RectTransform>()->rect().size(), Vec2(120, 40));

    LocalizationManager::Instance().setLanguage("German");  // no German picture ships
    // A language without its own picture clears the override instead of leaving the English one in
    // place.
    EXPECT_EQ(image->overrideSprite, nullptr);
    fs::remove_all(root);
}

namespace {
// Adds the keys of LocalizationText components to the set, going down through every object and
// array. A matching object is searched further too, and keys of other component types, such as
// picture names, are left out.
void collectJsonKeys(const Json& j, std::set<std::string>& keys) {
    if (j.is_object()) {
        auto type = j.find("type");
        if (type != j.end() && *type == "LocalizationText" && j.contains("key"))
            keys.insert(j["key"].get<std::string>());
        for (auto& [name, value] : j.items()) collectJsonKeys(value, keys);
    } else if (j.is_array()) {
        for (auto& value : j) collectJsonKeys(value, keys);
    }
}
}  // namespace

// Every key the game asks for (in the code, the section catalogue and the scene and template data)
// has a text in every language.
TEST(LocalizationTables, HoldEveryKeyTheGameNames) {
    // Two steps up from the fixtures folder is the source root: from x/tests/fixtures to x.
    fs::path source = fs::path(DOUSE_TEST_FIXTURES).parent_path().parent_path();
    fs::path data = source / "resources";
    std::set<std::string> codeKeys, dataKeys;

    // Finds keys written as a literal first argument, so getLocalizeString("HINT") gives HINT. A
    // key held in a variable or built while running is not found this way.
    const std::regex lookup(R"(getLocalize(?:String|StringFormat)\(\s*\"([^\"]*)\")");
    for (auto& entry : fs::recursive_directory_iterator(source / "src/game")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(content.begin(), content.end(), lookup), end; m != end; ++m)
            codeKeys.insert((*m)[1].str());
    }
    for (auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collectJsonKeys(Json::parse(in), dataKeys);
    }
    // The catalogue holds one JSON object per line, whose name is a text key; lines of blanks or a
    // lone CR are skipped.
    std::ifstream catalogue(data / "LevelConfig/sectionConfig.txt");
    for (std::string line; std::getline(catalogue, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            dataKeys.insert(Json::parse(line).at("name"));
    // Had the walk found nothing, the loops below would pass without checking anything.
    EXPECT_GE(dataKeys.size(), 20u);  // the dialogs' and the sections' keys were found

    for (auto& lan : LANGUAGES) {
        std::ifstream in(data / "Localization/Text" / (lan + ".txt"), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto table = LocalizationManager::parse(content, lan);
        for (auto* keys : {&codeKeys, &dataKeys})
            for (auto& key : *keys) {
                auto it = table.find(key);
                // An entry that is present but empty counts as lacking. The check does not stop
                // the loop, so one run lists the gaps of all languages.
                EXPECT_TRUE(it != table.end() && !it->second.empty()) << lan << " lacks " << key;
            }
    }
}
