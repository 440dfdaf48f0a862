#include "game/data/User.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {
struct State {
    bool loaded = false;
    UserData data;
};
State& S() {
    static State state;
    return state;
}
} // namespace

UserData& User::data() {
    if (!S().loaded) Load();
    return S().data;
}

void User::Load() {
    State& s = S();
    s.loaded = true;
    std::string text = wag::Store::GetString(KEY);
    bool fresh = text.empty();
    s.data = UserData();
    if (!fresh) {
        std::string error;
        if (auto stored = UserData::FromJson(text, error)) {
            s.data = std::move(*stored);
        } else {
            wag::Store::SetString(BACKUP_KEY, text);
            wag::Log::Error(std::string("the stored player record under ") + KEY + " is unreadable (" +
                            error + "); kept it under " + BACKUP_KEY + " and started a new one");
            fresh = true;
        }
    }
    bool changed = s.data.Init();
    if (fresh || changed) Save();
}

void User::Save() {
    wag::Store::SetString(KEY, data().ToJson());
    wag::Store::Save();
}

void User::ResetForTests() {
    S() = State{};
}
