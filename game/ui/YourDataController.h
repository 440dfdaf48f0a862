#pragma once
// "Your data": what the game has recorded of the analytics and attribution events it sent, newest
// first, a page at a time, and a button that erases the record once the player confirms.
#include "engine/core/Events.h"
#include "game/view/Controller.h"

#include <string>
#include <vector>

namespace wag {
class UiText;
}

class YourDataController : public Lumo::View::Controller {
public:
    static constexpr const char* YOURDATA_SCENE_NAME = "YourData";
    static constexpr int PAGE_SIZE = 5;
    std::string SceneName() const override { return YOURDATA_SCENE_NAME; }

    wag::Ref<wag::UiText> m_List;
    wag::Ref<wag::UiText> m_Summary;
    wag::Ref<wag::SceneObject> m_OlderButton;
    wag::Ref<wag::SceneObject> m_NewerButton;
    wag::Ref<wag::SceneObject> m_EraseButton;

    void OnActive(const std::any& data) override;
    void OnReFocus() override { Refresh(); }

    void OnOlderButtonTap();
    void OnNewerButtonTap();
    // Asks first; the record goes only on "yes".
    void OnEraseButtonTap();
    void OnCloseButtonTap();

    // Reads the record again and shows the current page.
    void Refresh();
    // One event as the list shows it: its name in bold, then when and what it carried.
    static std::string Describe(const wag::Json& event);

    int Page() const { return m_Page; }

private:
    void Erase();
    void ShowPage();

    std::vector<wag::Json> m_Events; // newest first
    int m_Page = 0;
    bool m_Closing = false;
};
