#pragma once
// Text laid out and rasterised to an RGBA8 image (straight alpha) for the UI to upload, with the
// rectangles of each <link> so taps can be hit-tested. UTF-8 in.
// Lines break at '\n' and by width: between words for Latin, Cyrillic and Hangul (Korean puts
// spaces between words), between characters for Chinese and Japanese, never before closing
// punctuation such as 。 or ！. A word wider than the box breaks between characters.
#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace wag {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextAlign {
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
};

struct FontParams {
    int size = 24; // pixels
    Color color = Color::White();
    bool bold = false;
    float lineSpacing = 1; // times the font's line height
};

struct TextLink {
    std::string id;
    std::vector<glm::vec4> rects; // {x, y, width, height} in image pixels from the top-left, one per line
};

struct TextLayout {
    Image image; // maxWidth (or the text's width) by boxHeight (or the text's height)
    std::vector<TextLink> links;
    int lineCount = 0;
    std::vector<std::string> lines; // the plain text of each line as laid out (spaces at wraps dropped)
    glm::ivec2 contentSize{0};      // the text itself, without the box
    bool ok = false;                // false when the font could not be opened

    // Id of the link under a point in image pixels, or empty.
    std::string LinkAt(glm::vec2 point) const;
};

// maxWidthPx <= 0: no wrapping, the image is as wide as the longest line. boxHeightPx <= 0: as tall
// as the text. Without richText, tags are shown as written.
TextLayout LayoutText(std::string_view text, const FontParams& font, int maxWidthPx = 0, TextAlign align = {},
                      bool richText = true, int boxHeightPx = 0);

} // namespace wag
