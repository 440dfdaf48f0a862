/*
 * The strip's position lives in the content's anchored x alone: page p is shown when x is -p times
 * the page width. Dragging shifts that x, and letting go asks SnapTarget for a page and gives it
 * to MoveTo, which slides there and reports the arrival. m_page is the page being headed for, so
 * it changes when a move starts, not when it ends. The pages are laid out on the first jump, move
 * or drag that finds a viewport with a width.
 */
#include "game/view/tabs/HorizontalScrollSnap.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Lumo::View {

int HorizontalScrollSnap::PageCount() const {
    const wag::RectTransform* content = m_Content.Get();
    return content ? int(content->Object().GetTransform().Children().size()) : 0;
}

float HorizontalScrollSnap::PageWidth() const {
    const auto* rect = Object().GetComponent<wag::RectTransform>();
    return rect ? rect->Size().x : 0;
}

void HorizontalScrollSnap::LayOutPages() {
    wag::RectTransform* content = m_Content.Get();
    const float w = PageWidth();
    if (!content || w <= 0) return;
    // Set only past the width check, so a call made before the viewport has a size leaves the
    // layout to a later one.
    m_laidOut = true;
    // Pages side by side, each filling the viewport; the content moves under it.
    int i = 0;
    for (wag::Transform* child : content->Object().GetTransform().Children()) {
        if (auto* page = child->Object().GetComponent<wag::RectTransform>()) {
            page->m_AnchorMin = page->m_AnchorMax = page->m_Pivot = {0.5f, 0.5f};
            page->m_SizeDelta = Object().GetComponent<wag::RectTransform>()->Size();
            // With a width of 640 the pages sit at 0, 640 and 1280.
            page->m_AnchoredPosition = {float(i) * w, 0};
        }
        // A child without a rect still uses up an index, in step with PageCount, which counts it
        // too.
        ++i;
    }
}

void HorizontalScrollSnap::OnFirstRun() {
    // If code has already jumped or moved to a page, the starting page must not override it.
    if (!m_laidOut) JumpToScreen(m_StartingScreen);
}

float HorizontalScrollSnap::Position() const {
    const wag::RectTransform* content = m_Content.Get();
    const float w = PageWidth();
    // An x of -960 at width 640 is 1.5, halfway between the second and third page.
    return content && w > 0 ? -content->m_AnchoredPosition.x / w : 0;
}

void HorizontalScrollSnap::SetPosition(float pages) {
    if (wag::RectTransform* content = m_Content.Get()) content->m_AnchoredPosition.x = -pages * PageWidth();
}

void HorizontalScrollSnap::JumpToScreen(int index) {
    if (!m_laidOut) LayOutPages();
    m_move.Kill();
    // With no pages the upper bound is held at 0, since clamp needs a range that is not reversed.
    m_page = std::clamp(index, 0, std::max(0, PageCount() - 1));
    SetPosition(float(m_page));
}

void HorizontalScrollSnap::GoToScreen(int index) {
    if (!m_laidOut) LayOutPages();
    MoveTo(std::clamp(index, 0, std::max(0, PageCount() - 1)));
}

void HorizontalScrollSnap::MoveTo(int index) {
    m_move.Kill();
    m_page = index;
    const float from = Position(), to = float(index);
    auto done = [this, index] {
        if (onSelectionChangeEnd) onSelectionChangeEnd(index);
    };
    // A strip already in place has nothing to slide, but the listener is still told, before MoveTo
    // returns.
    if (m_SnapDuration <= 0 || from == to) {
        SetPosition(to);
        done();
        return;
    }
    // Real time: the pages still turn while the game is paused.
    m_move = wag::Tweens::Value(
                 from, to, m_SnapDuration, [this](float p) { SetPosition(p); }, this)
                 .SetEase(wag::Ease::OutCubic)
                 .SetRealTime()
                 .OnComplete(this, done);
}

int HorizontalScrollSnap::SnapTarget() const {
    const int last = std::max(0, PageCount() - 1);
    const float at = Position();
    int target = std::clamp(int(std::lround(at)), 0, last);
    const float swept = at - float(m_dragFrom);
    // The sweep counts only when the nearest page is still the one the drag began on. From page 1
    // with a fraction of 0.15, a release at 1.2 goes to 2, one at 1.1 goes back to 1, and one at
    // 2.6 goes to 3 as the nearest.
    if (target == m_dragFrom && std::abs(swept) >= m_SwipeFraction)
        target = std::clamp(m_dragFrom + (swept > 0 ? 1 : -1), 0, last);
    return target;
}

void HorizontalScrollSnap::OnBeginDrag(const wag::PointerEvent&) {
    if (!m_laidOut) LayOutPages();
    m_move.Kill();
    m_dragFrom = m_page;
}

void HorizontalScrollSnap::OnDrag(const wag::PointerEvent& e) {
    const auto* rect = Object().GetComponent<wag::RectTransform>();
    const float w = PageWidth();
    if (!rect || w <= 0) return;
    // Screen pixels to the viewport's units; the finger drags the content along with it.
    const float px = rect->Frame().PixelScale().x;
    const float dx = px > 0 ? e.delta.x / px : 0;
    const float last = float(std::max(0, PageCount() - 1));
    // Past either end the strip gives only half as much.
    float at = Position() - dx / w;
    // At position 0 and width 640, a pull of 64 units back gives -0.05 instead of -0.1. The clamp
    // below stops the strip half a page past either end.
    if (at < 0 || at > last) at = Position() - dx / w / 2;
    SetPosition(std::clamp(at, -0.5f, last + 0.5f));
}

void HorizontalScrollSnap::OnEndDrag(const wag::PointerEvent&) {
    MoveTo(SnapTarget());
}

} // namespace Lumo::View
