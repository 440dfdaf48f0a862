#include "game/ui/ButtonAudio.h"

#include "engine/ui/Button.h"
#include "game/ui/AudioManager.h"

void ButtonAudio::OnCreate() {
    wag::Button* button = GetComponent<wag::Button>();
    if (!button) return;
    // The button may outlive this component; the handler then does nothing.
    button->AddListener([self = wag::Ref<ButtonAudio>(this)] {
        if (self) self->Play();
    });
}

void ButtonAudio::Play() {
    if (AudioManager* manager = AudioManager::instance()) manager->PlayButtonTapSfx();
}
