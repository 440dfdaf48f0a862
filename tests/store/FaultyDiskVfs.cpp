#include "tests/store/FaultyDiskVfs.h"

#include "tests/store/PassThroughVfs.h"

#include <filesystem>
#include <string>

namespace wag::testing {
namespace {

struct FaultyFile {
    ShimFile shim;
    bool hadIndex; // the "-shm" file beside a database existed when it was opened
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_faulty;
DiskFault g_fault = DiskFault::Full;

int Write(sqlite3_file*, const void*, int, sqlite3_int64) {
    return g_fault == DiskFault::Full ? SQLITE_FULL : SQLITE_READONLY;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_fault == DiskFault::ReadOnly) return SQLITE_READONLY;
    return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
}
// The index of a log lives in its own file: where there is none it must be made and filled, which a
// full or read-only disk refuses, with the codes the real layer gives.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (!reinterpret_cast<FaultyFile*>(f)->hadIndex)
        return g_fault == DiskFault::Full ? SQLITE_IOERR_SHMSIZE : SQLITE_CANTOPEN;
    return RealFile(f)->pMethods->xShmMap(RealFile(f), page, size, extend, out);
}
int ShmUnmap(sqlite3_file* f, int) {
    // Leave the real index file be: this disk deletes nothing.
    return RealFile(f)->pMethods->xShmUnmap(RealFile(f), 0);
}
// No memory mapping: every read goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods METHODS = [] {
    sqlite3_io_methods m = PassThroughMethods();
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xShmMap = ShmMap;
    m.xShmUnmap = ShmUnmap;
    m.xFetch = Fetch;
    m.xUnfetch = Unfetch;
    return m;
}();

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultyFile*>(f);
    file->shim.base.pMethods = nullptr;
    std::error_code ec;
    const bool exists = name && std::filesystem::exists(name, ec);
    file->hadIndex = name && std::filesystem::exists(std::string(name) + "-shm", ec);
    // A full disk still makes an empty file (its first write fails); a read-only one makes none.
    if (!exists && name && g_fault == DiskFault::ReadOnly) return SQLITE_CANTOPEN;
    if (g_fault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // What the real layer does with a file it may not write: open it for reading and say so.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return OpenBehind(g_real, name, f, sizeof(FaultyFile), flags, outFlags, &METHODS);
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_fault == DiskFault::ReadOnly) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, syncDir);
}

} // namespace

FaultyDiskVfs::FaultyDiskVfs(DiskFault fault) {
    if (!g_real) g_real = sqlite3_vfs_find(nullptr);
    g_fault = fault;
    g_faulty = LayerOver(g_real, "wagwell-faulty-disk", sizeof(FaultyFile), Open);
    g_faulty.xDelete = Delete;
    sqlite3_vfs_register(&g_faulty, 1);
}

FaultyDiskVfs::~FaultyDiskVfs() {
    sqlite3_vfs_unregister(&g_faulty);
}

} // namespace wag::testing
