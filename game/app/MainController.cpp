#include "game/app/MainController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "game/app/Static.h"
#include "game/view/Manager.h"

using Lumo::View::Manager;

void MainController::OnCreate() {
    // Small phones get the reduced graphics tier.
    if (wag::Device::SystemMemoryMB() < 2048) GetEngine().SetQualityLevel(1);
}

void MainController::OnFirstRun() {
    StartRoutine(CoBoot());
}

wag::Routine MainController::CoBoot() {
    wag::AudioDevice::SetMasterVolume(float(wag::Store::GetInt("GAME_VOLUME", 1)));
    // The music starts here once the audio manager exists.
    Manager::SetSceneAnimationDuration(0.3f);
    Manager::SetSceneFadeOutDuration(0.3f);
    Manager::SetSceneFadeInDuration(0.7f);
    // Channels above 1 saturate: the backdrop of layered scenes is white at 35 %.
    Manager::SetShieldColor({1, 1, 1, 0.35f});
    Manager::SetLoadingSceneName("Loading");
    co_await wag::NextFrame{};
    Static::Home();
}
