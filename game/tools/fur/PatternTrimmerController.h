#pragma once
// The pattern trimmer. Its brush paints the level's pattern into the fur where it passes while the
// finger is down; its channel counter reads how much of it is trimmed. Cut fur flies while that
// grows, the guide goes at the first touch, and once the level's share is trimmed the pattern shows
// in full and the task is done.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

namespace wag {
class LineHitterComponent;
class PaintSphereComponent;
class ParticleSystem;
} // namespace wag

class ChannelCounter;
class PatternTrimmerLevel;

class PatternTrimmerController : public TaskController {
public:
    wag::Ref<wag::PaintSphereComponent> m_PaintSphere;
    wag::Ref<wag::ParticleSystem> m_eff;
    float m_furCount = 0;
    float m_furDone = 0;
    bool m_NotifyDone = true;
    wag::Ref<ChannelCounter> m_channelCounter;
    wag::Ref<PatternTrimmerLevel> m_Level;
    // The close-up of the coat the trimmer works in.
    glm::vec3 m_CameraPosition{0.269f, 1.411f, -1.67f};
    glm::vec3 m_CameraRotation{10.824f, 90, 0};
    float m_CameraFov = 90;
    // Paints along a line from the trimmer into the scene, only while the finger is down.
    wag::Ref<wag::LineHitterComponent> m_Line;

    void UseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override { return m_furCount <= m_furDone; }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;

private:
    bool m_shown = false;
};
