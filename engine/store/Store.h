#pragma once
// The app-wide store game code uses. It opens DefaultFile() on first use unless the app chose a file
// with Open() at boot. Single-threaded, like the rest of the game logic.
#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace wag::Store {

bool Open(const std::filesystem::path& file);
// $WAGWELL_DATA_DIR/store.sqlite, else $XDG_DATA_HOME/wagwell/store.sqlite,
// else ~/.local/share/wagwell/store.sqlite.
std::filesystem::path DefaultFile();
// Folder of the open file; other subsystems keep their files beside it.
std::filesystem::path DataFolder();

int GetInt(const std::string& key, int def = 0);
float GetFloat(const std::string& key, float def = 0.0f);
std::string GetString(const std::string& key, std::string def = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, std::string value);
bool HasKey(const std::string& key);
std::optional<ValueKind> KindOf(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
bool Save();

// Closes the store (unsaved changes are dropped) so the next use starts over.
void ResetForTests();

} // namespace wag::Store
