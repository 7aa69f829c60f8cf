/*
 * Turns text into Json behind two limits, and Json back into short text for messages. The size is
 * checked first, which also bounds the nesting scan, and the parser runs last. A refusal at any of
 * the three steps is a LoadError that begins with the source.
 */
#include "platform/data/JsonText.h"

namespace {
// The deepest nesting of arrays and objects, counted without parsing (brackets inside strings are
// text). Stops counting once past `limit`.
int nesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. For [{"a": "[["}]
            // the result is 2.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The result is then limit + 1, which is enough for the caller: 64 levels pass, 65 are
            // refused.
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Json JsonText::parse(std::string_view text, const std::string& source) {
    if (text.size() > MAX_BYTES)
        throw LoadError(source + ": " + std::to_string(text.size()) + " bytes is larger than the " +
                        std::to_string(MAX_BYTES) + " a file may hold");
    if (nesting(text, MAX_DEPTH) > MAX_DEPTH)
        throw LoadError(source + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The parser's message quotes the token it stopped at, however long.
        std::string why = e.what();
        if (why.size() > 2 * QUOTE_LENGTH) why = why.substr(0, 2 * QUOTE_LENGTH) + "...";
        throw LoadError(source + ": invalid JSON: " + why);
    }
}

std::string JsonText::quote(const Json& value) {
    // Invalid UTF-8 is replaced, because dump would otherwise throw while an error message is
    // being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > QUOTE_LENGTH) text = text.substr(0, QUOTE_LENGTH) + "...";
    return text;
}
