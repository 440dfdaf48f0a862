/*
 * Forwards the free functions to one process-wide KeyValueStore, made on demand. Slot() owns it,
 * and Instance() fills an empty slot by opening the default file, so a boot-time Open() must come
 * before the first get, set or Save(). Changes stay in memory until Save() is called.
 */
#include "engine/store/Store.h"

#include "engine/store/KeyValueStore.h"

#include <cstdlib>
#include <memory>

namespace fs = std::filesystem;

namespace wag::Store {
namespace {

std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore& Instance() {
    auto& store = Slot();
    if (!store) {
        store = std::make_unique<KeyValueStore>();
        // The result is not needed: after a failed open the store still serves values from memory,
        // and the filled slot means no retry on later calls.
        store->Open(DefaultFile());
    }
    return *store;
}

// Unset and empty mean the same, as the XDG rules say.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

} // namespace

// Reopening reuses the same object, whose own Open() drops values and unsaved changes first. A
// failed open does not fall back to the default file.
bool Open(const fs::path& file) {
    auto& store = Slot();
    if (!store) store = std::make_unique<KeyValueStore>();
    return store->Open(file);
}

fs::path DefaultFile() {
    if (const char* dir = Env("WAGWELL_DATA_DIR")) return fs::path(dir) / "store.sqlite";
    if (const char* xdg = Env("XDG_DATA_HOME")) return fs::path(xdg) / "wagwell" / "store.sqlite";
    const char* home = Env("HOME");
    // Without HOME the path is relative to the working directory.
    return fs::path(home ? home : ".") / ".local" / "share" / "wagwell" / "store.sqlite";
}

fs::path DataFolder() {
    // Opens the store if none exists yet. A bare file name gives an empty path.
    return Instance().File().parent_path();
}

int GetInt(const std::string& key, int def) {
    return Instance().GetInt(key, def);
}
float GetFloat(const std::string& key, float def) {
    return Instance().GetFloat(key, def);
}
std::string GetString(const std::string& key, std::string def) {
    return Instance().GetString(key, std::move(def));
}
void SetInt(const std::string& key, int value) {
    Instance().SetInt(key, value);
}
void SetFloat(const std::string& key, float value) {
    Instance().SetFloat(key, value);
}
void SetString(const std::string& key, std::string value) {
    Instance().SetString(key, std::move(value));
}
bool HasKey(const std::string& key) {
    return Instance().HasKey(key);
}
std::optional<ValueKind> KindOf(const std::string& key) {
    return Instance().KindOf(key);
}
void DeleteKey(const std::string& key) {
    Instance().DeleteKey(key);
}
void DeleteAll() {
    Instance().DeleteAll();
}
bool Save() {
    return Instance().Save();
}

void ResetForTests() {
    Slot().reset();
}

} // namespace wag::Store
