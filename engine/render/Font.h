#pragma once
// The game font (WenQuanYi Micro Hei: one face for Latin, Cyrillic, Japanese, Chinese and Korean)
// opened through SDL2_ttf once per pixel size and weight. The library itself loads with the first
// font (TtfLoader.h); without it no text is drawn and one error says so.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace wag {

namespace Fonts {
// Where the font was found: an explicit path, then $WAGWELL_RESOURCES/fonts, resources/fonts,
// then the system copy. Empty (with an error naming each place tried) when there is none.
const std::string& Path();
// Starts loading SDL2_ttf on another thread while the caller goes on (the boot path, before its
// first text); the first font takes it from there.
void Prepare();
// Overrides the search (tests, mods). Closes fonts already opened.
void SetPath(const std::string& path);
// Null with an error logged when the font or SDL2_ttf is missing. Owned by the cache.
TTF_Font* Get(int sizePx, bool bold);
// Closes every font (they reopen on demand).
void CloseAll();
} // namespace Fonts

} // namespace wag
