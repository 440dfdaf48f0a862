/*
 * Hands each callback to the panel or camera that will run it when its animation ends, or runs it
 * inside the call when that piece is absent, before the caller's next line. Text filling stands
 * apart and touches no scene object.
 */
#include "game/home/HomeControllerSteps.h"

namespace HomeControllerSteps {

void ShowPanel(const wag::Ref<UICanvasGroup>& panel, Callback shown) {
    if (UICanvasGroup* p = panel.Get())
        p->Show(std::move(shown));
    else if (shown)
        shown();
}

void HidePanel(const wag::Ref<UICanvasGroup>& panel, Callback hidden) {
    if (UICanvasGroup* p = panel.Get())
        p->Hide(std::move(hidden));
    else if (hidden)
        hidden();
}

void MoveCamera(CameraMove move, Callback arrived, float delay) {
    if (CameraControl* camera = CameraControl::instance())
        (camera->*move)(std::move(arrived), delay);
    else if (arrived)
        arrived();
}

std::string Fill(std::string format, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted value, so a value containing its own mark cannot
        // loop forever. "{0} +{1}" with "Win" and "50" gives "Win +50".
        for (size_t at = format.find(mark); at != std::string::npos;
             at = format.find(mark, at + value.size()))
            format.replace(at, mark.size(), value);
    }
    return format;
}

} // namespace HomeControllerSteps
