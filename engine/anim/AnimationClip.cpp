/*
 * Turns clip JSON into an immutable clip and answers the two questions a player asks each frame:
 * where in the clip a play time falls, and which events were passed. Load reads the text, FromText
 * parses it and Parse checks it, giving up with null at the first problem. Evaluate and
 * CollectEvents do no checks of their own on key and event order; they rely on what Parse
 * enforced.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace wag {

// Matching is case-sensitive, and out is left untouched when no name fits. "default" is accepted
// here, so Parse has to turn it down itself.
bool ParseWrapMode(std::string_view name, WrapMode& out) {
    static const std::pair<std::string_view, WrapMode> NAMES[] = {{"default", WrapMode::Default},
                                                                  {"once", WrapMode::Once},
                                                                  {"loop", WrapMode::Loop},
                                                                  {"clampForever", WrapMode::ClampForever}};
    for (const auto& [n, m] : NAMES)
        if (n == name) {
            out = m;
            return true;
        }
    return false;
}

// Needs at least one key, as Parse ensures. Times outside the keys hold the first or last value.
// With y 0 at time 0 and y 2 at time 1, time 0.25 gives 0 + 2 * 0.25 = 0.5.
glm::vec4 AnimCurve::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns mean a later key and one before it both exist. Of several keys sharing a
    // time, the last becomes a, so the value jumps there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (a.step || span <= 0) return a.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

double AnimationClip::LocalTime(double playTime, WrapMode mode) const {
    const double len = m_length;
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (len <= 0) return 0;
    if (Resolve(mode) == WrapMode::Loop) {
        // fmod keeps the sign of the play time: with length 2, -0.5 stays -0.5 and then becomes
        // 1.5. Exactly 2 wraps to 0, while the clamp below keeps 2 and so shows the end pose.
        double t = std::fmod(playTime, len);
        return t < 0 ? t + len : t;
    }
    return std::clamp(playTime, 0.0, len);
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, WrapMode mode,
                                  std::vector<const AnimEvent*>& out) const {
    if (m_events.empty() || to < from) return;
    auto collect = [&](double lo, bool inclusive, double hi) {
        for (const AnimEvent& e : m_events) {
            // Stopping at the first later event relies on m_events being sorted.
            if (e.time > hi) break;
            if (e.time > lo || (inclusive && e.time == lo)) out.push_back(&e);
        }
    };
    const double len = m_length;
    if (Resolve(mode) != WrapMode::Loop || len <= 0) {
        // Once from is beyond the end, as happens under ClampForever, the range is empty and
        // nothing fires again.
        collect(from, includeFrom, std::min(to, len));
        return;
    }
    // One pass of the loop at a time; a huge step still fires each event a bounded number of times.
    constexpr double MAX_PASSES = 8;
    double first = std::floor(from / len);
    const double last = std::floor(to / len);
    // With length 1, going from 0.5 to 100.5 moves first from 0 to 92 and from to 92. The start is
    // then included because that pass is entered from its beginning.
    if (last - first > MAX_PASSES) {
        first = last - MAX_PASSES;
        from = first * len;
        includeFrom = true;
    }
    for (double k = first; k <= last; k += 1) {
        const double base = k * len;
        const bool isFirst = k == first;
        // With length 2, going from 1.5 to 4.5 gives (1.5, 2], then [0, 2], then [0, 0.5]. Later
        // passes include 0 because the play time has just wrapped onto it, so events at 0 and at
        // the very end both fire.
        collect(isFirst ? from - base : 0.0, isFirst ? includeFrom : true, k == last ? to - base : len);
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const Json& json, std::string_view source) {
    JsonReader r(source);
    // Fail returns nothing, so the comma operator reports the problem and then yields the null
    // result.
    if (!json.is_object()) return r.Fail("expected a clip object"), nullptr;
    auto clip = std::make_shared<AnimationClip>();

    std::string fallbackName(source);
    // "Anim/Worm/Idle.anim.json" becomes "Idle": the folders go first, then everything from the
    // first dot.
    if (auto slash = fallbackName.rfind('/'); slash != std::string::npos) fallbackName.erase(0, slash + 1);
    if (auto dot = fallbackName.find('.'); dot != std::string::npos) fallbackName.erase(dot);
    if (!r.String(json, "name", clip->m_name, fallbackName)) return nullptr;

    std::string wrap;
    if (!r.String(json, "wrap", wrap, "once")) return nullptr;
    // A clip's own wrap is what Default resolves to, so Default here would leave Resolve without
    // an answer.
    if (!ParseWrapMode(wrap, clip->m_wrap) || clip->m_wrap == WrapMode::Default)
        return r.Fail("unknown wrap \"" + wrap + "\" (once, loop or clampForever)"), nullptr;

    float end = 0;
    const Json* curves = r.Array(json, "curves", false);
    // Array returns null both for an absent key and for a wrong type; only the second is an error.
    if (!r.Ok()) return nullptr;
    for (size_t i = 0; curves && i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        JsonReader cr(r, "curve " + std::to_string(i));
        if (!c.is_object()) return cr.Fail("expected an object"), nullptr;
        AnimCurve curve;
        std::string property;
        bool step = false;
        if (!cr.String(c, "path", curve.path, "") || !cr.String(c, "property", property, std::nullopt) ||
            !cr.Bool(c, "step", step, false))
            return nullptr;
        curve.property = AnimProperties::Find(property);
        if (!curve.property) return cr.Fail("unknown property \"" + property + "\""), nullptr;
        if (curve.property->kind == AnimValueKind::Bool) step = true;
        const Json* keys = cr.Array(c, "keys", true);
        if (!keys) return nullptr;
        if (keys->empty()) return cr.Fail("needs at least one key"), nullptr;
        for (size_t k = 0; k < keys->size(); ++k) {
            JsonReader kr(cr, "key " + std::to_string(k));
            const Json& key = (*keys)[k];
            if (!key.is_object()) return kr.Fail("expected {\"time\", \"value\"}"), nullptr;
            AnimKey ak;
            ak.step = step;
            if (!kr.Number(key, "time", ak.time, std::nullopt) || !kr.Bool(key, "step", ak.step, step))
                return nullptr;
            if (ak.time < 0) return kr.Fail("time is negative"), nullptr;
            // Equal times pass, which allows a jump between two values.
            if (!curve.keys.empty() && ak.time < curve.keys.back().time)
                return kr.Fail("keys are out of time order"), nullptr;
            if (!key.contains("value")) return kr.Fail("missing \"value\""), nullptr;
            if (!kr.Value(key["value"], curve.property->kind, curve.property->Components(), ak.value))
                return nullptr;
            curve.keys.push_back(ak);
        }
        end = std::max(end, curve.keys.back().time);
        clip->m_curves.push_back(std::move(curve));
    }

    const Json* events = r.Array(json, "events", false);
    if (!r.Ok()) return nullptr;
    for (size_t i = 0; events && i < events->size(); ++i) {
        JsonReader er(r, "event " + std::to_string(i));
        const Json& e = (*events)[i];
        if (!e.is_object()) return er.Fail("expected {\"time\", \"operation\"}"), nullptr;
        AnimEvent ev;
        if (!er.Number(e, "time", ev.time, std::nullopt) ||
            !er.String(e, "operation", ev.operation, std::nullopt))
            return nullptr;
        if (ev.time < 0) return er.Fail("time is negative"), nullptr;
        if (ev.operation.empty()) return er.Fail("operation is empty"), nullptr;
        end = std::max(end, ev.time);
        clip->m_events.push_back(std::move(ev));
    }
    // File order decides between events at the same time, so their operations run as written.
    std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });

    // Without a "length" the clip ends at its latest key or event: keys up to 1 and an event at
    // 1.5 give 1.5. A given length may cut curves short, but not events.
    if (!r.Number(json, "length", clip->m_length, end)) return nullptr;
    if (clip->m_length < 0) return r.Fail("length is negative"), nullptr;
    for (const AnimEvent& e : clip->m_events)
        if (e.time > clip->m_length)
            return r.Fail("event \"" + e.operation + "\" is past the end of the clip"), nullptr;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, std::string_view source) {
    auto json = JsonText::ParseContent(text, source);
    return json ? Parse(*json, source) : nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    static AssetCache<AnimationClip> cache;
    return cache.Get(path, [&]() -> std::shared_ptr<AnimationClip> {
        auto text = Resources::LoadText(path, ASSET_EXTENSIONS);
        if (!text) return nullptr;
        return FromText(*text, std::string(path) + std::string(ASSET_EXTENSIONS));
    });
}

} // namespace wag
