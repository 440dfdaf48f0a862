/*
 * Counts flushes per file by registering a layer over SQLite's default VFS. Open ties each file to
 * a counter keyed by its name, Sync raises that counter and passes the call on, and Syncs adds up
 * the counters by name suffix. The counters are global and start from zero with each instance.
 */
#include "tests/store/SyncCountingVfs.h"

#include "tests/store/PassThroughVfs.h"

#include <map>
#include <string>

namespace wag::testing {
namespace {

struct CountedFile {
    ShimFile shim;
    int* syncs;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
// Nodes never go away, so an open file's counter stays valid across instances.
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}

int Sync(sqlite3_file* f, int flags) {
    // Counted before the real call, so a flush that fails counts too.
    ++*reinterpret_cast<CountedFile*>(f)->syncs;
    return RealFile(f)->pMethods->xSync(RealFile(f), flags);
}

const sqlite3_io_methods METHODS = [] {
    sqlite3_io_methods m = PassThroughMethods();
    m.xSync = Sync;
    return m;
}();

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    // SQLite passes a null name for temporary files; these share the "" counter.
    reinterpret_cast<CountedFile*>(f)->syncs = &Counts()[name ? name : ""];
    return OpenBehind(g_real, name, f, sizeof(CountedFile), flags, outFlags, &METHODS);
}

int StartUnsynced(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

SyncCountingVfs::SyncCountingVfs(bool startUnsynced) : m_startUnsynced(startUnsynced) {
    // Must precede registration: once the layer is the default, this lookup would return the layer
    // itself.
    if (!g_real) g_real = sqlite3_vfs_find(nullptr);
    // Zeroed rather than cleared, since open files keep pointers to these counts.
    for (auto& [name, n] : Counts())
        n = 0;
    g_counting = LayerOver(g_real, "wagwell-sync-counting", sizeof(CountedFile), Open);
    sqlite3_vfs_register(&g_counting, 1);
    if (m_startUnsynced) sqlite3_auto_extension(reinterpret_cast<void (*)()>(StartUnsynced));
}

SyncCountingVfs::~SyncCountingVfs() {
    if (m_startUnsynced) sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(StartUnsynced));
    sqlite3_vfs_unregister(&g_counting);
}

int SyncCountingVfs::Syncs(const std::string& suffix) const {
    int total = 0;
    // With 2 flushes of "a.sqlite" and 3 of "a.sqlite-wal", the suffix "-wal" gives 3.
    for (const auto& [name, n] : Counts())
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            total += n;
    return total;
}

} // namespace wag::testing
