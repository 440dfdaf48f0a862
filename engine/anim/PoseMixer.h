#pragma once
// Blending of sampled clips. Each clip adds its curve values with a weight; Apply writes the
// weighted mean of each (object, property) once. Weights are relative: a lone clip at weight 0.3
// still sets the full pose. A property only some of the clips drive takes the mean of those.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"

#include <vector>

namespace wag {

class SceneObject;

class PoseMixer {
public:
    void Clear();
    // Values from the next clip follow; within one clip no lookup is needed.
    void BeginSource() { ++m_sources; }
    void Add(SceneObject& target, const AnimProperty& property, const glm::vec4& value, float weight);
    // Writes the pose; skips objects destroyed meanwhile (a hook run by "active" may destroy things).
    void Apply();
    bool Empty() const { return m_entries.empty(); }

private:
    struct Entry {
        SceneObject* target;
        const AnimProperty* property;
        glm::vec4 sum;
        float weight;
    };
    std::vector<Entry> m_entries;
    int m_sources = 0;
};

// Where each curve of one clip lands under one animated object; resolved on first use and again
// whenever a target has gone.
class ClipBinding {
public:
    void Sample(const AnimationClip& clip, double localTime, float weight, SceneObject& root,
                PoseMixer& mixer);

private:
    const AnimationClip* m_clip = nullptr;
    std::vector<Ref<SceneObject>> m_targets;
};

} // namespace wag
