#pragma once
// The rating popup: five stars. Any rating marks the player as having rated; four or five stars
// also send them to the store page. The popup closes itself a second after the choice.
#include "engine/core/Asset.h"
#include "engine/resources/Template.h"
#include "game/ui/PopupAnimation.h"
#include "game/view/Controller.h"

#include <vector>

class RatingStar;

class RatingPopupController : public Lumo::View::Controller {
public:
    static constexpr const char* RATINGPOPUP_SCENE_NAME = "RatingPopup";
    static constexpr int STAR_COUNT = 5;
    // Seconds of game time between the choice and the close, so the thanks can be read.
    static constexpr float CLOSE_DELAY = 1.0f;
    // Between one star lighting up and the next.
    static constexpr float LIGHT_STAGGER = 0.08f;
    std::string SceneName() const override { return RATINGPOPUP_SCENE_NAME; }
    // Hidden from the first frame: the window grows in with its backdrop.
    void OnActive(const std::any& /*data*/) override { HideUntilShown(*this); }

    wag::Ref<wag::SceneObject> m_StarParent;
    wag::AssetRef<wag::Template> m_StarPrefab;
    float m_StarSpacing = 100; // design units between star centres
    wag::Ref<wag::SceneObject> m_Tutorial;
    wag::Ref<wag::SceneObject> m_Thanks;
    wag::Ref<wag::SceneObject> m_RateButton;
    std::vector<wag::Ref<RatingStar>> m_Stars;
    int m_TotalStar = 0;

    void OnRatingButtonTap();
    void OnStarToggleTap(int index);
    // Once a star is picked the popup is closing itself; the back key waits for it.
    void OnKeyBack() override;

protected:
    void OnFirstRun() override;

private:
    wag::Routine CoClose();
    bool m_Rated = false;
};
