#include "tests/store/SyncCountingVfs.h"

#include <map>
#include <sqlite3.h>

namespace wag::testing {
namespace {

// Our header sits in front of the real file in the block SQLite allocates for each open file.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;
    int* syncs;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
// Nodes never go away, so an open file's counter stays valid across instances.
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    ++*reinterpret_cast<CountedFile*>(f)->syncs;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

const sqlite3_io_methods METHODS = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountedFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->syncs = &Counts()[name ? name : ""];
    file->base.pMethods = nullptr;
    int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK)
        file->base.pMethods = &METHODS;
    else if (file->real->pMethods)
        file->real->pMethods->xClose(file->real);
    return rc;
}

int StartUnsynced(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

SyncCountingVfs::SyncCountingVfs(bool startUnsynced) : m_startUnsynced(startUnsynced) {
    if (!g_real) g_real = sqlite3_vfs_find(nullptr);
    for (auto& [name, n] : Counts())
        n = 0;
    // The real layer's other calls only read fields we copy with them.
    g_counting = *g_real;
    g_counting.pNext = nullptr;
    g_counting.zName = "wagwell-sync-counting";
    g_counting.szOsFile = int(sizeof(CountedFile)) + g_real->szOsFile;
    g_counting.xOpen = Open;
    sqlite3_vfs_register(&g_counting, 1);
    if (m_startUnsynced) sqlite3_auto_extension(reinterpret_cast<void (*)()>(StartUnsynced));
}

SyncCountingVfs::~SyncCountingVfs() {
    if (m_startUnsynced) sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(StartUnsynced));
    sqlite3_vfs_unregister(&g_counting);
}

int SyncCountingVfs::Syncs(const std::string& suffix) const {
    int total = 0;
    for (const auto& [name, n] : Counts())
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            total += n;
    return total;
}

} // namespace wag::testing
