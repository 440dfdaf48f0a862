#include "game/services/ads/LocalAdView.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/ui/LocalizedTMproText.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times of 1/60 s sum to just under whole seconds.
constexpr double SLACK = 1e-6;
} // namespace

void LocalAdView::Begin(Run run) {
    m_run = std::move(run);
    m_elapsed = 0;
    m_finished = false;
    m_closed = false;
    m_shown = -1;
    // Like a real ad's own screen, the card takes the input: touches reach only its buttons (a
    // tool beneath must not pull a worm through it), and the back key closes it once it may.
    if (!m_overlay) m_overlay = GetEngine().Service<wag::InputSystem>().AddOverlay();
    Refresh();
}

bool LocalAdView::Closable() const {
    return !m_closed && (m_finished || m_elapsed + SLACK >= m_run.closableAfter);
}

void LocalAdView::OnFrame() {
    if (m_closed) return;
    m_elapsed += wag::Time::RealDelta();
    Refresh();
    if (GetEngine().Service<wag::InputSystem>().BackTakenBy(m_overlay)) OnCloseButtonTap();
}

void LocalAdView::Refresh() {
    const double left = std::max(0.0, m_run.seconds - m_elapsed);
    const int shown = int(std::ceil(left - SLACK));
    if (LocalizedTMproText* label = m_Seconds.Get(); label && shown != m_shown) {
        label->hasParam = true;
        label->param = shown;
        label->Refresh();
        label->Object().SetActive(shown > 0);
    }
    m_shown = shown;
    if (wag::SceneObject* close = m_CloseButton.Get(); close && close->ActiveSelf() != Closable())
        close->SetActive(Closable());
    if (!m_finished && left <= SLACK) {
        m_finished = true;
        if (wag::SceneObject* close = m_CloseButton.Get()) close->SetActive(true);
        if (m_run.onFinished) m_run.onFinished();
    }
}

void LocalAdView::OnCloseButtonTap() {
    if (!Closable()) return;
    m_closed = true;
    auto onClosed = std::move(m_run.onClosed);
    m_run = {};
    GetEngine().Destroy(&Object());
    if (onClosed) onClosed(m_finished);
}

void LocalAdView::OnDestroy() {
    if (m_overlay) GetEngine().Service<wag::InputSystem>().RemoveOverlay(m_overlay);
    if (!m_closed && m_run.onGone) m_run.onGone();
}

void LocalAdView::Register() {
    wag::TypeRegistry::Register<LocalAdView>("LocalAdView")
        .Field("m_Seconds", &LocalAdView::m_Seconds)
        .Field("m_CloseButton", &LocalAdView::m_CloseButton)
        .Operation("OnCloseButtonTap", &LocalAdView::OnCloseButtonTap);
}
