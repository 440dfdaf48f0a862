#pragma once
// The screen stack: main scenes replace everything through a fade, layered scenes open on top with
// their own show animation and close again. Static, set up on first use in the running engine.
// Requests are served one at a time in the order they were made: one made while another is under
// way waits for it, with its own payload and callbacks, so none is lost or mixed up with another.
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
    // Hides and unloads the top scene. The bottom scene stays: Close (and so the back key) does
    // nothing there, since the game must always show a scene that answers input.
    static void Close();

    static void SetLoadingSceneName(const std::string& name);
    static const std::string& LoadingSceneName();
    static void LoadingAnimation(bool active, std::any data = {});
    // True while touches and the back key must not reach the scenes: the shield or the loading
    // overlay is up, or a request is under way or waiting.
    static bool IsActiveShield();
    static bool InTransition();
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
    // Each frame, from the manager object: the back key, and a requested scene that never arrived.
    static void KeyBack();
    static void CheckStalledLoad();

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
    static void Unload(size_t index);
    static Controller* GetController(wag::Scene& scene);
    static bool Busy();
    static void Serve();
    static void Start();
    static void StartClose();
    static void Finish();
    static void ShowMain(Controller* controller, bool tracked);
    static bool LoadingShown();
};

} // namespace Lumo::View
