/*
 * Forwards SQLite's file calls to a real file that sits behind a small header in the same block of
 * memory. LayerOver makes a layer whose files are large enough for both, OpenBehind sets up the
 * header and opens the real file, and from then on each call finds that file through RealFile. A
 * layer has to pass the same header size to both functions, or the real file would overrun its
 * space.
 */
#include "tests/store/PassThroughVfs.h"

namespace wag::testing {
namespace {

int Close(sqlite3_file* f) {
    return RealFile(f)->pMethods->xClose(RealFile(f));
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xRead(RealFile(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xWrite(RealFile(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return RealFile(f)->pMethods->xSync(RealFile(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return RealFile(f)->pMethods->xLock(RealFile(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealFile(f)->pMethods->xUnlock(RealFile(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealFile(f)->pMethods->xSectorSize(RealFile(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return RealFile(f)->pMethods->xShmMap(RealFile(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    RealFile(f)->pMethods->xShmBarrier(RealFile(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealFile(f)->pMethods->xShmUnmap(RealFile(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return RealFile(f)->pMethods->xFetch(RealFile(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return RealFile(f)->pMethods->xUnfetch(RealFile(f), at, p);
}

} // namespace

sqlite3_io_methods PassThroughMethods() {
    // The 3 is the interface version: version 2 added the shared-memory calls and version 3 Fetch
    // and Unfetch. The real file must offer version 3 too, since the forwards do not check. The
    // entries go by position, so their order must follow the struct.
    return {3,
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
}

sqlite3_vfs LayerOver(sqlite3_vfs* real, const char* name, size_t headerSize,
                      int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*)) {
    // The real layer's other calls only read fields we copy with them.
    sqlite3_vfs layer = *real;
    // SQLite fills in this link when the layer is registered; the copied value belongs to the real
    // layer's place in the list.
    layer.pNext = nullptr;
    // Only the pointer is kept, so the name must live as long as the layer.
    layer.zName = name;
    // SQLite allocates this many bytes for each file. With a 24-byte header the real file starts
    // at byte 24 and still has its full size.
    layer.szOsFile = int(headerSize) + real->szOsFile;
    layer.xOpen = open;
    return layer;
}

int OpenBehind(sqlite3_vfs* real, const char* name, sqlite3_file* f, size_t headerSize, int flags,
               int* outFlags, const sqlite3_io_methods* methods) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + headerSize);
    // SQLite closes a file whose methods are set even when its open failed, so they stay null
    // until the real open succeeds.
    shim->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK)
        shim->base.pMethods = methods;
    else if (shim->real->pMethods)
        shim->real->pMethods->xClose(shim->real);
    return rc;
}

} // namespace wag::testing
