/*
 * Picks out the components that count as live, enabled graphics and gives them a rectangular hit
 * test.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/ui/UiTree.h"

namespace wag {

UiGraphic* UiGraphic::Of(Component& component) {
    auto* g = dynamic_cast<UiGraphic*>(&component);
    return g && !g->IsDestroyed() && g->Enabled() ? g : nullptr;
}

bool UiGraphic::HitTest(const UiNode& node, glm::vec2 px) const {
    return node.frame.Contains(px);
}

} // namespace wag
