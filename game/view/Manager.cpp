#include "game/view/Manager.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "game/view/Controller.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"

namespace Lumo::View {

using namespace wag;

struct Manager::State {
    uint64_t engine = 0; // id of the engine the stack was set up in
    struct Entry {
        Ref<Controller> controller; // empty for a scene without a controller
        std::shared_ptr<ManagerData> request;
        uint32_t scene = 0;
    };
    std::vector<Entry> stack;
    std::deque<std::shared_ptr<ManagerData>> queue;
    bool loadingActive = false;
    std::string mainSceneName;
    Ref<Controller> mainController;
    std::string loadingSceneName;
    Ref<Controller> loadingController;
    Color shieldColor{0.235f, 0.235f, 0.235f, 0.5f};
    float fadeIn = 1.0f, fadeOut = 0.283f, animation = 0.283f;
    Ref<ManagerObject> object;
    int listener = 0;
};

Manager::State& Manager::S() {
    static State s;
    return s;
}

Manager::State& Manager::Ready() {
    Init();
    return S();
}

void Manager::Init() {
    State& s = S();
    Engine& e = Engine::Current();
    if (s.engine == e.Id()) return;
    s = State{};
    s.engine = e.Id();
    e.SetTargetFrameRate(60);
    s.listener = SceneManager::Of(e).AddLoadedListener(
        [](Scene& scene, LoadMode mode) { OnSceneLoaded(scene, mode == LoadMode::Single); });
    auto t = Templates::Load("ManagerObject");
    if (!t) return; // the load logged why; the stack still works without a shield
    SceneObject* o = Templates::Instantiate(*t);
    o->SetName("ManagerObject");
    s.object = Ref<ManagerObject>(o->GetComponent<ManagerObject>());
    if (!s.object) Log::Error("ManagerObject: the template has no ManagerObject component");
}

void Manager::ResetForTests() {
    S() = State{};
}

ManagerObject* Manager::Object() {
    Init();
    return S().object.Get();
}

ManagerObject* Manager::PeekObject() {
    Engine* e = Engine::CurrentOrNull();
    return e && S().engine == e->Id() ? S().object.Get() : nullptr;
}

Color Manager::ShieldColor() {
    return Ready().shieldColor;
}
void Manager::SetShieldColor(Color c) {
    Ready().shieldColor = c;
}
float Manager::SceneFadeInDuration() {
    return Ready().fadeIn;
}
void Manager::SetSceneFadeInDuration(float v) {
    Ready().fadeIn = v;
}
float Manager::SceneFadeOutDuration() {
    return Ready().fadeOut;
}
void Manager::SetSceneFadeOutDuration(float v) {
    Ready().fadeOut = v;
}
float Manager::SceneAnimationDuration() {
    return Ready().animation;
}
void Manager::SetSceneAnimationDuration(float v) {
    Ready().animation = v;
}
int Manager::stackCount() {
    return int(Ready().stack.size());
}
Controller* Manager::MainController() {
    return Ready().mainController.Get();
}
const std::string& Manager::LoadingSceneName() {
    return Ready().loadingSceneName;
}

Controller* Manager::TopController() {
    Init();
    return S().stack.empty() ? nullptr : S().stack.back().controller.Get();
}

void Manager::Report(Controller& c, const char* what) {
    Events::Emit("screen", {{"scene", c.SceneName()}, {"event", what}});
}

void Manager::Load(const std::string& sceneName, std::any data) {
    Init();
    auto request = std::make_shared<ManagerData>();
    request->sceneName = sceneName;
    request->data = std::move(data);
    S().queue.push_back(std::move(request));
    S().mainSceneName = sceneName;
    if (ManagerObject* o = Object())
        o->FadeOutScene();
    else
        OnFadedOut();
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown, Callback onHidden) {
    Init();
    auto request = std::make_shared<ManagerData>();
    request->sceneName = sceneName;
    request->data = std::move(data);
    request->onShown = std::move(onShown);
    request->onHidden = std::move(onHidden);
    S().queue.push_back(std::move(request));
    if (ManagerObject* o = Object()) o->ShieldOn();
    SceneManager::Current().Load(sceneName, LoadMode::Additive);
}

void Manager::Close() {
    Init();
    State& s = S();
    if (s.stack.size() > 1) ActivatePreviousController(true);
    if (s.stack.empty()) return;
    if (ManagerObject* o = Object()) o->ShieldOn();
    Controller* top = s.stack.back().controller.Get();
    if (!top) {
        // A scene without a controller has no animation to wait for.
        Unload();
        if (ManagerObject* o = Object()) o->ShieldOff();
        return;
    }
    if (SceneAnimation* anim = top->Animation.Get()) anim->StartHide();
}

void Manager::OnFadedOut() {
    State& s = S();
    if (Controller* main = s.mainController.Get()) {
        main->OnHidden();
        Report(*main, "hidden");
    }
    SceneManager::Current().Load(s.mainSceneName, LoadMode::Single);
}

void Manager::OnFadedIn() {
    if (Controller* main = S().mainController.Get()) {
        main->OnShown();
        Report(*main, "shown");
    }
}

Controller* Manager::GetController(Scene& scene) {
    for (SceneObject* root : scene.RootObjects())
        if (Controller* c = root->GetComponent<Controller>()) return c;
    return nullptr;
}

void Manager::OnSceneLoaded(Scene& scene, bool singleMode) {
    State& s = S();
    Controller* controller = GetController(scene);
    if (!controller) {
        s.stack.push_back({Ref<Controller>(), nullptr, scene.Id()});
        return;
    }
    if (!s.loadingSceneName.empty() && controller->SceneName() == s.loadingSceneName) {
        controller->SetupCanvas(98);
        s.loadingController = Ref<Controller>(controller);
        controller->GetEngine().KeepAcrossLoads(&controller->Object());
        LoadingAnimation(false, {});
        return;
    }
    if (singleMode) s.stack.clear();
    Resources::ReleaseUnused();
    if (s.queue.empty()) {
        auto r = std::make_shared<ManagerData>();
        r->sceneName = scene.Name();
        s.queue.push_back(std::move(r));
    }
    // Requests for other scenes are dropped; the last one taken serves this scene.
    std::shared_ptr<ManagerData> request;
    while (!s.queue.empty()) {
        request = s.queue.front();
        s.queue.pop_front();
        if (request->sceneName == scene.Name()) break;
    }
    request->scene = scene.Id();
    s.stack.push_back({Ref<Controller>(controller), request, scene.Id()});
    controller->SetData(request);
    controller->SetupCanvas(int(s.stack.size()) - 1);
    controller->CreateShield();
    controller->OnActive(request->data);
    Report(*controller, "active");
    if (!controller->Animation) {
        // Every layered scene needs an animation to be shown and closed; the base one acts at once.
        auto* anim = controller->Object().AddComponent<SceneAnimation>();
        anim->m_Controller = Ref<Controller>(controller);
        controller->Animation = Ref<SceneAnimation>(anim);
    }
    if (s.stack.size() > 1) {
        controller->Animation->StartShow();
        return;
    }
    ManagerObject* o = Object();
    if (Camera* cam = controller->Camera()) {
        if (o) o->ActivateBackgroundCamera(false);
        SceneObject& camObject = cam->Object();
        if (!camObject.GetComponent<CameraDestroyer>()) camObject.AddComponent<CameraDestroyer>();
    }
    s.mainController = Ref<Controller>(controller);
    if (o) o->FadeInScene();
}

void Manager::OnShown(Controller& controller) {
    State& s = S();
    if (controller.FullScreen && s.stack.size() > 1) ActivatePreviousController(&controller, false);
    controller.OnShown();
    Report(controller, "shown");
    if (ManagerData* d = controller.Data(); d && d->onShown) d->onShown();
    if (ManagerObject* o = Object(); o && o->GetState() == ManagerObject::State::SHIELD_ON) o->ShieldOff();
}

void Manager::OnHidden(Controller& controller) {
    State& s = S();
    controller.OnHidden();
    Report(controller, "hidden");
    if (ManagerData* d = controller.Data(); d && d->onHidden) d->onHidden();
    Unload();
    if (!s.stack.empty())
        if (Controller* top = s.stack.back().controller.Get()) {
            top->OnReFocus();
            Report(*top, "refocus");
        }
    if (ManagerObject* o = Object(); o && o->GetState() == ManagerObject::State::SHIELD_ON) o->ShieldOff();
}

void Manager::Unload() {
    State& s = S();
    if (s.stack.empty()) return;
    State::Entry top = s.stack.back();
    s.stack.pop_back();
    if (s.mainController == top.controller.Get()) s.mainController.Reset();
    if (Scene* scene = Engine::Current().FindScene(top.scene)) SceneManager::Current().UnloadAsync(*scene);
}

void Manager::ActivatePreviousController(bool active) {
    if (!S().stack.empty()) ActivatePreviousController(S().stack.back().controller.Get(), active);
}

void Manager::ActivatePreviousController(Controller* controller, bool active) {
    auto& stack = S().stack;
    for (size_t i = stack.size(); i-- > 0;) {
        if (stack[i].controller.Get() != controller) continue;
        if (i > 0)
            if (Controller* below = stack[i - 1].controller.Get()) below->Object().SetActive(active);
        return;
    }
}

void Manager::SetLoadingSceneName(const std::string& name) {
    Init();
    S().loadingSceneName = name;
    SceneManager::Current().Load(name, LoadMode::Additive);
}

void Manager::LoadingAnimation(bool active, std::any data) {
    Init();
    State& s = S();
    Controller* c = s.loadingController.Get();
    if (!c) return;
    s.loadingActive = active;
    c->Object().SetActive(active);
    if (active) c->OnActive(data);
}

bool Manager::IsActiveShield() {
    Init();
    ManagerObject* o = S().object.Get();
    return (o && o->Active()) || S().loadingActive;
}

} // namespace Lumo::View
