/*
 * Drives an icon through its two steps: the current marker follows the flag, and the picture
 * changes only when the flag is false.
 */
#include "game/level/Task.h"

#include "engine/ui/UiImage.h"
#include "game/level/GameController.h"

void Task::Setup(bool finnish) {
    _finnised = true;
    m_Img = GetComponent<wag::UiImage>();
    if (wag::SceneObject* marker = img_Current.Get()) marker->SetActive(finnish);
    if (finnish) return;
    GameController* gc = GameController::instance();
    if (wag::UiImage* img = m_Img.Get(); img && gc) img->SetSprite(gc->Done_Sprite);
}
