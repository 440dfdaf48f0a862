#pragma once
// The message popup: an OK message or a Yes/No question. The answer's callback runs after the hide
// animation, when the screen below has its input back, so it may open the next screen at once.
#include "engine/ui/UiText.h"
#include "game/ui/PopupData.h"
#include "game/view/Controller.h"

#include <optional>

class PopupController : public Lumo::View::Controller {
public:
    static constexpr const char* POPUP_SCENE_NAME = "Popup";
    std::string SceneName() const override { return POPUP_SCENE_NAME; }

    wag::Ref<wag::UiText> m_Title;
    wag::Ref<wag::UiText> m_Text;
    wag::Ref<wag::SceneObject> m_OkButton;
    wag::Ref<wag::SceneObject> m_YesButton;
    wag::Ref<wag::SceneObject> m_NoButton;
    std::optional<PopupData> m_PopupData;
    bool m_OkTapped = false;

    void OnActive(const std::any& data) override;
    void OnHidden() override;
    // The back key answers the question with "no".
    void OnKeyBack() override { CancelButtonTap(); }

    virtual void OkButtonTap();
    virtual void CancelButtonTap();

private:
    void CloseWith(bool ok);
    bool m_Closing = false; // a second tap while hiding would close the screen below too
};
