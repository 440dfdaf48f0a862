#include "engine/core/AppFocus.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace wag::AppFocus {

namespace {
struct Entry {
    int id;
    PauseListener listener;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
int g_nextId = 1;
std::optional<bool> g_paused; // none until the first report, so the launch's resume is heard
} // namespace

int AddPauseListener(PauseListener listener) {
    const int id = g_nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void RemovePauseListener(int id) {
    auto& all = Listeners();
    std::erase_if(all, [id](const Entry& e) { return e.id == id; });
}

void NotifyPause(bool paused) {
    if (g_paused == paused) return;
    g_paused = paused;
    // A listener may add or remove listeners: walk a copy, skipping any removed meanwhile.
    const std::vector<Entry> snapshot = Listeners();
    for (const Entry& e : snapshot) {
        const auto& now = Listeners();
        const bool still = std::any_of(now.begin(), now.end(), [&](const Entry& n) { return n.id == e.id; });
        if (still) e.listener(paused);
    }
}

void ResetForTests() {
    Listeners().clear();
    g_paused.reset();
}

} // namespace wag::AppFocus
