#pragma once
// Small steps the home screen's chain is written in: each goes on with its callback even when the
// piece it drives is missing from the scene, so a scene short of a panel or a camera still reaches
// the start panel.
#include "game/home/camera/CameraControl.h"
#include "game/ui/anim/UICanvasGroup.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace HomeControllerSteps {

using Callback = std::function<void()>;

constexpr const char* DOOR_OPEN = "Open";
constexpr const char* DOOR_CLOSE = "Close";
constexpr double DOOR_SHUT_SECONDS = 0.85; // the "Close" clip's length and a little more

void ShowPanel(const wag::Ref<UICanvasGroup>& panel, Callback shown = {});
void HidePanel(const wag::Ref<UICanvasGroup>& panel, Callback hidden = {});

using CameraMove = void (CameraControl::*)(CameraControl::Callback, float);
void MoveCamera(CameraMove move, Callback arrived = {}, float delay = 0);

// The format with "{0}", "{1}", ... replaced by the values in order.
std::string Fill(std::string format, std::initializer_list<std::string> values);

} // namespace HomeControllerSteps
