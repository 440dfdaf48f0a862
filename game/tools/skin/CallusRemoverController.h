#pragma once
// The callus remover: rubbing it over the paw pad paints the callus's mask through the tool's
// painting sphere, and the share rubbed (read by the tool's ChannelCounter) is the progress. Dust
// flies while the share grows; once it reaches the threshold the calluses go and the smooth skin
// under them shows.
#include "game/level/TaskController.h"

#include <string_view>
#include <vector>

class ChannelCounter;
namespace wag {
class PaintableMesh;
class PaintSphereComponent;
class ParticleSystem;
} // namespace wag

class CallusRemoverController : public TaskController {
public:
    static constexpr const char* CALLUS_TAG = "Callus";
    // The big breakable callus and the parent of the smooth skin that shows once it is gone.
    static constexpr const char* BIG_CALLUS = "Dem_thit_to(breakable)";
    static constexpr const char* LOOSE_SKIN = "Dem thit tach le";
    static constexpr float BIG_SHARE = 0.587f;
    static constexpr float ONE_SHARE = 0.079f;
    static constexpr float TWO_SHARE = 0.089f;

    wag::Ref<wag::ParticleSystem> ps;
    std::vector<wag::Ref<wag::SceneObject>> m_callus;
    float m_countCallus = 0;
    float m_doneCallus = 0;
    wag::Ref<ChannelCounter> m_channelCounter;
    std::vector<wag::Ref<wag::PaintSphereComponent>> go;
    std::vector<wag::Ref<wag::PaintableMesh>> m_listDemthit;

    // The share that finishes the task for these calluses; `fallback` for any other count.
    static float Threshold(const std::vector<std::string_view>& callusNames, float fallback);

protected:
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;
    bool DoneAll() override { return m_countCallus <= m_doneCallus; }

private:
    void SetDust(bool on);
    void Finish();
    bool m_dust = false;
    bool m_started = false;
};
