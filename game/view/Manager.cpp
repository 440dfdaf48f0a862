#include "game/view/Manager.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/view/Controller.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"

#include <algorithm>
#include <optional>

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
    enum class Kind { Load, Add, Close };
    struct Request {
        Kind kind = Kind::Close;
        std::shared_ptr<ManagerData> data; // Load and Add
        bool asked = false;                // its scene load was asked of the engine...
        uint64_t askedFrame = 0;           // ...in this frame
        bool arrived = false;              // its scene has loaded
        Ref<Controller> target;            // Add: the scene shown; Close: the scene hidden
    };
    std::deque<Request> queue;      // waiting for the one under way, in request order
    std::optional<Request> current; // under way
    // Layered scenes that arrived by themselves while a request was under way: the next request
    // waits for their show too.
    std::vector<Ref<Controller>> showing;
    bool serving = false;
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

namespace {
std::shared_ptr<ManagerData> NewRequest(const std::string& sceneName, std::any data = {}) {
    auto request = std::make_shared<ManagerData>();
    request->sceneName = sceneName;
    request->data = std::move(data);
    return request;
}
// A request for a scene the game does not have could never be served; saying so beats a shield
// that waits for it for ever.
bool SceneExists(const char* operation, const std::string& sceneName) {
    if (SceneManager::Exists(sceneName)) return true;
    Log::Error(std::string("Manager.") + operation + ": no scene named \"" + sceneName + "\"; nothing opens");
    return false;
}
} // namespace

void Manager::Load(const std::string& sceneName, std::any data) {
    Init();
    if (!SceneExists("Load", sceneName)) return;
    S().queue.push_back({State::Kind::Load, NewRequest(sceneName, std::move(data))});
    Serve();
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown, Callback onHidden) {
    Init();
    if (!SceneExists("Add", sceneName)) return;
    auto request = NewRequest(sceneName, std::move(data));
    request->onShown = std::move(onShown);
    request->onHidden = std::move(onHidden);
    S().queue.push_back({State::Kind::Add, std::move(request)});
    Serve();
}

void Manager::Close() {
    Init();
    S().queue.push_back({State::Kind::Close, nullptr});
    Serve();
}

bool Manager::InTransition() {
    Init();
    return Busy() || !S().queue.empty();
}

bool Manager::Busy() {
    State& s = S();
    std::erase_if(s.showing, [](const Ref<Controller>& c) { return !c; });
    return s.current || !s.showing.empty();
}

void Manager::Serve() {
    State& s = S();
    // A request can end inside its own start (a close with nothing to hide); the loop below then
    // goes on with the next one.
    if (s.serving) return;
    s.serving = true;
    while (!Busy() && !s.queue.empty()) {
        s.current = std::move(s.queue.front());
        s.queue.pop_front();
        Start();
    }
    s.serving = false;
    if (Busy()) return;
    if (ManagerObject* o = Object(); o && o->GetState() == ManagerObject::State::SHIELD_ON) o->ShieldOff();
}

void Manager::Finish() {
    S().current.reset();
    Serve();
}

void Manager::Start() {
    State& s = S();
    State::Request& r = *s.current;
    switch (r.kind) {
    case State::Kind::Load:
        s.mainSceneName = r.data->sceneName;
        if (ManagerObject* o = Object())
            o->FadeOutScene();
        else
            OnFadedOut();
        return;
    case State::Kind::Add:
        if (ManagerObject* o = Object()) o->ShieldOn();
        r.asked = true;
        r.askedFrame = Engine::Current().GetClock().frame;
        SceneManager::Current().Load(r.data->sceneName, LoadMode::Additive);
        return;
    case State::Kind::Close:
        StartClose();
        return;
    }
}

void Manager::StartClose() {
    State& s = S();
    if (s.stack.size() <= 1) {
        // The bottom scene stays, so the back key on Home or a level does nothing: closing it would
        // leave a blank screen with no scene to answer.
        Log::Message("Manager.Close: the bottom scene stays");
        Finish();
        return;
    }
    ActivatePreviousController(true);
    if (ManagerObject* o = Object()) o->ShieldOn();
    Controller* top = s.stack.back().controller.Get();
    if (!top) {
        // A scene without a controller has no animation to wait for.
        Unload(s.stack.size() - 1);
        if (Controller* below = TopController()) {
            below->OnReFocus();
            Report(*below, "refocus");
        }
        Finish();
        return;
    }
    s.current->target = Ref<Controller>(top);
    if (SceneAnimation* anim = top->Animation.Get())
        anim->StartHide();
    else
        OnHidden(*top);
}

void Manager::OnFadedOut() {
    State& s = S();
    if (!s.current || s.current->kind != State::Kind::Load) return;
    if (Controller* main = s.mainController.Get()) {
        main->OnHidden();
        Report(*main, "hidden");
    }
    State::Request& r = *s.current;
    r.asked = true;
    r.askedFrame = Engine::Current().GetClock().frame;
    SceneManager::Current().Load(r.data->sceneName, LoadMode::Single);
}

void Manager::OnFadedIn() {
    State& s = S();
    if (Controller* main = s.mainController.Get()) {
        main->OnShown();
        Report(*main, "shown");
    }
    if (s.current && s.current->kind == State::Kind::Load) Finish();
}

void Manager::CheckStalledLoad() {
    State& s = S();
    if (!s.current) {
        // A scene shown by itself may have gone before it was shown.
        if (!s.showing.empty() && !Busy()) Serve();
        return;
    }
    State::Request& r = *s.current;
    // Loads complete at the start of the next frame; one still missing after that never comes (the
    // engine has logged why).
    if (r.asked && !r.arrived && Engine::Current().GetClock().frame > r.askedFrame) {
        Log::Error("Manager: scene \"" + r.data->sceneName + "\" did not load; the screen stays as it was");
        r.arrived = true;
        if (r.kind == State::Kind::Add) return Finish();
        // The old main scene is still there: fade back into it.
        if (ManagerObject* o = Object())
            o->FadeInScene();
        else
            OnFadedIn();
        return;
    }
    // A scene shown or hidden that went away under it (a single load made outside the stack) ends
    // its request, or the shield would wait for it for ever.
    const bool waitsOnTarget = r.kind == State::Kind::Close || (r.kind == State::Kind::Add && r.arrived);
    if (waitsOnTarget && !r.target) Finish();
}

void Manager::KeyBack() {
    State& s = S();
    if (s.stack.empty()) return;
    if (Controller* top = s.stack.back().controller.Get()) {
        Report(*top, "back");
        top->OnKeyBack();
    } else {
        Close(); // a scene without a controller cannot answer the key; it is closed for it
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
    const bool overlay =
        !s.loadingSceneName.empty() &&
        (scene.Name() == s.loadingSceneName || (controller && controller->SceneName() == s.loadingSceneName));
    if (overlay) {
        if (!controller) {
            Log::Error("Manager: the loading scene \"" + scene.Name() + "\" has no Controller");
            return;
        }
        controller->SetupCanvas(98);
        s.loadingController = Ref<Controller>(controller);
        controller->GetEngine().KeepAcrossLoads(&controller->Object());
        LoadingAnimation(false, {});
        return;
    }

    State::Request* r = s.current ? &*s.current : nullptr;
    bool requested = r && r->asked && !r->arrived && r->data->sceneName == scene.Name() &&
                     (r->kind == State::Kind::Load) == singleMode;
    if (singleMode) {
        s.stack.clear();
        s.showing.clear();
        s.mainController.Reset();
        // A single load made outside the stack took the scene a show or hide was waiting on.
        if (!requested && r && (r->kind == State::Kind::Close || r->arrived)) {
            s.current.reset();
            r = nullptr;
        }
    }
    Resources::ReleaseUnused();
    const bool main = requested ? r->kind == State::Kind::Load : singleMode || s.stack.empty();
    if (!requested && !r) {
        // A scene the engine loaded by itself, while nothing else is under way: it is shown and
        // told so like a requested one, behind the shield.
        s.current = State::Request{main ? State::Kind::Load : State::Kind::Add, NewRequest(scene.Name())};
        r = &*s.current;
        r->asked = true;
        requested = true;
        if (!main)
            if (ManagerObject* o = Object()) o->ShieldOn();
    }
    std::shared_ptr<ManagerData> request = requested ? r->data : NewRequest(scene.Name());
    if (requested) r->arrived = true;
    request->scene = scene.Id();
    s.stack.push_back({Ref<Controller>(controller), request, scene.Id()});

    if (!controller) {
        Log::Error("Manager: scene \"" + scene.Name() +
                   "\" has no Controller on its root objects; the back key closes it");
        if (main)
            ShowMain(nullptr, requested);
        else if (requested)
            Finish();
        return;
    }
    if (requested) r->target = Ref<Controller>(controller);
    controller->SetData(request);
    controller->SetupCanvas(int(s.stack.size()) - 1);
    controller->CreateShield();
    controller->OnActive(request->data);
    Report(*controller, "active");
    if (main) return ShowMain(controller, requested);
    if (!controller->Animation) {
        // Every layered scene needs an animation to be shown and closed; the base one acts at once.
        auto* anim = controller->Object().AddComponent<SceneAnimation>();
        controller->Animation = Ref<SceneAnimation>(anim);
    }
    // The scene's own animation: a reference left empty in the scene would never report back.
    if (!controller->Animation->m_Controller)
        controller->Animation->m_Controller = Ref<Controller>(controller);
    controller->Animation->StartShow();
    if (!requested) s.showing.push_back(Ref<Controller>(controller));
}

void Manager::ShowMain(Controller* controller, bool tracked) {
    State& s = S();
    ManagerObject* o = Object();
    if (Camera* cam = controller ? controller->Camera() : nullptr) {
        if (o) o->ActivateBackgroundCamera(false);
        SceneObject& camObject = cam->Object();
        if (!camObject.GetComponent<CameraDestroyer>()) camObject.AddComponent<CameraDestroyer>();
    }
    s.mainController = Ref<Controller>(controller);
    // A main scene that arrived while another load is under way waits under that load's shield.
    if (!tracked) return;
    if (o)
        o->FadeInScene();
    else
        OnFadedIn();
}

void Manager::OnShown(Controller& controller) {
    State& s = S();
    auto it = std::find_if(s.stack.begin(), s.stack.end(),
                           [&](const State::Entry& e) { return e.controller.Get() == &controller; });
    if (it == s.stack.end()) return; // already gone with a load
    const std::shared_ptr<ManagerData> d = it->request;
    if (controller.FullScreen && s.stack.size() > 1) ActivatePreviousController(&controller, false);
    controller.OnShown();
    Report(controller, "shown");
    if (d && d->onShown) d->onShown();
    if (s.current && s.current->kind == State::Kind::Add && s.current->target == &controller) return Finish();
    if (std::erase_if(s.showing, [&](const Ref<Controller>& c) { return c == &controller; })) Serve();
}

void Manager::OnHidden(Controller& controller) {
    State& s = S();
    auto find = [&] {
        for (size_t i = 0; i < s.stack.size(); ++i)
            if (s.stack[i].controller.Get() == &controller) return i;
        return s.stack.size();
    };
    const bool closing =
        s.current && s.current->kind == State::Kind::Close && s.current->target == &controller;
    size_t index = find();
    if (index == 0 || index == s.stack.size()) {
        // Not on the stack any more, or the bottom scene, which stays.
        if (closing) Finish();
        return;
    }
    std::shared_ptr<ManagerData> d = s.stack[index].request;
    controller.OnHidden();
    Report(controller, "hidden");
    if (d && d->onHidden) d->onHidden();
    // By its own identity: the callbacks or a scene loaded meanwhile may have moved it.
    index = find();
    if (index > 0 && index < s.stack.size()) {
        const bool wasTop = index == s.stack.size() - 1;
        Unload(index);
        // The scenes above close up, so canvas order stays the stack place.
        for (size_t i = index; i < s.stack.size(); ++i)
            if (Controller* c = s.stack[i].controller.Get())
                if (wag::Canvas* canvas = c->Canvas()) canvas->m_SortingOrder = int(i);
        if (wasTop)
            if (Controller* top = TopController()) {
                top->OnReFocus();
                Report(*top, "refocus");
            }
    }
    if (closing) Finish();
}

void Manager::Unload(size_t index) {
    State& s = S();
    if (index >= s.stack.size()) return;
    State::Entry entry = s.stack[index];
    s.stack.erase(s.stack.begin() + std::ptrdiff_t(index));
    if (s.mainController == entry.controller.Get()) s.mainController.Reset();
    if (Scene* scene = Engine::Current().FindScene(entry.scene)) SceneManager::Current().UnloadAsync(*scene);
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

bool Manager::LoadingShown() {
    State& s = S();
    // The overlay may switch itself off after the delay it was given; then it covers nothing.
    Controller* c = s.loadingController.Get();
    if (s.loadingActive && (!c || !c->Object().ActiveSelf())) s.loadingActive = false;
    return s.loadingActive;
}

bool Manager::IsActiveShield() {
    Init();
    ManagerObject* o = S().object.Get();
    return (o && o->Active()) || LoadingShown() || InTransition();
}

} // namespace Lumo::View
