// The trimmer slot: the shaver runs over each long hair still standing (a cut hair tilts and falls:
// it has a body then; one that still stands a second after a pass is passed over again). With no
// hair to cut, the slot's other version is in hand when the coat patch shows: the pattern trimmer.
#include "apps/autoplay/Strategy.h"
#include "apps/autoplay/strategies/FurAim.h"
#include "engine/physics/Rigidbody.h"
#include "game/tools/fur/HairScripts.h"

#include <map>

namespace wag {

std::unique_ptr<Strategy> MakeTrimmer();

namespace {

class Shaver final : public Strategy {
    static constexpr double RETRY_AFTER = 1.0;
    // Where along a hair to pass: a little way out from its root.
    static constexpr float ALONG = 0.04f;

public:
    std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) override {
        if (finger.down) return Gesture().Release();
        if (!m_settle.Still(tool)) return std::nullopt;
        const auto at = fur::ToolOnScreen(view, tool);
        if (!at) return std::nullopt;
        bool standing = false;
        for (HairScripts* hair : view.GetEngine().FindObjectsOfType<HairScripts>()) {
            SceneObject& o = hair->Object();
            if (o.GetComponent<Rigidbody>()) continue; // falling
            standing = true;
            const uint64_t key = uint64_t(o.SlotIndex()) << 32 | o.SlotGeneration();
            const auto tried = m_passed.find(key);
            if (tried != m_passed.end() && view.GameTime() - tried->second < RETRY_AFTER) continue;
            const Transform& t = o.GetTransform();
            const auto goal = fur::AimFor(view, tool, t.Position() + t.Up() * ALONG);
            if (!goal) continue;
            m_passed[key] = view.GameTime();
            return Gesture().Press(*at).Glide(*goal, 0.4).Hold(0.1).Release();
        }
        if (standing || view.Find(TRIMMER_PATCH).empty()) return std::nullopt;
        if (!m_trimmer) m_trimmer = MakeTrimmer();
        return m_trimmer->Next(view, tool, finger);
    }

private:
    fur::Settle m_settle;
    static constexpr const char* TRIMMER_PATCH = "Fur Patch";
    std::unique_ptr<Strategy> m_trimmer;
    std::map<uint64_t, double> m_passed; // hair -> game time of the last pass over it
};

} // namespace

std::unique_ptr<Strategy> MakeShaver() {
    return std::make_unique<Shaver>();
}

} // namespace wag
