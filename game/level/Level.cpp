#include "game/level/Level.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/User.h"
#include "game/level/LevelExtend.h"

wag::MeshRenderer* Level::PawPad() const {
    return m_PawPad.Get();
}

void Level::Setup() {
    const LevelExtend* extend = GetComponent<LevelExtend>();
    if (!extend) return;
    for (const std::string& path : extend->ToolPaths(User::data())) {
        // A missing tool stays in the list as an empty entry; the level controller refuses to start
        // such a level rather than hang on it.
        if (!wag::Templates::Load(path)) {
            wag::Log::Error("Tool model not exist " +
                            path.substr(std::string_view(LevelExtend::GAME_TOOLS_PATH).size()));
            m_lstTask.emplace_back();
            continue;
        }
        m_lstTask.emplace_back(path);
    }
}

void Level::OnFirstRun() {
    m_PaintSphere = GetEngine().FindObjectOfType<wag::PaintSphereComponent>();
    if (auto* sphere = m_PaintSphere.Get()) sphere->SetColor(m_PaintColor);
}
