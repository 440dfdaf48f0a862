#pragma once
// Persistent key-value store bound to one SQLite file. Values live in memory; Save() writes every
// pending change in one durable transaction, so a killed process leaves exactly the last saved state.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace wag {

enum class ValueKind { Int, Float, String };

class KeyValueStore {
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Binds to `file` (folders are created). A file that is not a database (or a corrupt one) is
    // renamed to `<file>.corrupt-<n>`, the log SQLite keeps beside it moved with it untouched, and a
    // fresh store is made in its place. A file locked by another connection, or one that cannot be
    // written (full disk, read-only folder, failing device), is left in place: its values are read
    // when they can be, and the next start tries again. False when no file can be written; the store
    // then keeps working in memory.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsPersistent() const { return m_db != nullptr; }
    const std::filesystem::path& File() const { return m_file; }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    std::optional<ValueKind> KindOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool HasPendingChanges() const { return m_clearAll || !m_pending.empty(); }

    // Writes pending changes durably. On failure the changes stay pending for the next call.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Busy, NotADatabase, Unusable };

    void Set(const std::string& key, Value value);
    OpenResult TryOpen(const std::filesystem::path& file, std::string& reason);
    bool ReadWithoutWriting(const std::filesystem::path& file, std::string& reason);
    int LoadAll(std::string& reason);
    static bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside);
    bool WritePending(int& written, std::string& reason);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::filesystem::path m_file;
    std::unordered_map<std::string, Value> m_values;
    // nullopt marks a deletion.
    std::unordered_map<std::string, std::optional<Value>> m_pending;
    bool m_clearAll = false;
    bool m_reportedMemoryOnly = false;
};

} // namespace wag
