#pragma once
// The soap. The player rubs it over the dog: each hidden foam bubble it passes shows (and any it
// passes again puffs to a new size). The task is done once 95 % of the bubbles show, or 3 s after
// 85 % do. While a finger is down and the soap is over the dog's leg, the scrubbing loop is heard.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

namespace wag {
class AudioSource;
}

class SoapController : public TaskController {
public:
    wag::Ref<wag::AudioSource> audioSource; // the scrubbing loop, volume 0 or 1
    int countBubble = 0;
    int doneBubble = 0;
    bool isClean = false; // a finger is down
    bool autoWin = false; // 85 % shown: the finishing timer runs
    float time_ = 0;

    // The view the tool works in, as the level's other tools do.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    static constexpr const char* BUBBLE_TAG = "Bubble";
    static constexpr const char* LEG_NAME = "Chan_2_5";
    static constexpr const char* BUBBLE_SFX = "Bubble";
    static constexpr float DONE_SHARE = 0.95f;
    static constexpr float AUTO_WIN_SHARE = 0.85f;
    static constexpr float AUTO_WIN_TIME = 3.0f;
    static constexpr float PUFF_MIN = 0.7f;
    static constexpr float PUFF_MAX = 1.5f;
    static constexpr float PUFF_TIME = 0.5f;

    void UseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override {
        return countBubble > 0 && float(doneBubble) >= DONE_SHARE * float(countBubble);
    }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;
    void OnTriggerStay(wag::Component& other) override;
    void OnTriggerExit(wag::Component& other) override;

private:
    void SetScrub(bool on);
};
