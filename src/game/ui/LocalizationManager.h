#pragma once
// The player-facing texts of the chosen language, keyed, and the per-language pictures. The table
// of a language is the text resource "Localization/Text/<code>": one key|text line each, "^" for a
// line break. Screens that show keyed texts listen to onLanguageChanged.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Signal.h"

class Sprite;

class LocalizationManager {
public:
    // The one manager, made on first use with the stored language (or the device's).
    static LocalizationManager& Instance();

    Signal<> onLanguageChanged;
    std::unordered_map<std::string, std::string> textLanguage;
    std::string currentLan;
    // Code → display name, in the order the language button walks them.
    std::vector<std::pair<std::string, std::string>> languageName;

    LocalizationManager();

    // "" when the key is absent.
    std::string getLocalizeString(const std::string& key) const;
    // The text with every {0} replaced by the value ({{ and }} are literal braces).
    std::string getLocalizeStringFormat(const std::string& key, int value) const;
    std::string getLocalizeStringFormat(const std::string& key, const std::string& value) const;
    // The sprite "Localization/Image/<code>/<key>", or null.
    const Sprite* getLocalizeSprite(const std::string& key) const;

    const std::string& getLanguage() const { return currentLan; }
    std::string getLanguageName() const;
    // Stores the choice; a different language is loaded and announced.
    void setLanguage(const std::string& lan);
    // The next language of the table (after the last, the first).
    void changeLanguage();
    // The device's language if the game has it, else English.
    std::string getDefaultLan() const;
    void loadLanguage();

    bool hasLanguage(std::string_view code) const;
    // The table code for a device language name ("ChineseSimplified" → "Chinese"); "English" for
    // a language the game does not have.
    std::string languageForDevice(const std::string& systemLanguage) const;
    // Reads a text table (the resource format); `source` names it in error lines.
    static std::unordered_map<std::string, std::string> parse(std::string_view content,
                                                              std::string_view source);
    // Fills {0} of a table text.
    static std::string format(std::string_view text, std::string_view value);
};
