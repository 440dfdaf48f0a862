/*
 * Turns controller JSON into a checked, index-based description that can be run without looking
 * names up again. Load fetches the text through a cache, FromText parses it to JSON, and Parse
 * does the real work in a fixed order: parameters, then states, then transitions, since each step
 * resolves names against the lists built before it. The first problem is reported through a
 * JsonReader, nested so that the message can say where it happened, and makes the whole result
 * null.
 */
#include "engine/anim/AnimController.h"

#include "engine/anim/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace wag {
namespace {

// Accepts a clip as a resource path or as an object written in place. Each null result is preceded
// by a Fail on the caller's reader, so callers just return. An inline clip gets a source label
// such as "hero.controller.json (state Walk)", which places its own errors.
std::shared_ptr<const AnimationClip> ReadClip(JsonReader& r, const Json& value, std::string_view source,
                                              std::string_view where) {
    if (value.is_string()) {
        const std::string path = value.get<std::string>();
        auto clip = AnimationClip::Load(path);
        if (!clip) r.Fail("clip \"" + path + "\" did not load");
        return clip;
    }
    if (value.is_object()) {
        auto clip = AnimationClip::Parse(value, std::string(source) + " (" + std::string(where) + ")");
        if (!clip) r.Fail("inline clip is malformed");
        return clip;
    }
    r.Fail("\"clip\" must be a resource path or a clip object");
    return nullptr;
}

// Matches the exact spelling, case included. `out` is left alone when the name is unknown.
bool ParseMode(std::string_view s, ConditionMode& out) {
    static const std::pair<std::string_view, ConditionMode> NAMES[] = {{"if", ConditionMode::If},
                                                                       {"ifNot", ConditionMode::IfNot},
                                                                       {"greater", ConditionMode::Greater},
                                                                       {"less", ConditionMode::Less}};
    for (const auto& [n, m] : NAMES)
        if (n == s) {
            out = m;
            return true;
        }
    return false;
}

// Bools can be tested both ways, triggers only for being set, and floats only against a threshold.
// Parse refuses any other pairing, so a loaded condition always suits its parameter.
bool ModeFits(ParamKind kind, ConditionMode mode) {
    switch (kind) {
    case ParamKind::Bool:
        return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParamKind::Trigger:
        return mode == ConditionMode::If;
    case ParamKind::Float:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}

} // namespace

// Returns a position in m_parameters, or -1. Conditions, blends and speeds store that position, so
// the list must not be reordered after they are resolved.
int AnimController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return int(i);
    return -1;
}

int AnimController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return int(i);
    return -1;
}

// Works on a fresh controller and returns it only at the very end, so a half-filled one never
// reaches the caller. In the `return x.Fail(...), nullptr` lines the comma runs the report first
// and then yields null.
std::shared_ptr<AnimController> AnimController::Parse(const Json& json, std::string_view source) {
    JsonReader r(source);
    if (!json.is_object()) return r.Fail("expected a controller object"), nullptr;
    auto ctrl = std::make_shared<AnimController>();

    if (const Json* params = r.Array(json, "parameters", false))
        for (size_t i = 0; i < params->size(); ++i) {
            const Json& p = (*params)[i];
            JsonReader pr(r, "parameter " + std::to_string(i));
            if (!p.is_object()) return pr.Fail("expected an object"), nullptr;
            AnimParameter param;
            std::string type;
            // std::nullopt in place of a default marks a field as required; the fields read with a
            // value may be left out.
            if (!pr.String(p, "name", param.name, std::nullopt) || !pr.String(p, "type", type, std::nullopt))
                return nullptr;
            // Lookups stop at the first match, so a second parameter of the same name could never
            // be reached.
            if (ctrl->FindParameter(param.name) >= 0)
                return pr.Fail("\"" + param.name + "\" is repeated"), nullptr;
            if (type == "float") {
                param.kind = ParamKind::Float;
                if (!pr.Number(p, "default", param.defaultValue, 0.0f)) return nullptr;
            } else if (type == "bool" || type == "trigger") {
                param.kind = type == "bool" ? ParamKind::Bool : ParamKind::Trigger;
                bool on = false;
                if (!pr.Bool(p, "default", on, false)) return nullptr;
                // All kinds share one float field: a JSON true becomes 1 and false becomes 0.
                param.defaultValue = on ? 1.0f : 0.0f;
            } else {
                return pr.Fail("unknown type \"" + type + "\" (bool, float or trigger)"), nullptr;
            }
            ctrl->m_parameters.push_back(std::move(param));
        }
    // A "parameters" entry that is not an array skips the block above just as an absent one does;
    // only the reader's state tells the two apart.
    if (!r.Ok()) return nullptr;

    const Json* layers = r.Array(json, "layers", true);
    if (!layers) return nullptr;
    if (layers->empty() || !(*layers)[0].is_object()) return r.Fail("needs a first layer object"), nullptr;
    const Json& layer = (*layers)[0];
    JsonReader lr(r, "layer 0");

    // Resolves an optional reference to a float parameter. An absent or empty name succeeds and
    // leaves `out` at its default of -1, meaning none. If "Speed" is the third parameter and a
    // float, `out` becomes 2; if it is a bool or unknown, the load fails.
    auto floatParam = [&](JsonReader& at, const Json& obj, std::string_view key, int& out) {
        std::string name;
        if (!at.String(obj, key, name, "")) return false;
        if (name.empty()) return true;
        out = ctrl->FindParameter(name);
        if (out < 0 || ctrl->m_parameters[size_t(out)].kind != ParamKind::Float)
            return at.Fail("\"" + name + "\" is not a float parameter"), false;
        return true;
    };

    const Json* states = lr.Array(layer, "states", true);
    if (!states) return nullptr;
    if (states->empty()) return lr.Fail("needs at least one state"), nullptr;
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        JsonReader sr(lr, "state " + std::to_string(i));
        if (!s.is_object()) return sr.Fail("expected an object"), nullptr;
        AnimStateDef state;
        if (!sr.String(s, "name", state.name, std::nullopt) || !sr.Number(s, "speed", state.speed, 1.0f) ||
            !floatParam(sr, s, "speedParameter", state.speedParameter))
            return nullptr;
        if (ctrl->FindState(state.name) >= 0) return sr.Fail("\"" + state.name + "\" is repeated"), nullptr;
        const std::string where = "state " + state.name;
        // Having neither is allowed and gives an empty state; having both is refused because
        // nothing would say which one to play.
        if (s.contains("clip") && s.contains("blend")) return sr.Fail("has both a clip and a blend"), nullptr;
        if (s.contains("clip")) {
            state.clip = ReadClip(sr, s["clip"], source, where);
            if (!state.clip) return nullptr;
        } else if (s.contains("blend")) {
            const Json& b = s["blend"];
            JsonReader br(sr, "blend");
            if (!b.is_object()) return br.Fail("expected an object"), nullptr;
            // floatParam accepts a missing key, which suits the optional speed but not a blend, so
            // the key's presence is checked here first.
            if (!b.contains("parameter")) return br.Fail("missing \"parameter\""), nullptr;
            if (!floatParam(br, b, "parameter", state.blendParameter)) return nullptr;
            const Json* children = br.Array(b, "children", true);
            if (!children) return nullptr;
            if (children->empty()) return br.Fail("needs at least one child"), nullptr;
            for (size_t c = 0; c < children->size(); ++c) {
                const Json& child = (*children)[c];
                JsonReader cr(br, "child " + std::to_string(c));
                if (!child.is_object() || !child.contains("clip"))
                    return cr.Fail("expected {threshold, clip}"), nullptr;
                BlendChild bc;
                if (!cr.Number(child, "threshold", bc.threshold, std::nullopt)) return nullptr;
                bc.clip = ReadClip(cr, child["clip"], source, where + " child " + std::to_string(c));
                if (!bc.clip) return nullptr;
                state.blend.push_back(std::move(bc));
            }
            // Keeps the rule that children are held by rising threshold, whatever the file's
            // order: 1, 0, 0.5 becomes 0, 0.5, 1. The stable sort leaves children with equal
            // thresholds in file order.
            std::stable_sort(
                state.blend.begin(), state.blend.end(),
                [](const BlendChild& a, const BlendChild& b2) { return a.threshold < b2.threshold; });
        }
        ctrl->m_states.push_back(std::move(state));
    }

    std::string defaultName;
    // Without a "defaultState" the first state in the file is used. front() is valid because an
    // empty list was refused above.
    if (!lr.String(layer, "defaultState", defaultName, ctrl->m_states.front().name)) return nullptr;
    ctrl->m_defaultState = ctrl->FindState(defaultName);
    if (ctrl->m_defaultState < 0)
        return lr.Fail("default state \"" + defaultName + "\" does not exist"), nullptr;

    // Collected apart so the "any" transitions can be put in front at the end.
    std::vector<AnimTransition> fromAny, fromStates;
    if (const Json* transitions = lr.Array(layer, "transitions", false))
        for (size_t i = 0; i < transitions->size(); ++i) {
            const Json& t = (*transitions)[i];
            JsonReader tr(lr, "transition " + std::to_string(i));
            if (!t.is_object()) return tr.Fail("expected an object"), nullptr;
            AnimTransition tx;
            std::string from, to;
            if (!tr.String(t, "from", from, std::nullopt) || !tr.String(t, "to", to, std::nullopt) ||
                !tr.Bool(t, "hasExitTime", tx.hasExitTime, false) ||
                !tr.Number(t, "exitTime", tx.exitTime, 1.0f) ||
                !tr.Number(t, "duration", tx.duration, 0.0f) || !tr.Number(t, "offset", tx.offset, 0.0f) ||
                !tr.Bool(t, "canTransitionToSelf", tx.canTransitionToSelf, false))
                return nullptr;
            // ANY is -1, the same value FindState gives for an unknown name. The check that
            // follows therefore has to look at the name as well, or a misspelt source would pass
            // as "any". A state that is itself called "any" cannot be named as a source.
            tx.from = from == "any" ? AnimTransition::ANY : ctrl->FindState(from);
            if (from != "any" && tx.from < 0) return tr.Fail("no state \"" + from + "\""), nullptr;
            tx.to = ctrl->FindState(to);
            if (tx.to < 0) return tr.Fail("no state \"" + to + "\""), nullptr;
            if (tx.duration < 0) return tr.Fail("duration is negative"), nullptr;
            if (const Json* conds = tr.Array(t, "conditions", false))
                for (size_t c = 0; c < conds->size(); ++c) {
                    const Json& cj = (*conds)[c];
                    JsonReader cr(tr, "condition " + std::to_string(c));
                    if (!cj.is_object()) return cr.Fail("expected an object"), nullptr;
                    AnimCondition cond;
                    std::string param, mode;
                    if (!cr.String(cj, "parameter", param, std::nullopt) ||
                        !cr.String(cj, "mode", mode, "if") ||
                        !cr.Number(cj, "threshold", cond.threshold, 0.0f))
                        return nullptr;
                    cond.parameter = ctrl->FindParameter(param);
                    if (cond.parameter < 0) return cr.Fail("no parameter \"" + param + "\""), nullptr;
                    if (!ParseMode(mode, cond.mode)) return cr.Fail("unknown mode \"" + mode + "\""), nullptr;
                    // An omitted mode means "if", which suits bools and triggers. A condition on a
                    // float must name "greater" or "less", or it is refused here.
                    if (!ModeFits(ctrl->m_parameters[size_t(cond.parameter)].kind, cond.mode))
                        return cr.Fail("mode \"" + mode + "\" does not suit parameter \"" + param + "\""),
                               nullptr;
                    tx.conditions.push_back(cond);
                }
            // Has to come before the next check: a "conditions" entry of the wrong type leaves the
            // list empty and would otherwise be reported as a transition without conditions.
            if (!tr.Ok()) return nullptr;
            if (tx.conditions.empty() && !tx.hasExitTime)
                return tr.Fail("has neither conditions nor an exit time: it would fire every frame"), nullptr;
            (tx.from == AnimTransition::ANY ? fromAny : fromStates).push_back(std::move(tx));
        }
    if (!r.Ok()) return nullptr;
    // File order A to B, any to C, B to A is stored as any to C, A to B, B to A. The order within
    // each group is unchanged.
    ctrl->m_transitions = std::move(fromAny);
    ctrl->m_transitions.insert(ctrl->m_transitions.end(), fromStates.begin(), fromStates.end());
    return ctrl;
}

// Text that is not valid JSON gives null without reaching Parse.
std::shared_ptr<AnimController> AnimController::FromText(std::string_view text, std::string_view source) {
    auto json = JsonText::ParseContent(text, source);
    return json ? Parse(*json, source) : nullptr;
}

// The path is given without its extension: "hero" reads "hero.controller.json", and errors use
// that full name. The static cache is shared by all callers, so treat the returned controller as
// read-only.
std::shared_ptr<AnimController> AnimController::Load(std::string_view path) {
    static AssetCache<AnimController> cache;
    return cache.Get(path, [&]() -> std::shared_ptr<AnimController> {
        auto text = Resources::LoadText(path, ASSET_EXTENSIONS);
        if (!text) return nullptr;
        return FromText(*text, std::string(path) + std::string(ASSET_EXTENSIONS));
    });
}

} // namespace wag
