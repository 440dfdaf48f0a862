#include "engine/store/KeyValueStore.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace wag {
namespace {

// Only one process should use the file; a short wait covers a stray reader without stalling the game.
constexpr int BUSY_TIMEOUT_MS = 200;

enum Kind : int { KIND_INT = 0, KIND_FLOAT = 1, KIND_STRING = 2 };

// Extra files SQLite keeps beside the database; they travel with it when it is moved aside.
constexpr const char* SIDECARS[] = {"-wal", "-shm", "-journal"};

// Built piecewise: GCC 12 warns falsely on "'" + s + "'" in optimised builds.
std::string Quoted(const fs::path& p) {
    std::string out = p.string();
    out.insert(out.begin(), '\'');
    out.push_back('\'');
    return out;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// What SQLite says only of a file whose bytes are wrong; every other failure (full disk, read-only
// folder, I/O error) may befall a healthy save.
bool IsDamaged(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// `file` as an SQLite URI: anything but a plain path character is percent-encoded.
std::string FileUri(const fs::path& file) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::error_code ec;
    const fs::path full = fs::absolute(file, ec);
    std::string uri = "file:";
    for (unsigned char c : (ec ? file : full).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

// A few keys for a message; a damaged file may hold long ones.
std::string SomeKeys(const std::vector<std::string>& keys) {
    constexpr size_t SHOWN = 5, KEY_CHARS = 40;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < SHOWN; ++i) {
        if (i) out += ", ";
        out += keys[i].size() > KEY_CHARS ? keys[i].substr(0, KEY_CHARS) + "..." : keys[i];
    }
    if (keys.size() > SHOWN) out += ", ...";
    return out;
}

// Runs statements that return no rows we need; on failure fills `reason` and returns the code.
int Exec(sqlite3* db, const char* sql, std::string& reason) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
    return rc;
}

// First column of the first row, as text.
int QueryText(sqlite3* db, const char* sql, std::string& out, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc;
}

int FloatToInt(float f, int def) {
    if (std::isnan(f)) return def;
    if (f >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (f <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

} // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

void KeyValueStore::Close() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool KeyValueStore::Open(const fs::path& file) {
    Close();
    m_values.clear();
    m_pending.clear();
    m_clearAll = false;
    m_reportedMemoryOnly = false;
    m_file = file;

    // SQLite would quietly make a throwaway temp database for an empty name.
    if (file.empty()) {
        Log::Error("store: no file name given; values are kept in memory only");
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("store: cannot create the folder of " + Quoted(file) + " (" + ec.message() +
                   "); values are kept in memory only");
        return false;
    }

    const bool existed = fs::exists(fs::symlink_status(file, ec));
    std::string reason;
    OpenResult result = TryOpen(file, reason);
    if (result == OpenResult::Ok) return true;
    if (result == OpenResult::Busy) {
        // Locked is not broken: leave the file alone.
        Log::Error("store: " + Quoted(file) + " is locked by another process (" + reason +
                   "); values are kept in memory only");
        return false;
    }
    if (!existed) {
        Log::Error("store: cannot create " + Quoted(file) + " (" + reason +
                   "); values are kept in memory only");
        return false;
    }
    // A folder or the like where the file belongs is in the way just as a broken file is.
    if (result == OpenResult::Unusable && fs::is_regular_file(file, ec)) {
        // Not being able to write is not damage: moving a healthy save aside here would show the player
        // a new game on the next start. Keep it where it is and play this run on what it holds.
        std::string readReason;
        if (ReadWithoutWriting(file, readReason)) {
            Log::Error("store: cannot write " + Quoted(file) + " (" + reason + "); read its " +
                       std::to_string(m_values.size()) +
                       " values, changes are kept in memory only and the file is left for the next start");
        } else {
            Log::Error("store: cannot write " + Quoted(file) + " (" + reason + ") nor read it (" +
                       readReason +
                       "); values are kept in memory only and the file is left for the next start");
        }
        return false;
    }
    fs::path aside;
    if (!MoveAside(file, aside)) {
        Log::Error("store: " + Quoted(file) + " is unreadable (" + reason +
                   ") and cannot be moved aside; values are kept in memory only");
        return false;
    }
    Log::Error("store: " + Quoted(file) + " is unreadable (" + reason + "); moved it to " + Quoted(aside) +
               " and started an empty store");
    if (TryOpen(file, reason) == OpenResult::Ok) return true;
    Log::Error("store: cannot create a fresh store at " + Quoted(file) + " (" + reason +
               "); values are kept in memory only");
    return false;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const fs::path& file, std::string& reason) {
    int rc = sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        Close();
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    // Until the file proves good, closing must neither fold the log into it nor delete the log: a bad
    // file is moved aside together with its log, both as they were.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    rc = QueryText(m_db, "PRAGMA quick_check", check, reason);
    if (rc == SQLITE_OK && check != "ok") {
        constexpr size_t MAX_CHECK = 200; // one line per broken page otherwise
        reason =
            "integrity check: " + (check.size() > MAX_CHECK ? check.substr(0, MAX_CHECK) + "..." : check);
        rc = SQLITE_CORRUPT;
    }
    std::string mode;
    if (rc == SQLITE_OK) rc = QueryText(m_db, "PRAGMA journal_mode=WAL", mode, reason);
    if (rc == SQLITE_OK && mode != "wal") {
        reason = "cannot use write-ahead logging (journal mode " + mode + ")";
        rc = SQLITE_CANTOPEN;
    }
    if (rc == SQLITE_OK) rc = Exec(m_db, "PRAGMA synchronous=FULL", reason);
    // STRICT keeps each value's own type: the string "123" stays a string.
    if (rc == SQLITE_OK)
        rc = Exec(m_db,
                  "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                  "value ANY) STRICT, WITHOUT ROWID",
                  reason);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(m_db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(m_db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &m_delete, nullptr);
    if (rc == SQLITE_OK)
        rc = LoadAll(reason);
    else if (reason.empty())
        reason = sqlite3_errmsg(m_db);
    // SQLite falls back to reading a file it may not write; every save would then fail.
    if (rc == SQLITE_OK && sqlite3_db_readonly(m_db, "main") == 1) {
        reason = "the file can only be read";
        rc = SQLITE_READONLY;
    }
    if (rc == SQLITE_OK) {
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    if (reason.empty()) reason = sqlite3_errstr(rc);
    Close();
    m_values.clear();
    if (IsBusy(rc)) return OpenResult::Busy;
    return IsDamaged(rc) ? OpenResult::NotADatabase : OpenResult::Unusable;
}

bool KeyValueStore::ReadWithoutWriting(const fs::path& file, std::string& reason) {
    // A file in write-ahead mode needs its index file beside it even to be read; where that cannot be
    // made, read the main file alone (saves not yet folded into it are then missed).
    const std::string names[] = {file.string(), FileUri(file) + "?immutable=1"};
    const int flags[] = {SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
    for (int i = 0; i < 2; ++i) {
        int rc = sqlite3_open_v2(names[i].c_str(), &m_db, flags[i], nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(m_db, 1);
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            rc = LoadAll(reason);
        } else {
            reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        }
        Close();
        if (rc == SQLITE_OK) return true;
        m_values.clear();
    }
    return false;
}

int KeyValueStore::LoadAll(std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM kv", -1, &st, nullptr);
    int skipped = 0;
    std::vector<std::string> misfiled;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(st, 0)));
        int kind = sqlite3_column_int(st, 1);
        int type = sqlite3_column_type(st, 2);
        if (kind == KIND_INT && type == SQLITE_INTEGER) {
            m_values[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        } else if (kind == KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            m_values[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (kind == KIND_FLOAT && type == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            m_values[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (kind == KIND_STRING && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            m_values[key] = std::string(text ? text : "", size_t(sqlite3_column_bytes(st, 2)));
        } else if (type == SQLITE_NULL) {
            ++skipped;
        } else {
            // Marked as one kind, stored as another (another tool, an old build): the value itself is
            // what the player saved, so read it as it is stored rather than lose it.
            misfiled.push_back(key);
            if (type == SQLITE_INTEGER) {
                m_values[key] = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 2),
                                                                           std::numeric_limits<int>::min(),
                                                                           std::numeric_limits<int>::max()));
            } else if (type == SQLITE_FLOAT) {
                m_values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            } else { // text, or bytes stored as a blob
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 2));
                m_values[key] = std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, 2)));
            }
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(m_db);
    sqlite3_finalize(st);
    if (skipped > 0)
        Log::Error("store: ignored " + std::to_string(skipped) + " unreadable entries in " + Quoted(m_file));
    if (!misfiled.empty())
        Log::Error("store: " + std::to_string(misfiled.size()) + " entries in " + Quoted(m_file) +
                   " are not stored as their kind says (" + SomeKeys(misfiled) + "); read them as stored");
    return rc;
}

bool KeyValueStore::MoveAside(const fs::path& file, fs::path& aside) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(file, aside, ec);
    if (ec) return false;
    for (const char* suffix : SIDECARS) {
        fs::path side = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, WithSuffix(aside, suffix), ec);
    }
    return true;
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    if (const float* f = std::get_if<float>(&it->second)) return FloatToInt(*f, def);
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, std::string def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

void KeyValueStore::Set(const std::string& key, Value value) {
    m_pending[key] = value;
    m_values[key] = std::move(value);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return m_values.contains(key);
}

std::optional<ValueKind> KeyValueStore::KindOf(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    if (std::holds_alternative<int>(it->second)) return ValueKind::Int;
    if (std::holds_alternative<float>(it->second)) return ValueKind::Float;
    return ValueKind::String;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
    m_pending[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_pending.clear();
    m_clearAll = true;
}

bool KeyValueStore::Save() {
    if (!HasPendingChanges()) return true;
    if (!m_db) {
        if (!m_reportedMemoryOnly)
            Log::Error("store: no file is open for " + Quoted(m_file) + "; changes are kept in memory only");
        m_reportedMemoryOnly = true;
        return false;
    }
    int written = 0;
    std::string reason;
    if (!WritePending(written, reason)) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("store: saving " + Quoted(m_file) + " failed (" + reason +
                   "); changes are kept for the next save");
        return false;
    }
    m_pending.clear();
    m_clearAll = false;
    if (written > 0) Events::Emit("store_saved", {{"keys", written}});
    return true;
}

bool KeyValueStore::WritePending(int& written, std::string& reason) {
    // IMMEDIATE takes the write lock up front, so a busy file fails here and not half way.
    if (Exec(m_db, "BEGIN IMMEDIATE", reason) != SQLITE_OK) return false;
    if (m_clearAll) {
        if (Exec(m_db, "DELETE FROM kv", reason) != SQLITE_OK) return false;
        written += sqlite3_changes(m_db);
    }
    for (const auto& [key, value] : m_pending) {
        sqlite3_stmt* st = value ? m_upsert : m_delete;
        // The bound text stays alive in m_pending until the statement is reset.
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, KIND_INT);
                sqlite3_bind_int64(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(st, 2, KIND_FLOAT);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, KIND_STRING);
                sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            written += sqlite3_changes(m_db);
        else
            reason = sqlite3_errmsg(m_db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return false;
    }
    return Exec(m_db, "COMMIT", reason) == SQLITE_OK;
}

} // namespace wag
