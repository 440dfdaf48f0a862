#pragma once
// A pet standing in the home room: it takes a happy or a sad pose and, while allowed, repeats the
// matching sound every few seconds on its own audio source.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace wag {
class AudioSource;
class StateMachine;
} // namespace wag

class BasePet : public wag::Component {
public:
    enum class State { HAPPY = 0, SAD = 1, NONE = 2 };
    static constexpr const char* HAPPY_ANIM_NAME = "Happy";
    static constexpr const char* SAD_ANIM_NAME = "Sad";
    static constexpr float HAPPY_COOLDOWN_SFX = 3;
    static constexpr float SAD_COOLDOWN_SFX = 3;

    // --- model values
    std::string m_SfxHappyName;
    std::string m_SfxSadName;
    glm::vec3 m_SadOffset{0};
    glm::vec3 m_SadOffsetRotation{0};
    wag::Ref<wag::AudioSource> m_AudioSource; // may be absent
    wag::Ref<wag::StateMachine> m_Animator;   // empty: the first one among the children
    float fieldOfView = 90;
    bool canSound = false;

    void Happy();
    void Sad();
    void HappySfx();
    void SadSfx();
    State GetState() const { return m_State; }
    float Countdown() const { return m_Countdown; }
    wag::StateMachine* Animator();

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void Pose(State state);
    void PlayClip(const std::shared_ptr<wag::AudioClip>& clip);

    State m_State = State::NONE;
    float m_Countdown = 2;
    std::shared_ptr<wag::AudioClip> m_HappyAudioClip;
    std::shared_ptr<wag::AudioClip> m_SadAudioClip;
    float m_BaseVolume = -1; // the model's volume, read at the first sound
};
