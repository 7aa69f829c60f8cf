/*
 * Holds the current language and its table of texts, and switches between languages. The first
 * call of Instance picks the stored language, or one matching the device, and loads its table.
 * Later switches go through setLanguage, which stores the choice, reloads the table and then tells
 * the listeners. A table is a text file of "key|text" lines, read by parse; format puts values
 * into its texts.
 */
#include "game/ui/LocalizationManager.h"

#include <algorithm>
#include <memory>

#include "game/progression/PrefManager.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

namespace {
ProcessValue<std::unique_ptr<LocalizationManager>> instance;
}

LocalizationManager& LocalizationManager::Instance() {
    if (!instance.get()) {
        instance = std::make_unique<LocalizationManager>();
        LocalizationManager& m = *instance.get();
        m.currentLan = PrefManager::getLocalizetion();
        // A stored code the game does not have (a damaged store, a dropped language) would leave
        // every text empty; it counts as no choice.
        if (!m.hasLanguage(m.currentLan)) m.currentLan = m.getDefaultLan();
        // Needs currentLan settled, since the path is built from it. No event is raised here, so
        // listeners must read their first text themselves.
        m.loadLanguage();
    }
    return *instance.get();
}

LocalizationManager::LocalizationManager()
    : languageName{{"English", "ENGLISH"},  {"Portuguese", "PORTUGUÊS"},
                   {"Spanish", "ESPAÑOL"},  {"German", "DEUTSCH"},
                   {"French", "FRANÇAIS"},  {"Russian", "РУССКИЙ"},
                   {"Japanese", "日本語"},  {"Korean", "한국어"},
                   {"Chinese", "简体中文"}, {"ChineseTraditional", "繁體中文"}} {}

std::string LocalizationManager::getLocalizeString(const std::string& key) const {
    // A key the table does not have gives an empty string, here and in the formatted versions, and
    // logs nothing.
    auto it = textLanguage.find(key);
    return it == textLanguage.end() ? std::string() : it->second;
}

std::string LocalizationManager::getLocalizeStringFormat(const std::string& key, int value) const {
    return getLocalizeStringFormat(key, std::to_string(value));
}

std::string LocalizationManager::getLocalizeStringFormat(const std::string& key,
                                                         const std::string& value) const {
    auto it = textLanguage.find(key);
    return it == textLanguage.end() ? std::string() : format(it->second, value);
}

const Sprite* LocalizationManager::getLocalizeSprite(const std::string& key) const {
    return Sprite::load("Localization/Image/" + currentLan + "/" + key);
}

std::string LocalizationManager::getLanguageName() const {
    for (auto& [code, name] : languageName)
        if (code == currentLan) return name;
    return "";
}

void LocalizationManager::setLanguage(const std::string& lan) {
    // Stored even when the language stays the same, so one taken from the device becomes the
    // player's own choice. lan should be a code from languageName, as changeLanguage passes.
    PrefManager::setLocalization(lan);
    if (lan == currentLan) return;
    currentLan = lan;
    loadLanguage();
    // Raised last, so listeners that read texts or sprites at once get the new language.
    onLanguageChanged.raise();
}

void LocalizationManager::changeLanguage() {
    // The first row is the answer unless a match is found. The loop stops before the last row, so
    // "ChineseTraditional" wraps round to "English", while "English" leads to "Portuguese".
    std::string next = languageName.front().first;
    for (std::size_t i = 0; i + 1 < languageName.size(); ++i)
        if (languageName[i].first == currentLan) next = languageName[i + 1].first;
    setLanguage(next);
}

std::string LocalizationManager::getDefaultLan() const { return languageForDevice(Device::systemLanguage()); }

std::string LocalizationManager::languageForDevice(const std::string& systemLanguage) const {
    // The device's name for simplified Chinese differs from the game's code; other names are
    // compared as they are. "ChineseTraditional" is in the list and stays, while "Italian" is not
    // and gives "English".
    std::string code = systemLanguage == "ChineseSimplified" ? "Chinese" : systemLanguage;
    return hasLanguage(code) ? code : "English";
}

bool LocalizationManager::hasLanguage(std::string_view code) const {
    for (auto& row : languageName)
        if (row.first == code) return true;
    return false;
}

void LocalizationManager::loadLanguage() {
    // Emptied first, so a failed load leaves no texts of the previous language behind.
    textLanguage.clear();
    std::string path = "Localization/Text/" + currentLan;
    if (auto content = Resources::loadText(path))
        textLanguage = parse(*content, path);
    else
        Log::error("no text table " + path);
    // Every text of the game would show blank.
    if (textLanguage.empty()) Log::error("the text table " + path + " holds no texts");
}

// Turns "key|text" lines into a table: "play|Play^now|note" gives the key "play" with "Play" and
// "now" on two lines, and drops what follows the second bar. The table owns copies, so content may
// go away afterwards.
std::unordered_map<std::string, std::string> LocalizationManager::parse(std::string_view content,
                                                                        std::string_view source) {
    std::unordered_map<std::string, std::string> table;
    std::size_t pos = 0;
    // pos may equal the size, which gives an empty last line. After that line pos is size + 1 and
    // the loop ends.
    while (pos <= content.size()) {
        std::size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        // Skips blank lines, and also the empty piece between the "\r" and "\n" of a Windows line
        // end.
        if (line.empty()) continue;
        std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            Log::error(std::string(source) +
                       ": a line without '|': " + std::string(line.substr(0, JsonText::QUOTE_LENGTH)));
            continue;
        }
        std::string_view text = line.substr(bar + 1);
        text = text.substr(0, text.find('|'));
        std::string value(text);
        for (auto& c : value)
            if (c == '^') c = '\n';
        // emplace does not overwrite, so the first text of a repeated key is kept and the later
        // one only logged.
        if (!table.emplace(std::string(line.substr(0, bar)), std::move(value)).second)
            Log::error(std::string(source) + ": repeated key " +
                       std::string(line.substr(0, std::min(bar, JsonText::QUOTE_LENGTH))));
    }
    return table;
}

// Puts value in place of each "{0}" and turns doubled braces into single ones: "Level {0}" with
// "7" gives "Level 7", and "{{0}}" gives "{0}". The inserted value is not scanned again, and other
// placeholders such as "{1}" stay as they are.
std::string LocalizationManager::format(std::string_view text, std::string_view value) {
    std::string out;
    out.reserve(text.size() + value.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        // Tested before "{0}", so an escaped brace never starts a placeholder. One brace is
        // written and i++ passes the second.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            out += text[i++];
        } else if (rest.starts_with("{0}")) {
            out += value;
            // Together with the loop's own step this passes the three characters of "{0}".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
