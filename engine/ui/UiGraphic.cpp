#include "engine/ui/UiGraphic.h"

#include "engine/ui/UiTree.h"

namespace wag {

bool UiGraphic::HitTest(const UiNode& node, glm::vec2 px) const {
    return node.frame.Contains(px);
}

} // namespace wag
