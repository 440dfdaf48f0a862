#include "apps/common/Boot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/paint/PaintTypeRegistration.h"
#include "engine/particles/ParticleTypeRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderTypeRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/UiTypes.h"
#include "game/app/GameTypes.h"

namespace wag {

void RegisterAllTypes() {
    RegisterTemplateLoader();
    RegisterRenderTypes();
    RegisterParticleTypes();
    RegisterAudioTypes();
    RegisterPaintTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterAnimationComponents();
    RegisterGameTypes();
}

void Boot(Engine& engine, const AppOptions& o) {
    Random::Seed(o.seed);
    if (!o.resources.empty()) Resources::SetRoot(o.resources);
    Store::Open(o.dataDir.empty() ? Store::DefaultFile() : o.dataDir / "store.sqlite");
    RegisterAllTypes();
    engine.SetTargetFrameRate(60);
    SceneManager::Of(engine).Load(o.scene, LoadMode::Single);
}

} // namespace wag
