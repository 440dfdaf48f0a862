#pragma once
// The full-screen card of the local ad network: it advertises the game itself, counts its seconds
// down on real time (the game goes on beneath it) and offers the close button when the player may
// leave. An interstitial can be closed once its countdown ends; a rewarded video after a short skip
// time, but it pays only when the countdown has run out.
#include "engine/core/Component.h"
#include "game/services/ads/IAdService.h"

#include <functional>

class LocalizedTMproText;

class LocalAdView : public wag::Component {
public:
    wag::Ref<LocalizedTMproText> m_Seconds; // "AD_SECONDS" with the seconds left
    wag::Ref<wag::SceneObject> m_CloseButton;

    struct Run {
        AdFormat format = AdFormat::Interstitial;
        double seconds = 5;                         // the countdown
        double closableAfter = 5;                   // when the close button shows
        std::function<void()> onFinished;           // the countdown ran out
        std::function<void(bool watched)> onClosed; // the player closed it
        std::function<void()> onGone;               // destroyed without a close (the run ends)
    };
    void Begin(Run run);

    AdFormat Format() const { return m_run.format; }
    bool CountdownOver() const { return m_finished; }
    bool Closable() const;
    int SecondsShown() const { return m_shown; }

    void OnCloseButtonTap();

    static void Register();

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Refresh();

    Run m_run;
    double m_elapsed = 0;
    bool m_finished = false;
    bool m_closed = false;
    int m_overlay = 0;
    int m_shown = -1;
};
