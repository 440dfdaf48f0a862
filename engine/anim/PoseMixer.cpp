/*
 * Blends the values that several clips give the same property of the same object, then writes each
 * result. A frame runs as Clear, one ClipBinding::Sample per playing clip, then Apply.
 */
#include "engine/anim/PoseMixer.h"

#include "engine/core/SceneObject.h"

namespace wag {

void PoseMixer::Clear() {
    m_entries.clear();
    m_sources = 0;
}

void PoseMixer::Add(SceneObject& target, const AnimProperty& property, const glm::vec4& value, float weight) {
    // With a single source there is nothing to blend, so the search is skipped.
    if (m_sources > 1)
        for (Entry& e : m_entries)
            if (e.target == &target && e.property == &property) {
                e.sum += value * weight;
                e.weight += weight;
                return;
            }
    m_entries.push_back({&target, &property, value * weight, weight});
}

void PoseMixer::Apply() {
    for (const Entry& e : m_entries) {
        if (e.weight <= 0 || e.target->IsDestroyed()) continue;
        // Dividing by the total makes weights relative: 2 at weight 1 and 6 at weight 3 give 20 /
        // 4 = 5, and a lone clip at weight 0.5 still writes its full value.
        e.property->set(*e.target, e.sum / e.weight);
    }
}

void ClipBinding::Sample(const AnimationClip& clip, double localTime, float weight, SceneObject& root,
                         PoseMixer& mixer) {
    if (weight <= 0) return;
    const auto& curves = clip.Curves();
    // Targets are matched to curves by index, so another clip needs a fresh list.
    if (m_clip != &clip) {
        m_clip = &clip;
        m_targets.assign(curves.size(), Ref<SceneObject>());
    }
    mixer.BeginSource();
    const float t = float(localTime);
    for (size_t i = 0; i < curves.size(); ++i) {
        SceneObject* target = m_targets[i].Get();
        if (!target) {
            target = curves[i].path.empty() ? &root : root.FindChild(curves[i].path);
            if (!target) continue; // not there (yet): children may come later
            m_targets[i] = target;
        }
        mixer.Add(*target, *curves[i].property, curves[i].Evaluate(t), weight);
    }
}

} // namespace wag
