#pragma once
// Put on any button: a tap plays the button sound through the audio manager, when there is one.
#include "engine/core/Component.h"

class ButtonAudio : public wag::Component {
public:
    void Play();

protected:
    void OnCreate() override;
};
