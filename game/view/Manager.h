#pragma once
// The screen stack: main scenes replace everything through a fade, layered scenes open on top with
// their own show animation and close again. Static, set up on first use in the running engine.
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "game/view/ManagerData.h"

#include <any>
#include <deque>
#include <string>
#include <vector>

namespace Lumo::View {

class Controller;
class ManagerObject;

class Manager {
public:
    static void Load(const std::string& sceneName, std::any data = {});
    static void Add(const std::string& sceneName, std::any data = {}, Callback onShown = {},
                    Callback onHidden = {});
    static void Close();

    static void SetLoadingSceneName(const std::string& name);
    static const std::string& LoadingSceneName();
    static void LoadingAnimation(bool active, std::any data = {});
    static bool IsActiveShield();
    static Controller* TopController();
    static Controller* MainController();
    static int stackCount();

    static wag::Color ShieldColor();
    static void SetShieldColor(wag::Color c);
    static float SceneFadeInDuration();
    static void SetSceneFadeInDuration(float seconds);
    static float SceneFadeOutDuration();
    static void SetSceneFadeOutDuration(float seconds);
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    static ManagerObject* Object();
    // The manager object if the stack is already set up in this engine; never sets it up.
    static ManagerObject* PeekObject();

    // Called by scene animations and the manager object.
    static void OnShown(Controller& controller);
    static void OnHidden(Controller& controller);
    static void OnFadedIn();
    static void OnFadedOut();

    static void ResetForTests();
    // Raises the observable "screen" event for a controller ("active", "shown", "back", ...).
    static void Report(Controller& c, const char* what);

private:
    struct State;
    static State& S();
    // The state, set up first if this engine has not used the stack yet.
    static State& Ready();
    static void Init();
    static void OnSceneLoaded(wag::Scene& scene, bool singleMode);
    static void ActivatePreviousController(bool active);
    static void ActivatePreviousController(Controller* controller, bool active);
    static void Unload();
    static Controller* GetController(wag::Scene& scene);
};

} // namespace Lumo::View
