#pragma once
// Plays named clips on its object, one at a time through Play, or several at once by enabling
// their states by hand (their poses blend by weight). Clips come from m_Clip (the default) and
// m_Clips, read on first use; a clip's name is its "name" field, else its file name.
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

// One clip on one player: where it is, how fast, how much it counts.
class ClipState {
public:
    const std::string& Name() const { return m_name; }
    const AnimationClip& Clip() const { return *m_clip; }

    float speed = 1;
    float weight = 1;
    WrapMode wrap = WrapMode::Default; // Default: the player's override, else the clip's own
    bool enabled = false;              // playing
    double time = 0;                   // seconds since the start, not wrapped

    double Length() const { return m_clip->Length(); }
    // time / length; grows past 1 while a looping clip goes round.
    double NormalizedTime() const;
    void SetNormalizedTime(double normalized) { time = normalized * Length(); }
    WrapMode EffectiveWrap() const { return m_clip->Resolve(wrap); }

private:
    friend class ClipPlayer;
    std::string m_name;
    std::shared_ptr<const AnimationClip> m_clip;
    ClipBinding m_binding;
    bool m_fresh = true; // no frame played since it started: an event at the start time is due
};

class ClipPlayer final : public AnimatedComponent {
public:
    // --- scene values
    AssetRef<AnimationClip> m_Clip; // default clip
    std::vector<AssetRef<AnimationClip>> m_Clips;
    bool m_PlayAutomatically = true; // play the default clip each time the component is enabled
    WrapMode m_WrapMode = WrapMode::Default;

    // Adds a clip under its own name unless given one; the first clip becomes the default when
    // there is none. A clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});

    // Plays the default clip / the named one and stops the others. A clip that is already playing
    // goes on from where it is; a stopped one starts from 0. False (with an error) when missing.
    bool Play();
    bool Play(std::string_view name);
    void PlayDefault() { Play(); } // the "Play" operation
    // Stops and rewinds every clip / the named one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The state of a clip by name (speed, weight, wrap, normalised time); null when missing.
    ClipState* State(std::string_view name);
    ClipState* DefaultState();
    const std::vector<std::unique_ptr<ClipState>>& States();

    // Writes the pose of the playing clips at their current times, without advancing or events.
    void Sample();
    void Animate(double dt) override;

    // Operation names for template and event wiring: "Play" (default clip), "Stop", "Sample".
protected:
    void OnEnable() override;

private:
    void EnsureStates();
    ClipState* Find(std::string_view name) const;

    std::vector<std::unique_ptr<ClipState>> m_states; // stable addresses for State()
    ClipState* m_default = nullptr;
    bool m_statesBuilt = false;
    std::string m_seenDefault;
    size_t m_seenCount = 0;
    PoseMixer m_mixer;
    std::vector<const AnimEvent*> m_passed;
    std::vector<std::string> m_firing;
};

} // namespace wag
