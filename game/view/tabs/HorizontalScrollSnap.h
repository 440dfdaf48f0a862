#pragma once
// A horizontal strip of pages, one viewport wide each, that follows the finger and settles on a page
// when let go: the nearest one, or the next one along when the finger swept at least a fraction of a
// page that way. "GoToScreen" moves to a page from code. When a move ends on a page, the listener
// hears which one. Sits on the viewport; the pages are the children of m_Content.
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerHandler.h"

#include <functional>

namespace wag {
class RectTransform;
}

namespace Lumo::View {

class HorizontalScrollSnap : public wag::Component, public wag::PointerHandler {
public:
    wag::Ref<wag::RectTransform> m_Content;
    int m_StartingScreen = 0;
    // A sweep of this share of a page turns to the next page even if it is not the nearer one.
    float m_SwipeFraction = 0.15f;
    float m_SnapDuration = 0.25f; // real seconds

    // Called with the page index when a move has settled on a page.
    std::function<void(int)> onSelectionChangeEnd;

    int PageCount() const;
    int CurrentPage() const { return m_page; }
    float PageWidth() const;
    // The content's offset in pages (0 at the first page, 1 at the second...).
    float Position() const;
    void GoToScreen(int index);
    // To a page at once, with no move and no report (setting up).
    void JumpToScreen(int index);
    // The page a release at the current position settles on.
    int SnapTarget() const;

    unsigned PointerKinds() const override { return wag::POINTER_DRAG; }
    void OnBeginDrag(const wag::PointerEvent& e) override;
    void OnDrag(const wag::PointerEvent& e) override;
    void OnEndDrag(const wag::PointerEvent& e) override;

protected:
    void OnFirstRun() override;

private:
    void LayOutPages();
    void SetPosition(float pages);
    void MoveTo(int index);

    int m_page = 0;
    int m_dragFrom = 0; // the page a drag started on
    bool m_laidOut = false;
    wag::TweenHandle m_move;
};

} // namespace Lumo::View
