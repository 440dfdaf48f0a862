/*
 * Keeps a chosen option index and its caption in step, and builds the pop-up list from scratch at
 * each opening. Show puts a full-size blocker and a list of buttons under the topmost canvas; a
 * tap on an item goes through Select, which closes the list and then sets the value. The two refs
 * m_list and m_blocker are the whole open state, and Hide clears both.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>

namespace wag {

const std::string& Dropdown::SelectedText() const {
    static const std::string none;
    return m_Value >= 0 && size_t(m_Value) < m_Options.size() ? m_Options[size_t(m_Value)] : none;
}

void Dropdown::RefreshCaption() {
    if (auto* caption = m_CaptionText.Get()) caption->SetText(SelectedText());
}

void Dropdown::SetValueWithoutNotify(int value) {
    // Clamps to the last option: 5 with three options becomes 2. With no options the index rests
    // at 0 and SelectedText gives the empty string.
    m_Value = m_Options.empty() ? 0 : std::clamp(value, 0, int(m_Options.size()) - 1);
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    // The comparison comes after clamping, so asking for 9 while the last option is already
    // selected runs no handlers.
    const int old = m_Value;
    SetValueWithoutNotify(value);
    if (m_Value == old) return;
    // A bound action may destroy the drop-down, so no member is read after it until the ref is
    // checked. The handlers and the value are then copied, because a handler may add listeners or
    // set another value during the loop.
    Ref<Component> self(this);
    RunActions(m_OnValueChanged);
    if (!self) return;
    const auto handlers = onValueChanged;
    const int v = m_Value;
    for (const auto& h : handlers)
        if (h) h(v);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    // Clamps the old index to the new list and refreshes the caption; handlers do not run even if
    // the index changes.
    SetValueWithoutNotify(m_Value);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    IsOpen() ? Hide() : Show();
}

namespace {
SceneObject* RootCanvasObject(SceneObject& from) {
    SceneObject* root = nullptr;
    // Does not stop at the first canvas: each enabled one higher up overwrites the result, so the
    // topmost wins.
    for (SceneObject* o = &from; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = o;
    return root;
}

RectTransform* AddRect(SceneObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    return rt ? rt : o.AddComponent<RectTransform>();
}
} // namespace

void Dropdown::Show() {
    if (IsOpen() || m_Options.empty()) return;
    SceneObject* canvas = RootCanvasObject(Object());
    auto* own = GetComponent<RectTransform>();
    if (!canvas || !own) return;
    Engine& e = GetEngine();

    SceneObject* blocker = e.CreateObject("Dropdown Blocker", canvas);
    AddRect(*blocker)->Stretch();
    blocker->AddComponent<UiImage>()->SetColor(Color::Clear());
    // Listeners hold a Ref instead of a bare pointer, since the blocker and items hang under the
    // canvas and not under the drop-down.
    blocker->AddComponent<Button>()->AddListener([self = Ref<Dropdown>(this)] {
        if (self) self->Hide();
    });
    m_blocker = blocker;

    SceneObject* list = e.CreateObject("Dropdown List", canvas);
    AddRect(*list)->Stretch();
    m_list = list;

    const UiFrame frame = own->Frame();
    const glm::vec4 screen = frame.ScreenRect();
    const glm::vec2 size = frame.Size();
    const float itemHeight = m_ItemHeight > 0 ? m_ItemHeight : size.y;
    // ScreenRect is in pixels but item heights are in design units, so this factor converts the
    // stacking step.
    const float pxPerUnit = frame.PixelScale().y;
    float fontSize = m_FontSize;
    if (fontSize <= 0) fontSize = m_CaptionText ? m_CaptionText->m_FontSize : 28;
    for (size_t i = 0; i < m_Options.size(); ++i) {
        SceneObject* item = e.CreateObject("Item " + std::to_string(i) + ": " + m_Options[i], list);
        auto* rt = AddRect(*item);
        // The pivot is the item's top centre, the point placed below. With the lower edge at pixel
        // 380, itemHeight 40 and 2 pixels per unit, item 0 starts at 380 and item 1 at 460.
        rt->m_Pivot = {0.5f, 1};
        rt->m_SizeDelta = {size.x, itemHeight};
        // Stacked downward from the drop-down's lower edge.
        rt->SetScreenPosition(
            {screen.x + screen.z * 0.5f, screen.y + screen.w + float(i) * itemHeight * pxPerUnit});
        item->AddComponent<UiImage>()->SetColor(int(i) == m_Value ? m_SelectedItemColor : m_ItemColor);
        item->AddComponent<Button>()->AddListener([self = Ref<Dropdown>(this), i] {
            if (self) self->Select(int(i));
        });
        SceneObject* label = e.CreateObject("Label", item);
        auto* lrt = AddRect(*label);
        lrt->Stretch();
        lrt->SetOffsetMin({12, 0});
        auto* text = label->AddComponent<UiText>();
        text->m_Text = m_Options[i];
        text->m_FontSize = fontSize;
        text->m_Color = m_ItemTextColor;
        text->m_VerticalAlign = VAlign::Middle;
        text->m_RaycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (auto* l = m_list.Get()) GetEngine().Destroy(l);
    if (auto* b = m_blocker.Get()) GetEngine().Destroy(b);
    // Resetting the refs makes IsOpen false at once, whenever the objects themselves go. Calling
    // this on a closed list does nothing.
    m_list.Reset();
    m_blocker.Reset();
}

std::vector<SceneObject*> Dropdown::Items() const {
    std::vector<SceneObject*> out;
    if (auto* l = m_list.Get())
        for (Transform* t : l->GetTransform().Children())
            out.push_back(&t->Object());
    return out;
}

void Dropdown::Select(int index) {
    // Closes first, because the handlers run by SetValue may destroy this drop-down.
    Hide();
    SetValue(index);
}

} // namespace wag
