#pragma once
// The rich-text tags labels accept: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>, </color>,
// <b>, </b>, <link="id">, </link>. Tags nest; anything else in angle brackets stays as text.
#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct TextRun {
    std::string text; // UTF-8, may hold '\n'
    Color color;
    bool bold = false;
    std::string link; // empty outside <link>
};

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool baseBold);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, ...); false leaves `out` alone.
bool ParseColorValue(std::string_view value, Color& out);

} // namespace wag
