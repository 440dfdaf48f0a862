#pragma once
// While alive, every SQLite connection in the process sees a disk that fails the way a real one does
// when it is full or mounted read-only, so the store's handling can be tried without root or a spare
// device. Only SQLite's own file access goes through it: renames and folder changes by the store
// still reach the real disk, which is how a test sees that nothing was moved. One at a time.
namespace wag::testing {

enum class DiskFault {
    Full,     // every write fails, as does making the index file a log needs where there is none
              // (empty files can still be made and removed)
    ReadOnly, // files open for reading only; nothing can be created
};

class FaultyDiskVfs {
public:
    explicit FaultyDiskVfs(DiskFault fault);
    ~FaultyDiskVfs();
    FaultyDiskVfs(const FaultyDiskVfs&) = delete;
    FaultyDiskVfs& operator=(const FaultyDiskVfs&) = delete;
};

} // namespace wag::testing
