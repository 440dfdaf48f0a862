#pragma once
// A drop-down list: a tap opens one item per option below it (over everything else on its canvas,
// with a see-through blocker that closes the list when tapped outside); tapping an item selects it,
// shows its text in the caption and runs the handlers.
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace wag {

class UiText;

class Dropdown : public Selectable {
public:
    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<UiText> m_CaptionText;
    float m_ItemHeight = 0; // design units; 0 = the drop-down's own height
    float m_FontSize = 0;   // 0 = the caption's size
    Color m_ItemColor{1, 1, 1, 1};
    Color m_SelectedItemColor{0.85f, 0.92f, 1, 1};
    Color m_ItemTextColor{0.2f, 0.2f, 0.2f, 1};
    std::vector<Action> m_OnValueChanged;
    std::vector<std::function<void(int)>> onValueChanged;

    int Value() const { return m_Value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void SetOptions(std::vector<std::string> options);
    const std::string& SelectedText() const;

    void Show();
    void Hide();
    bool IsOpen() const { return bool(m_list); }
    // The open list's item objects, in option order (empty when closed).
    std::vector<SceneObject*> Items() const;

    unsigned PointerKinds() const override { return POINTER_CLICK; }
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnCreate() override { RefreshCaption(); }
    void OnDisable() override { Hide(); }

private:
    void RefreshCaption();
    void Select(int index);

    Ref<SceneObject> m_list;
    Ref<SceneObject> m_blocker;
};

} // namespace wag
