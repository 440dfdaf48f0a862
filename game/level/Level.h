#pragma once
// The root of a level template: the tools of the level in order of use, and what the level shows
// around them. Setup turns the LevelExtend slot list into tool templates for the tools the player
// owns.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/resources/Template.h"

#include <vector>

namespace wag {
class MeshRenderer;
class PaintSphereComponent;
} // namespace wag

class Level : public wag::Component {
public:
    int m_id = 0;
    // Tool templates, in order of use; the level controller takes each off as it brings it in.
    std::vector<wag::AssetRef<wag::Template>> m_lstTask;
    wag::Color m_PaintColor = wag::Color::White();
    wag::Ref<wag::MeshRenderer> m_PawPad;
    wag::Ref<wag::PaintSphereComponent> m_PaintSphere;
    bool SpecialLevel = false;
    bool m_GameTable = true;

    int Id() const { return m_id; }
    wag::MeshRenderer* PawPad() const;
    bool GameTable() const { return m_GameTable; }

    // Appends the templates of the LevelExtend slots (if any) to m_lstTask; a missing tool template
    // is logged and left as an empty entry.
    void Setup();

protected:
    void OnFirstRun() override;
};
