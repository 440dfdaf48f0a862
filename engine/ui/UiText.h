#pragma once
// A text label: UTF-8 with optional rich-text tags (colour, bold, links), laid out at the pixel
// size it has on screen so it stays sharp at any scale. It lays out again, and uploads a new
// texture, only when the text, its style or its pixel box changed.
#include "engine/render/Text.h"
#include "engine/ui/UiGraphic.h"

#include <memory>
#include <string>

namespace wag {

class Texture;

class UiText : public UiGraphic {
public:
    UiText();
    ~UiText() override;

    std::string m_Text;
    float m_FontSize = 28; // design units
    HAlign m_HorizontalAlign = HAlign::Left;
    VAlign m_VerticalAlign = VAlign::Top;
    bool m_RichText = true;
    bool m_Bold = false;
    bool m_Wrap = true;
    float m_LineSpacing = 1;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    // The id of the rich-text link under a screen point, or empty.
    std::string LinkAt(glm::vec2 screenPx);
    // The layout as it would be drawn now (laid out on demand, also headless).
    const TextLayout& Layout();
    // Size of the text itself in design units.
    glm::vec2 PreferredSize();
    // How many times the text has been laid out (to check that unchanged labels are left alone).
    int LayoutCount() const { return m_layoutCount; }

    void AppendQuads(const UiNode& node, std::vector<UiQuad>& out) override;

private:
    struct Key {
        std::string text;
        int sizePx = 0, widthPx = 0, heightPx = 0;
        Color color;
        HAlign h = HAlign::Left;
        VAlign v = VAlign::Top;
        bool rich = true, bold = false, wrap = true;
        float lineSpacing = 1;
        bool operator==(const Key&) const = default;
    };
    Key KeyFor(const UiNode& node) const;
    const TextLayout& LayoutFor(const UiNode& node);
    // Where the laid-out image sits in the element's local frame {xMin, yMin, xMax, yMax}.
    glm::vec4 ImageRect(const UiNode& node) const;

    Key m_key;
    bool m_haveLayout = false;
    TextLayout m_layout;
    int m_layoutCount = 0;
    std::unique_ptr<Texture> m_texture;
    int m_textureLayout = -1; // the layout count the texture shows
};

} // namespace wag
