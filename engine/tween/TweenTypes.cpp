#include "engine/tween/TweenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenPlayer.h"

#include <string>

namespace wag {
namespace {

// Adds a check of the raw value in front of a field's own parsing, so bad timing fails at load
// with the file and field named, not at play.
void Require(ComponentType& type, std::string_view field, bool (*ok)(const Json&), const char* expected) {
    for (FieldInfo& f : type.fields) {
        if (f.name != field) continue;
        f.parse = [parse = std::move(f.parse), ok,
                   expected](const Json& j, FieldContext& ctx) -> std::optional<FieldApplier> {
            if (!ok(j)) return ctx.Error(std::string("expected ") + expected), std::nullopt;
            return parse(j, ctx);
        };
    }
}

std::map<std::string, int, std::less<>> EaseNames() {
    // As the ease table writes them ("outBack") and as enum names are written elsewhere ("OutBack").
    std::map<std::string, int, std::less<>> names;
    for (int i = 0; i < EASE_COUNT; ++i) {
        std::string name(EaseName(Ease(i)));
        names[name] = i;
        name[0] = char(name[0] - 'a' + 'A');
        names[name] = i;
    }
    return names;
}

// Operations belong to each registered type (actions look them up on the object's own type).
template <class T> void Controls(TypeBuilder<T>& type) {
    type.Operation("Play", &T::Play).Operation("Stop", &T::Stop).Operation("Complete", &T::Complete);
}

} // namespace

void RegisterTweenTypes() {
    EnumNames::Register(typeid(Ease), EaseNames());
    EnumNames::Register(typeid(LoopMode), {{"Restart", 0}, {"Yoyo", 1}});
    EnumNames::Register(typeid(PathKind), {{"Linear", 0}, {"CatmullRom", 1}});

    ComponentType& player = TypeRegistry::RegisterBaseType(typeid(TweenPlayer));
    TypeBuilder<TweenPlayer>(player)
        .Field("m_Duration", &TweenPlayer::m_Duration)
        .Field("m_Delay", &TweenPlayer::m_Delay)
        .Field("m_Ease", &TweenPlayer::m_Ease)
        .Field("m_Loops", &TweenPlayer::m_Loops)
        .Field("m_LoopMode", &TweenPlayer::m_LoopMode)
        .Field("m_Local", &TweenPlayer::m_Local)
        .Field("m_RealTime", &TweenPlayer::m_RealTime)
        .Field("m_PlayOnEnable", &TweenPlayer::m_PlayOnEnable)
        .Field("m_OnComplete", &TweenPlayer::m_OnComplete);
    auto seconds = [](const Json& j) { return j.is_number() && j.get<double>() >= 0.0; };
    Require(player, "m_Duration", seconds, "seconds, 0 or more");
    Require(player, "m_Delay", seconds, "seconds, 0 or more");
    Require(
        player, "m_Loops",
        [](const Json& j) { return j.is_number_integer() && (j.get<int>() >= 1 || j.get<int>() == -1); },
        "a whole number of runs, 1 or more, or -1 for endless");

    Controls(
        TypeRegistry::Register<TweenMove>("TweenMove").Base<TweenPlayer>().Field("m_End", &TweenMove::m_End));
    ComponentType& path = TypeRegistry::RegisterType(
        "TweenPath", [] { return std::make_unique<TweenPath>(); }, typeid(TweenPath));
    Controls(TypeBuilder<TweenPath>(path)
                 .Base<TweenPlayer>()
                 .Field("m_Points", &TweenPath::m_Points)
                 .Field("m_PathKind", &TweenPath::m_PathKind));
    Require(
        path, "m_Points", [](const Json& j) { return j.is_array() && !j.empty(); }, "at least one point");
}

} // namespace wag
