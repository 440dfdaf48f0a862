/*
 * Flattens a canvas into a list of nodes by walking its objects depth first. Visit copies the
 * parent's node, applies the object's own groups, stores the result and passes it down, so alpha,
 * flags and clip add up along the way.
 */
#include "engine/ui/UiTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace wag {
namespace {

std::optional<glm::vec4> Intersect(const std::optional<glm::vec4>& a, glm::vec4 b) {
    if (!a) return b;
    const glm::vec2 lo = glm::max(glm::vec2(*a), glm::vec2(b));
    const glm::vec2 hi = glm::min(glm::vec2(*a) + glm::vec2(a->z, a->w), glm::vec2(b) + glm::vec2(b.z, b.w));
    // Boxes are {x, y, width, height}: {0, 0, 100, 100} and {80, 80, 50, 50} give {80, 80, 20,
    // 20}. Boxes that do not meet give a zero size, not a negative one.
    return glm::vec4(lo, glm::max(hi - lo, glm::vec2(0)));
}

void Visit(SceneObject& object, const UiNode& parent, std::vector<UiNode>& out, bool root) {
    UiNode node = parent;
    node.object = &object;
    if (!root) node.frame = RectTransform::ChildFrame(parent.frame, object);
    bool masks = false;
    // One pass over the components: this runs for every element on every touch and frame.
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        // Exact type checks: these classes are final, and a cast search per component adds up.
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(CanvasGroup)) {
            auto* g = static_cast<const CanvasGroup*>(c.get());
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25.
            node.alpha *= g->m_Alpha;
            node.interactable = node.interactable && g->m_Interactable;
            node.blocksRaycasts = node.blocksRaycasts && g->m_BlocksRaycasts;
        } else if (type == typeid(Mask)) {
            masks = true;
        }
    }
    // Stored before the mask is applied, so a mask clips its descendants but not its own graphic.
    out.push_back(node);
    UiNode forChildren = node;
    if (masks) forChildren.clip = Intersect(node.clip, node.frame.ScreenRect());
    for (Transform* child : object.GetTransform().Children()) {
        SceneObject& c = child->Object();
        // Checking the object's own flag is enough, since the walk only gets here through active
        // parents.
        if (c.IsDestroyed() || !c.ActiveSelf()) continue;
        Visit(c, forChildren, out, false);
    }
}

} // namespace

void BuildUiTree(Canvas& canvas, std::vector<UiNode>& out) {
    out.clear();
    if (!canvas.IsActiveAndEnabled()) return;
    UiNode root;
    root.frame = RectTransform::FrameOf(canvas.Object());
    Visit(canvas.Object(), root, out, true);
}

bool InsideClip(const UiNode& node, glm::vec2 px) {
    if (!node.clip) return true;
    const glm::vec4& c = *node.clip;
    return px.x >= c.x && px.x <= c.x + c.z && px.y >= c.y && px.y <= c.y + c.w;
}

} // namespace wag
