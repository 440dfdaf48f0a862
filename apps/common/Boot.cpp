#include "apps/common/Boot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/paint/PaintTypeRegistration.h"
#include "engine/particles/ParticleTypeRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypeRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/app/GameTypes.h"
#include "game/data/DataTables.h"
#include "game/services/ads/AdSettings.h"
#include "game/ui/Localizes.h"
#include "game/view/ScreenCutouts.h"
#include "game/view/ScreenMotion.h"

namespace wag {

namespace {

// Boot work kept out of the way of the first present: the splash reads no table. The first frame
// only settles the player's language before its scene loads (a first run stores the device's then,
// before any label asks). The second checks every data table, before the boot scene's own start-up
// and long before the home scene opens, so a bad file is still reported at start; a table something
// asks for sooner loads then, on first use.
class BootSteps : public EngineSystem {
public:
    void Plan() { m_frame = 0; }
    int FrameOrder() const override { return SystemOrder::SCENE_LOADS - 10; }
    void OnFrameStart(Engine&) override {
        if (m_frame < 0) return;
        if (m_frame++ == 0) {
            Localizes::CurrentLanguage();
            return;
        }
        m_frame = -1;
        DataTables::LoadAll();
    }

private:
    int m_frame = -1; // frames since the boot; negative when nothing is left to do
};

} // namespace

void RegisterAllTypes() {
    RegisterTemplateLoader();
    RegisterRenderTypes();
    RegisterParticleTypes();
    RegisterAudioTypes();
    RegisterPaintTypes();
    RegisterPhysicsTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
    RegisterAnimationComponents();
    RegisterGameTypes();
}

std::filesystem::path StoreFile(const AppOptions& o) {
    return o.dataDir.empty() ? Store::DefaultFile() : o.dataDir / "store.sqlite";
}

SessionFacts ApplyDeviceFacts(Engine& engine, const AppOptions& o) {
    DeviceOverrides d = Device::Overrides();
    if (o.language) d.locale = *o.language;
    if (o.memoryMB) d.memoryMB = *o.memoryMB;
    if (o.utcOffsetMinutes) d.utcOffsetMinutes = *o.utcOffsetMinutes;
    Device::SetOverrides(d);
    // A window reports its own size and density.
    Screen& screen = engine.Service<Screen>();
    if (const DeviceProfile* p = DeviceProfile::Find(o.deviceProfile)) {
        p->ApplyFacts();
        // Headless, the screen is the phone's own unless the flags name another.
        if (engine.Options().headless && p->size.x > 0 && !o.screen) screen.sizePx = p->size;
        if (engine.Options().headless && p->dpi > 0 && !o.dpi) screen.dpi = p->dpi;
    }
    if (o.screen && engine.Options().headless) screen.sizePx = *o.screen;
    if (o.dpi && engine.Options().headless) screen.dpi = *o.dpi;
    // From here the clock runs on the engine's real time, so a replay reads the same dates.
    Device::SetDate(o.date ? *Device::ParseDate(*o.date) : Device::Now());
    return SessionFacts::Current(engine, o.seed, o.scene);
}

void RaiseScreenChanged(const Screen& screen) {
    Events::Emit("device_changed",
                 {{"screen", std::to_string(screen.sizePx.x) + "x" + std::to_string(screen.sizePx.y)},
                  {"dpi", screen.dpi}});
}

SessionFacts Boot(Engine& engine, const AppOptions& o) {
    // The splash's title is the first text drawn: its library loads meanwhile on another thread.
    if (!engine.Options().headless) Fonts::Prepare();
    Random::Seed(o.seed);
    const SessionFacts facts = ApplyDeviceFacts(engine, o);
    Events::Emit("device_facts", facts.ToJson());
    if (!o.resources.empty()) Resources::SetRoot(o.resources);
    // Every table right after the first frame, so a bad one is reported at start; the game runs on
    // what loaded.
    engine.Service<BootSteps>().Plan();
    Store::Open(StoreFile(o));
    Lumo::Utils::ScreenMotion::ApplySaved();
    // Before the ad service starts; it reads its settings files on first use.
    AdSettings::SetCommandLine(
        {.region = o.adsRegion,
         .fill = o.adsFill ? std::optional<double>(*o.adsFill) : std::nullopt,
         .failure = o.adsFailure ? AdSettings::ParseFailure(*o.adsFailure) : std::nullopt,
         .remote = o.adsRemote});
    RegisterAllTypes();
    engine.SetTargetFrameRate(60);
    SceneManager::Of(engine).Load(o.scene, LoadMode::Single);
    // A window showing a phone shows its notch and gesture bar too (headless runs draw nothing).
    if (!engine.Options().headless && DeviceProfile::Find(o.deviceProfile))
        Lumo::Utils::ScreenCutouts::Show(engine);
    return facts;
}

} // namespace wag
