#include "apps/autoplay/Overlays.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace wag {

namespace Overlays {

const std::vector<OverlayAnswer>& Answers() {
    static const std::vector<OverlayAnswer> answers = {
        {"FullscreenAd", "", "Seconds"},   // its only button, once the countdown ends (early pays nothing)
        {"RatingPopup", "Star 3"},         // three stars: no store page to open
        {"AskingPopup", "YesButton"},      // the privacy question
        {"Popup", "NoButton"},             // an offer: a video would only take time
        {"Popup", "OkButton"},             // a message
        {"PrivacySetting", "AgreeButton"}, // the consent screen's first panel: agree to all
    };
    return answers;
}

bool Covered(const SceneView& view) {
    for (const OverlayAnswer& a : Answers())
        if (!view.Find(a.layer).empty()) return true;
    return false;
}

namespace {
// The first button below `root` that a tap would land on.
SceneObject* AnyButton(const SceneView& view, SceneObject& root) {
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.GetComponent<Button>() && view.Tappable(root)) return &root;
    for (Transform* child : root.GetTransform().Children())
        if (SceneObject* found = AnyButton(view, child->Object())) return found;
    return nullptr;
}
} // namespace

SceneObject* ButtonToAnswer(const SceneView& view) {
    for (const OverlayAnswer& a : Answers())
        for (SceneObject* layer : view.Find(a.layer)) {
            if (*a.until && SceneView::FindBelow(*layer, a.until)) continue;
            if (!*a.button) {
                if (SceneObject* button = AnyButton(view, *layer)) return button;
                continue;
            }
            if (SceneObject* button = SceneView::FindBelow(*layer, a.button);
                button && view.Tappable(*button))
                return button;
        }
    return nullptr;
}

} // namespace Overlays

} // namespace wag
