#include "game/app/MainController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Device.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/app/Static.h"
#include "game/ui/AudioManager.h"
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
    // The outside-service managers live for the whole run; a second boot's copies remove themselves.
    if (auto services = wag::Templates::Load("Services")) wag::Templates::Instantiate(*services);
    wag::AudioDevice::SetMasterVolume(float(wag::Store::GetInt("GAME_VOLUME", 1)));
    // The sound manager comes before the first music and stays for the whole run.
    if (!AudioManager::instance()) AudioManager::CreateFromTemplate();
    if (AudioManager* audio = AudioManager::instance()) audio->PlayBgm("bgm", 1.0f);
    Manager::SetSceneAnimationDuration(0.3f);
    Manager::SetSceneFadeOutDuration(0.3f);
    Manager::SetSceneFadeInDuration(0.7f);
    // Channels above 1 saturate: the backdrop of layered scenes is white at 35 %.
    Manager::SetShieldColor({1, 1, 1, 0.35f});
    Manager::SetLoadingSceneName("Loading");
    co_await wag::NextFrame{};
    Static::Home();
}
