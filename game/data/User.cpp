/*
 * Holds the player record of this run and moves it between memory and the store. The first call of
 * data() loads it; Load then repairs, backs up or starts a record as needed and saves it if
 * anything has to be written. The record and its loaded flag live in one shared state, so changes
 * made through data() stay in memory until Save is called.
 */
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

// Copies the stored value, whatever its kind, to a backup key of its own; answers the key.
std::string KeepBackup(wag::ValueKind kind) {
    std::string key;
    // The condition assigns key while testing it, so the loop needs no body and key ends as the
    // first unused name: with 1 and 2 taken it stops at n = 3.
    for (int n = 1; wag::Store::HasKey(key = User::BackupKey(n)); ++n) {
    }
    if (kind == wag::ValueKind::String)
        wag::Store::SetString(key, wag::Store::GetString(User::KEY));
    else if (kind == wag::ValueKind::Int)
        wag::Store::SetInt(key, wag::Store::GetInt(User::KEY));
    else
        wag::Store::SetFloat(key, wag::Store::GetFloat(User::KEY));
    return key;
}

// No separator is added while out is empty, so "a" and "b" with "; " give "a; b".
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : separator) + part;
    return out;
}
} // namespace

std::string User::BackupKey(int n) {
    return BACKUP_PREFIX + std::to_string(n);
}

UserData& User::data() {
    if (!S().loaded) Load();
    return S().data;
}

void User::Load() {
    State& s = S();
    // Must be set before Save below, which calls data(); with the flag still false that would
    // enter Load again without end.
    s.loaded = true;
    s.data = UserData();
    bool save = true; // a new player is saved at once
    const std::optional<wag::ValueKind> kind = wag::Store::KindOf(KEY);
    const std::string text = wag::Store::GetString(KEY);
    if (!text.empty()) {
        StoredUserData stored = UserData::Read(text);
        s.data = std::move(stored.data);
        if (!stored.damaged.empty()) {
            // The backup has to be made before the save at the end, which replaces the text under
            // KEY.
            const std::string backup = KeepBackup(wag::ValueKind::String);
            wag::Log::Error(std::string("the stored player record under ") + KEY + " is damaged (" +
                            Joined(stored.damaged, "; ") +
                            "); kept every sound member, the text as it was is under " + backup);
        } else if (!stored.missing.empty()) {
            // Saved now, so the initial values (the first-open date above all) stop moving to each start.
            wag::Log::Message(std::string("the stored player record had no ") + Joined(stored.missing, ", ") +
                              "; saved it with their initial values");
        } else {
            // The record is complete and sound, so nothing is written unless Init below asks for
            // it.
            save = false;
        }
    } else if (kind && kind != wag::ValueKind::String) {
        // The number is copied in its own kind, before the new record takes over the key.
        const std::string backup = KeepBackup(*kind);
        wag::Log::Error(std::string("the stored player record under ") + KEY +
                        " is a number, not a record; kept it under " + backup + " and started a new one");
    }
    // Runs for new and loaded records alike; a true result forces a save even where the stored
    // record was complete.
    if (s.data.Init()) save = true;
    if (save) Save();
}

void User::Save() {
    // Going through data() loads the record first if nothing has yet, so an early Save does not
    // overwrite the stored record with a blank one.
    wag::Store::SetString(KEY, data().ToJson());
    wag::Store::Save();
}

void User::ResetForTests() {
    S() = State{};
}
