#pragma once
// Observable events (scene_loaded, sound_played, vibration, store_saved, ...). Tests and the headless
// runner listen; the game never reads them back. Kinds are lower-case snake words, each listed in
// docs/scenarios.md (a test checks both).
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace wag {

using Json = nlohmann::ordered_json;

namespace Events {
using Listener = std::function<void(std::string_view kind, const Json& fields)>;
void Emit(std::string_view kind, Json fields = Json::object());
// Returns an id for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int id);
} // namespace Events

} // namespace wag
