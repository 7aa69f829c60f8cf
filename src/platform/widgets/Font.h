#pragma once
// The interface font: one face that covers every language the game ships (Debian's
// fonts-wqy-microhei), opened once per pixel size.
#include <string>

typedef struct _TTF_Font TTF_Font;

class Font {
public:
    static constexpr const char* PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The face at this pixel size; null (logged once) when the font file cannot be opened.
    static TTF_Font* get(int pixelSize);
    // Whether the face has a glyph for every character of a UTF-8 text (no empty boxes).
    static bool covers(const std::string& utf8);
};
