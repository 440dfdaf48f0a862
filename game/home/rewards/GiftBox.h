#pragma once
// The present that floats under a balloon beside the pet. A tap offers a rewarded video; watching it
// pops the box open and pays the gift's coins through the home screen.
#include "engine/core/Component.h"
#include "game/home/rewards/GiftBoxState.h"

#include <string>

namespace wag {
class ClipPlayer;
}

class GiftBox : public wag::Component {
public:
    wag::Ref<wag::ClipPlayer> m_Animation; // clips "Idle" and "Open"
    GiftBoxState m_State = GiftBoxState::HIDE;
    std::string m_CurrentAnim;

    void ShowGift(std::string animation);
    void OpenGift();
    void OnGetReward(bool confirm);

private:
    wag::Routine CoOpenGift();
    void SetClipSpeed(float speed);
};
