#pragma once
// While alive, every SQLite connection in the process goes through a pass-through file layer that
// counts how often each file is flushed to disk. With `startUnsynced`, each new connection also starts
// with flushing off, as some platform builds of SQLite default to: then only the store's own settings
// decide whether a save reaches the disk. One at a time.
#include <string>

namespace wag::testing {

class SyncCountingVfs {
public:
    explicit SyncCountingVfs(bool startUnsynced);
    ~SyncCountingVfs();
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    // Flushes of files whose name ends with `suffix` ("-wal", ".sqlite").
    int Syncs(const std::string& suffix) const;

private:
    bool m_startUnsynced;
};

} // namespace wag::testing
