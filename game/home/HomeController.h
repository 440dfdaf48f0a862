#pragma once
// The home scene's controller, for now a plain room: it logs what it is given, offers the way into
// a level and to the settings, and asks for a rating after the second completed level.
#include "game/app/SceneData.h"
#include "game/view/Controller.h"

#include <optional>

class HomeController : public Lumo::View::Controller {
public:
    static constexpr const char* HOME_SCENE_NAME = "Home";
    std::string SceneName() const override { return HOME_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;

    void OnStartButtonTap();
    void OnSettingButtonTap();
    // A rewarded video; a popup then says whether it paid.
    void OnWatchVideoButtonTap();

    // --- Demo buttons: one for each popup, until the real home screen replaces them. ---
    void OnDemoMessageButtonTap();
    void OnDemoQuestionButtonTap();
    void OnDemoConsentButtonTap();
    void OnDemoRatingButtonTap();
    // --- End of the demo buttons. ---

private:
    // True when the rating popup should follow this showing of home.
    static bool WantsRating(const HomeSceneData& data);
    std::optional<HomeSceneData> m_Data;
    // A completed level moves the player's counter on, so Play starts the next one.
    static void AdvanceLevel(const HomeSceneData& data);
};
