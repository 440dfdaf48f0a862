/*
 * Calls listeners synchronously in ascending id, which is the order they were added.
 */
#include "engine/core/Events.h"

#include <map>

namespace wag::Events {
namespace {
std::map<int, Listener>& Listeners() {
    static std::map<int, Listener> listeners;
    return listeners;
}
int g_nextId = 1;
} // namespace

void Emit(std::string_view kind, Json fields) {
    // Copy: a listener may remove itself.
    auto snapshot = Listeners();
    for (auto& [id, fn] : snapshot)
        fn(kind, fields);
}
int AddListener(Listener listener) {
    int id = g_nextId++;
    Listeners()[id] = std::move(listener);
    return id;
}
void RemoveListener(int id) {
    Listeners().erase(id);
}
} // namespace wag::Events
