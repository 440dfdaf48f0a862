#pragma once
// The game font (WenQuanYi Micro Hei: one face for Latin, Cyrillic, Japanese, Chinese and Korean)
// opened through SDL2_ttf once per pixel size and weight.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace wag {

namespace Fonts {
// Where the font was found: an explicit path, then $WAGWELL_RESOURCES/fonts, resources/fonts,
// then the system copy. Empty (with an error naming each place tried) when there is none.
const std::string& Path();
// Overrides the search (tests, mods). Closes fonts already opened.
void SetPath(const std::string& path);
// Null with an error logged when the font is missing. Owned by the cache.
TTF_Font* Get(int sizePx, bool bold);
// Closes every font (they reopen on demand).
void CloseAll();
} // namespace Fonts

} // namespace wag
