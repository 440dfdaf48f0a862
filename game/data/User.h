#pragma once
// The player record of this run, loaded from the store under "USER_DATA" on first use.
#include "game/data/UserData.h"

#include <string>

class User {
public:
    static constexpr const char* KEY = "USER_DATA";
    // A damaged stored record is kept as it was under the first free key of "USER_DATA_BACKUP_1",
    // "USER_DATA_BACKUP_2", ... before the repaired one replaces it: each damaged start keeps its own,
    // none is ever overwritten, so a bad save (or a bug of ours) costs a support mail, not progress.
    static constexpr const char* BACKUP_PREFIX = "USER_DATA_BACKUP_";
    static std::string BackupKey(int n);

    static UserData& data();

    // Every sound member of the stored record is kept; damaged ones keep their initial values, are
    // named in an error line and the text is backed up. A repaired or incomplete record is saved at once.
    static void Load();
    // Writes the record and the store to disk at once.
    static void Save();

    static void ResetForTests();
};
