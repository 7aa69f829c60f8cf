/*
 * Opens the font once per pixel size on demand, and checks text coverage by decoding UTF-8 and
 * looking up each character's glyph.
 */
#include "platform/widgets/Font.h"

#include <SDL_ttf.h>

#include <map>

#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"

namespace {
struct Faces {
    std::map<int, TTF_Font*> bySize;
    bool reported = false;
    ~Faces() {
        // This runs at program exit, when the library may already be shut down; its fonts must not
        // be closed then.
        if (TTF_WasInit())
            for (auto& [size, f] : bySize) TTF_CloseFont(f);
    }
};
Faces& faces() {
    static Faces f;
    return f;
}

// Decodes one UTF-8 character at `i`, moving past it; malformed bytes read as U+FFFD.
Uint32 nextCodepoint(const std::string& s, std::size_t& i) {
    unsigned char c = s[i++];
    // The lead byte's high bits give the count of continuation bytes. For C3 A9 that is 1, the
    // mask 0x1F leaves 3, and 3 * 64 + 0x29 is U+00E9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it as a new character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

TTF_Font* Font::get(int pixelSize) {
    Faces& f = faces();
    if (auto it = f.bySize.find(pixelSize); it != f.bySize.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(PATH, pixelSize, 0);
    // A failure is not stored, so later calls try again, but only the first is logged.
    if (!font) {
        if (!f.reported) Log::error(std::string("cannot open the font ") + PATH + ": " + TTF_GetError());
        f.reported = true;
        return nullptr;
    }
    return f.bySize.emplace(pixelSize, font).first->second;
}

bool Font::covers(const std::string& utf8) {
    TTF_Font* font = get(16);
    if (!font) return false;
    for (std::size_t i = 0; i < utf8.size();) {
        Uint32 cp = nextCodepoint(utf8, i);
        if (cp == '\n' || cp == ' ') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}
