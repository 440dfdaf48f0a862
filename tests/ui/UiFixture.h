#pragma once
// A headless engine with a 640 x 1136 screen, scripted input and small builders for UI trees.
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <memory>

namespace wag::test {

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(bool headless = true) : e({.deterministic = true, .headless = headless}) {
        // An object before the first registration: type prototypes must be released before the
        // handle registry at exit, and statics go in reverse order of first use.
        e.Destroy(e.CreateObject("First"));
        RegisterUiTypes();
        e.Service<InputSystem>().SetSource(&input);
    }

    SceneObject* MakeCanvas(int sortingOrder = 0, const char* name = "Canvas") {
        SceneObject* o = e.CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->m_SortingOrder = sortingOrder;
        return o;
    }
    // An element placed by its corners' anchors and its pivot, sized in design units.
    SceneObject* MakeElement(SceneObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        SceneObject* o = e.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->m_AnchorMin = anchorMin;
        rt->m_AnchorMax = anchorMax;
        rt->m_Pivot = pivot;
        rt->m_AnchoredPosition = position;
        rt->m_SizeDelta = size;
        return o;
    }
    // A full-parent image with a button that counts its clicks.
    Button* MakeButton(SceneObject* parent, const char* name, int* clicks, glm::vec2 centre = {0, 0},
                       glm::vec2 size = {200, 100}) {
        SceneObject* o = MakeElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        o->AddComponent<UiImage>();
        auto* b = o->AddComponent<Button>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Tap(glm::vec2 px) {
        input.Press(px);
        input.Release();
        Frames(2);
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        input.Press(from);
        for (int i = 1; i <= steps; ++i)
            input.Move(from + (to - from) * (float(i) / float(steps)));
        input.Release();
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    Screen& screen() { return e.Service<Screen>(); }
    UiEventSystem& events() { return UiEventSystem::Of(e); }

    Engine e;
    ScriptedInput input;
};

// Centre of a screen rect {x, y, w, h}.
inline glm::vec2 Centre(glm::vec4 r) {
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

} // namespace wag::test
