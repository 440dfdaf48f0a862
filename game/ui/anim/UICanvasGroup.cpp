/*
 * Show and Hide both clear running alpha fades, set interactability at once and leave the rest to
 * Fade, whose completion switches a hidden panel off, emits the event and calls back.
 */
#include "game/ui/anim/UICanvasGroup.h"

#include "engine/core/Events.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

wag::CanvasGroup& UICanvasGroup::Group() {
    // Looked up on each call; a group added here is found by the next one.
    auto* group = GetComponent<wag::CanvasGroup>();
    return group ? *group : *Object().AddComponent<wag::CanvasGroup>();
}

void UICanvasGroup::Show(Callback callback) {
    StopChannel(Object(), UiChannel::ALPHA);
    Object().SetActive(true);
    Group().m_Interactable = true;
    Fade(1, true, std::move(callback));
}

void UICanvasGroup::Hide(Callback callback) {
    StopChannel(Object(), UiChannel::ALPHA);
    Group().m_Interactable = false;
    Fade(0, false, std::move(callback));
}

void UICanvasGroup::Animate() {}

void UICanvasGroup::Fade(float alpha, bool shown, Callback callback) {
    Track(UiChannel::ALPHA, wag::Tweens::Alpha(Group(), alpha, FADE_DURATION)
                                .OnComplete(this, [this, shown, callback = std::move(callback)] {
                                    // Switched off before the callback runs, so a callback that
                                    // shows the panel again is not undone.
                                    if (!shown) Object().SetActive(false);
                                    wag::Events::Emit("panel", {{"name", Object().Name()},
                                                                {"event", shown ? "shown" : "hidden"}});
                                    if (callback) callback();
                                }));
}
