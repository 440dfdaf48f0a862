#pragma once
// One canvas flattened for a frame: its active elements in drawing order (parents before children,
// earlier siblings first) with their frames, group alpha, clip boxes and touch flags. Drawing and
// touch routing both walk this list, so what is seen is what is touched.
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace wag {

class Canvas;

struct UiNode {
    SceneObject* object = nullptr;
    UiFrame frame;
    std::optional<glm::vec4> clip; // screen {x, y, width, height} from the masks above
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void BuildUiTree(Canvas& canvas, std::vector<UiNode>& out);
// True when the point lies inside the clip box (or there is none).
bool InsideClip(const UiNode& node, glm::vec2 px);

} // namespace wag
