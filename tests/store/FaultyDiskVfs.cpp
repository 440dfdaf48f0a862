#include "tests/store/FaultyDiskVfs.h"

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace wag::testing {
namespace {

// Our header sits in front of the real file in the block SQLite allocates for each open file.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool hadIndex; // the "-shm" file beside a database existed when it was opened
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_faulty;
DiskFault g_fault = DiskFault::Full;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file*, const void*, int, sqlite3_int64) {
    return g_fault == DiskFault::Full ? SQLITE_FULL : SQLITE_READONLY;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_fault == DiskFault::ReadOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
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
// The index of a log lives in its own file: where there is none it must be made and filled, which a
// full or read-only disk refuses, with the codes the real layer gives.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (!reinterpret_cast<FaultyFile*>(f)->hadIndex)
        return g_fault == DiskFault::Full ? SQLITE_IOERR_SHMSIZE : SQLITE_CANTOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int) {
    // Leave the real index file be: this disk deletes nothing.
    return Real(f)->pMethods->xShmUnmap(Real(f), 0);
}
// No memory mapping: every read goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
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
    auto* file = reinterpret_cast<FaultyFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;
    std::error_code ec;
    const bool exists = name && std::filesystem::exists(name, ec);
    file->hadIndex = name && std::filesystem::exists(std::string(name) + "-shm", ec);
    // A full disk still makes an empty file (its first write fails); a read-only one makes none.
    if (!exists && name && g_fault == DiskFault::ReadOnly) return SQLITE_CANTOPEN;
    if (g_fault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // What the real layer does with a file it may not write: open it for reading and say so.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK)
        file->base.pMethods = &METHODS;
    else if (file->real->pMethods)
        file->real->pMethods->xClose(file->real);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_fault == DiskFault::ReadOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}

} // namespace

FaultyDiskVfs::FaultyDiskVfs(DiskFault fault) {
    if (!g_real) g_real = sqlite3_vfs_find(nullptr);
    g_fault = fault;
    // The real layer's other calls only read fields we copy with them.
    g_faulty = *g_real;
    g_faulty.pNext = nullptr;
    g_faulty.zName = "wagwell-faulty-disk";
    g_faulty.szOsFile = int(sizeof(FaultyFile)) + g_real->szOsFile;
    g_faulty.xOpen = Open;
    g_faulty.xDelete = Delete;
    sqlite3_vfs_register(&g_faulty, 1);
}

FaultyDiskVfs::~FaultyDiskVfs() {
    sqlite3_vfs_unregister(&g_faulty);
}

} // namespace wag::testing
