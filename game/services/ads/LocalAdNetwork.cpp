/*
 * Plays the part of an ad service on the local machine. A full-screen ad is an entry in m_units
 * that goes from Idle through Loading and Ready to Showing and back to Idle; Load and Show drive
 * it, and the LocalAdView card reports back through Finished and Closed. Notifications go out
 * through Later, which waits on an engine routine and drops the call once m_alive has expired.
 * With no engine running Later calls at once, so state is changed before a notification is posted.
 * The banner is separate: CreateBanner records it and ShowBanner builds it.
 */
#include "game/services/ads/LocalAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/services/ads/LocalAdView.h"
#include "game/view/Banner.h"

#include <algorithm>

namespace {

// Both parameters are taken by value because the coroutine goes on after the call that started it
// has returned, when a reference could dangle. Zero or less still waits for the next frame, so fn
// does not run inside the caller.
wag::Routine CallLater(double realSeconds, std::function<void()> fn) {
    if (realSeconds > 0)
        co_await wag::WaitRealSeconds{realSeconds};
    else
        co_await wag::NextFrame{};
    fn();
}

// The two banner sizes as this network draws them: design units scaled to the screen's width.
std::optional<Lumo::Utils::Banner::AdSizes> BannerSizes() {
    const glm::vec2 screen{float(wag::Device::ScreenWidth()), float(wag::Device::ScreenHeight())};
    const float scale = wag::Canvas::ScaleFactorFor(screen, {640, 1136}, 0);
    // At a scale of 2 the tall banner is 180 pixels high and the standard one 100.
    return Lumo::Utils::Banner::AdSizes{LocalAdNetwork::BANNER_HEIGHT * scale,
                                        LocalAdNetwork::STANDARD_BANNER_HEIGHT * scale};
}

// The order follows UnitState, whose values index the array: 2 gives "ready". A state added to the
// enum needs its name at the same position here.
const char* StateName(int state) {
    static const char* names[] = {"idle", "loading", "ready", "showing"};
    return names[state];
}

} // namespace

// The seed is read from m_settings, not from the parameter, which has been moved from by then.
// This relies on m_settings being declared before m_random in the class.
LocalAdNetwork::LocalAdNetwork(AdSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.seed), m_alive(std::make_shared<bool>(true)) {
    Lumo::Utils::Banner::SetAdSizes(BannerSizes);
}

LocalAdNetwork::~LocalAdNetwork() {
    // The token goes first. Delayed calls and the card's callbacks hold only weak references to
    // it, so whatever Destroy sets off below finds it expired and does not touch this object.
    m_alive.reset();
    Lumo::Utils::Banner::SetAdSizes({});
    // An ad or banner still up belongs to this service: it goes with it.
    if (wag::Engine* e = wag::Engine::CurrentOrNull()) {
        if (wag::SceneObject* view = m_view.Get()) e->Destroy(view);
        if (wag::SceneObject* banner = m_banner.Get()) e->Destroy(banner);
    }
}

double LocalAdNetwork::NextUnit() {
    // splitmix64: small, seeded, and the same on every machine.
    uint64_t z = (m_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
    // largest result is 1 - 2^-53, so it stays below 1.
    return double(z >> 11) * 0x1.0p-53;
}

// Wraps fn so that it checks the token just before running. The wrapper must hold a weak pointer:
// a shared one would keep the token alive and the check would pass after the service is gone.
void LocalAdNetwork::Later(double realSeconds, std::function<void()> fn) {
    auto guarded = [alive = std::weak_ptr<bool>(m_alive), fn = std::move(fn)] {
        if (!alive.expired()) fn();
    };
    if (wag::Engine* e = wag::Engine::CurrentOrNull())
        e->StartRoutine(CallLater(realSeconds, std::move(guarded)), nullptr);
    else
        guarded(); // no frames to wait for (a tool run)
}

void LocalAdNetwork::InitializeSdk() {
    if (m_initializing || m_initialized) return;
    // Stays set when the service is told never to answer, so later calls return above and
    // IsInitialized stays false.
    m_initializing = true;
    // A service that never answers: the game must live with no ads at all.
    if (m_settings.failure == AdSettings::Failure::NoInit) return;
    Later(m_settings.initSeconds, [this] {
        // Both flags change before the notification, so a handler that asks IsInitialized is told
        // true.
        m_initializing = false;
        m_initialized = true;
        AdConfiguration configuration;
        configuration.consentDialogState = m_settings.region == "eu"
                                               ? AdConfiguration::ConsentDialogState::Applies
                                               : AdConfiguration::ConsentDialogState::DoesNotApply;
        // The handler is looked up when the answer is delivered, so one installed after
        // InitializeSdk was called still gets it. Calling a copy keeps the function alive even if
        // the handler replaces the notifications.
        if (auto notify = Notifications().onSdkInitialized) notify(configuration);
    });
}

// A name that is in the table with an empty value returns that empty value; the fallback is for
// absent names only.
std::string LocalAdNetwork::GetVariable(const std::string& name, const std::string& fallback) const {
    const auto it = m_settings.remote.find(name);
    return it == m_settings.remote.end() ? fallback : it->second;
}

// --- full-screen ads

void LocalAdNetwork::Load(const std::string& adUnitId, AdFormat format) {
    Unit& unit = m_units[adUnitId];
    // A request for a unit that is loading, ready or showing is dropped without a notification. A
    // unit seen for the first time was just added as Idle and passes.
    if (unit.state != UnitState::Idle) return;
    unit.format = format;
    unit.state = UnitState::Loading;
    // Both draws now, so the outcome does not hang on what else happened meanwhile.
    const double delay =
        m_settings.loadSecondsMin + NextUnit() * (m_settings.loadSecondsMax - m_settings.loadSecondsMin);
    // With a fill of 0.3 a draw of 0.25 finds an ad and one of 0.3 does not. A fill of 1 always
    // succeeds because the draw stays below 1, and a fill of 0 never does.
    const bool filled = NextUnit() < m_settings.fill;
    Later(delay, [this, adUnitId, filled] {
        Unit& u = m_units[adUnitId];
        if (u.state != UnitState::Loading) return;
        const AdNotifications& n = Notifications();
        if (filled) {
            // Set before the handler runs, so that it can see the ad as ready and show it straight
            // away.
            u.state = UnitState::Ready;
            const AdInfo info = InfoOf(adUnitId);
            if (auto notify = u.format == AdFormat::Rewarded ? n.onRewardedLoaded : n.onInterstitialLoaded)
                notify(adUnitId, info);
        } else {
            // Back to Idle before the handler runs, so that it may call Load again; Loading would
            // make that request a no-op.
            u.state = UnitState::Idle;
            const AdError error{NO_FILL, "no fill"};
            if (auto notify =
                    u.format == AdFormat::Rewarded ? n.onRewardedLoadFailed : n.onInterstitialLoadFailed)
                notify(adUnitId, error);
        }
    });
}

// The format must match as well: a unit loaded as an interstitial is not ready as a rewarded ad.
// The lookup uses find, so asking about an unknown unit does not add it.
bool LocalAdNetwork::Ready(const std::string& adUnitId, AdFormat format) const {
    const auto it = m_units.find(adUnitId);
    return it != m_units.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

std::optional<AdInfo> LocalAdNetwork::GetAdInfo(const std::string& adUnitId) const {
    const auto it = m_units.find(adUnitId);
    if (it == m_units.end() ||
        (it->second.state != UnitState::Ready && it->second.state != UnitState::Showing))
        return std::nullopt;
    return InfoOf(adUnitId);
}

// The format comes from the caller, since the unit may never have been loaded or may hold the
// other format.
void LocalAdNetwork::DisplayFailed(const std::string& adUnitId, AdFormat format, int code,
                                   const std::string& message) {
    Later(0, [this, adUnitId, format, code, message] {
        const AdNotifications& n = Notifications();
        if (auto notify =
                format == AdFormat::Rewarded ? n.onRewardedDisplayFailed : n.onInterstitialDisplayFailed)
            notify(adUnitId, AdError{code, message}, InfoOf(adUnitId));
    });
}

void LocalAdNetwork::Show(const std::string& adUnitId, AdFormat format) {
    if (!Ready(adUnitId, format)) {
        DisplayFailed(adUnitId, format, NOT_READY, "no ad is loaded");
        return;
    }
    Unit& unit = m_units[adUnitId];
    // From here a failure leaves the unit Idle, so the next show needs a new Load.
    unit.state = UnitState::Idle; // the ad is used up, shown or not
    if (m_settings.failure == AdSettings::Failure::Display) {
        DisplayFailed(adUnitId, format, DISPLAY_FAILED, "the ad could not be shown");
        return;
    }
    auto card = wag::Templates::Load(FULLSCREEN_TEMPLATE);
    wag::SceneObject* root = card ? wag::Templates::Instantiate(*card) : nullptr;
    LocalAdView* view = root ? root->GetComponent<LocalAdView>() : nullptr;
    if (!view) {
        if (root) {
            wag::Log::Error(std::string(FULLSCREEN_TEMPLATE) +
                            ": the ad card needs a LocalAdView on its root");
            wag::Engine::Current().Destroy(root);
        }
        DisplayFailed(adUnitId, format, DISPLAY_FAILED, "the ad card cannot be made");
        return;
    }
    // Above every screen, and through a change of the main scene beneath it.
    wag::Engine::Current().KeepAcrossLoads(root);
    // State and m_view are set before Begin, because Begin refreshes the card at once and a
    // countdown of 0 seconds calls onFinished from inside it.
    unit.state = UnitState::Showing;
    m_view = root;
    LocalAdView::Run run;
    run.format = format;
    if (format == AdFormat::Rewarded) {
        run.seconds = m_settings.rewardedSeconds;
        // The skip time is capped by the countdown: 40 seconds of skip on a 30 second video gives
        // 30.
        run.closableAfter = std::min(m_settings.rewardedSkipSeconds, m_settings.rewardedSeconds);
    } else {
        run.seconds = run.closableAfter = m_settings.interstitialSeconds;
    }
    // The card is owned by the engine and can outlive this service, so its callbacks test the
    // token before using this.
    const std::weak_ptr<bool> alive = m_alive;
    run.onFinished = [this, alive, adUnitId] {
        if (!alive.expired()) Finished(adUnitId);
    };
    run.onClosed = [this, alive, adUnitId](bool watched) {
        if (!alive.expired()) Closed(adUnitId, watched);
    };
    // The card was destroyed without being closed. The unit becomes loadable again, but no hidden
    // notification is sent.
    run.onGone = [this, alive, adUnitId] {
        if (!alive.expired()) m_units[adUnitId].state = UnitState::Idle;
    };
    view->Begin(std::move(run));
    Later(0, [this, adUnitId, format] {
        const AdNotifications& n = Notifications();
        if (auto notify = format == AdFormat::Rewarded ? n.onRewardedDisplayed : n.onInterstitialDisplayed)
            notify(adUnitId, InfoOf(adUnitId));
    });
}

// Pays at the end of the countdown, while the card is still up, so the reward normally comes
// before the hidden notification. Under LateReward the payment is left to Closed.
void LocalAdNetwork::Finished(const std::string& adUnitId) {
    const Unit& unit = m_units[adUnitId];
    if (unit.format != AdFormat::Rewarded || m_settings.failure == AdSettings::Failure::LateReward) return;
    Later(0, [this, adUnitId] {
        if (auto notify = Notifications().onRewardedReceivedReward)
            notify(adUnitId, AdReward{REWARD_LABEL, 1}, InfoOf(adUnitId));
    });
}

void LocalAdNetwork::Closed(const std::string& adUnitId, bool watched) {
    Unit& unit = m_units[adUnitId];
    const AdFormat format = unit.format;
    // The unit is free and the card forgotten before the hidden notification, so its handler can
    // load the next ad.
    unit.state = UnitState::Idle;
    m_view.Reset();
    Later(0, [this, adUnitId, format] {
        const AdNotifications& n = Notifications();
        if (auto notify = format == AdFormat::Rewarded ? n.onRewardedHidden : n.onInterstitialHidden)
            notify(adUnitId, InfoOf(adUnitId));
    });
    // The delay counts from the close, and a video left before its countdown ended pays nothing.
    if (format == AdFormat::Rewarded && watched && m_settings.failure == AdSettings::Failure::LateReward)
        Later(m_settings.lateRewardSeconds, [this, adUnitId] {
            if (auto notify = Notifications().onRewardedReceivedReward)
                notify(adUnitId, AdReward{REWARD_LABEL, 1}, InfoOf(adUnitId));
        });
}

LocalAdView* LocalAdNetwork::View() const {
    wag::SceneObject* root = m_view.Get();
    return root ? root->GetComponent<LocalAdView>() : nullptr;
}

// --- banner

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    m_bannerUnit = adUnitId;
    m_bannerPosition = position;
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) {
    if (adUnitId != m_bannerUnit) return;
    // Remembered even when no strip exists, since ShowBanner applies it to the one it makes. The
    // bytes are red, green, blue, alpha from the top: 0x000000FF is opaque black.
    m_bannerColor = rgba;
    if (wag::SceneObject* banner = m_banner.Get())
        if (auto* strip = banner->GetComponentInChildren<wag::UiImage>(true))
            strip->m_Color = wag::Color{float((rgba >> 24) & 0xFF) / 255, float((rgba >> 16) & 0xFF) / 255,
                                        float((rgba >> 8) & 0xFF) / 255, float(rgba & 0xFF) / 255};
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    // m_bannerUnit is empty until CreateBanner, so without the first test an empty id would match
    // it.
    if (adUnitId.empty() || adUnitId != m_bannerUnit) return;
    if (wag::SceneObject* banner = m_banner.Get()) {
        banner->SetActive(true);
        return;
    }
    auto strip = wag::Templates::Load(BANNER_TEMPLATE);
    wag::SceneObject* root = strip ? wag::Templates::Instantiate(*strip) : nullptr;
    if (!root) return; // the loader named the file
    wag::Engine::Current().KeepAcrossLoads(root);
    m_banner = root;
    if (auto* image = root->GetComponentInChildren<wag::UiImage>(true))
        if (auto* rect = image->GetComponent<wag::RectTransform>()) {
            // As tall as the screen answers for a banner (the tall one, or the fixed one on a
            // screen it would crowd).
            if (auto* canvas = root->GetComponentInChildren<wag::Canvas>(true))
                rect->m_SizeDelta.y = Lumo::Utils::Banner::GetBannerHeight() / canvas->ScaleFactor();
            // Moves the strip's anchors and pivot to the top edge; the horizontal layout stays as
            // the template has it.
            if (m_bannerPosition == BannerPosition::TopCenter)
                rect->m_AnchorMin.y = rect->m_AnchorMax.y = rect->m_Pivot.y = 1;
        }
    SetBannerBackgroundColor(adUnitId, m_bannerColor);
}

// Only deactivates the strip, so the next ShowBanner turns the same object on again.
void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (adUnitId != m_bannerUnit) return;
    if (wag::SceneObject* banner = m_banner.Get()) banner->SetActive(false);
}

wag::SceneObject* LocalAdNetwork::Banner() const {
    return m_banner.Get();
}

float LocalAdNetwork::BannerHeightPx() const {
    return Lumo::Utils::Banner::GetBannerHeight();
}

void LocalAdNetwork::ShowMediationDebugger() {
    std::string text = "Ad units of " + std::string(NETWORK_NAME) + " (fill " +
                       std::to_string(m_settings.fill) + ", failure " +
                       AdSettings::FailureName(m_settings.failure) + "):";
    for (const auto& [id, unit] : m_units)
        text += " " + id + " " + AdFormatName(unit.format) + " " + StateName(int(unit.state)) + ";";
    if (!m_bannerUnit.empty())
        text += " " + m_bannerUnit + " banner " + (m_banner ? "made" : "not made") + ";";
    wag::Log::Message(text);
}
