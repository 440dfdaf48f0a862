#pragma once
// The player record of this run, loaded from the store under "USER_DATA" on first use.
#include "game/data/UserData.h"

class User {
public:
    static constexpr const char* KEY = "USER_DATA";
    // A stored record that cannot be read is kept here, untouched, before a new one replaces it, so
    // a bad save (or a bug of ours) costs the player a support mail rather than their progress.
    static constexpr const char* BACKUP_KEY = "USER_DATA_BACKUP";

    static UserData& data();

    static void Load();
    // Writes the record and the store to disk at once.
    static void Save();

    static void ResetForTests();
};
