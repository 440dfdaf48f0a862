#pragma once
// The shared part of the test file layers over SQLite: each opened file is a small header of ours
// in front of the real file, and every call we do not change goes straight to the real one. A layer
// copies PassThroughMethods(), replaces the calls it changes, and opens files with OpenBehind.
#include <cstddef>
#include <sqlite3.h>

namespace wag::testing {

// The first member of every layer's file header.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* RealFile(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

// Every call handed on to the real file.
sqlite3_io_methods PassThroughMethods();

// A copy of `real` named `name` whose files carry a `headerSize`-byte header in front of the real
// file, opened by `open`.
sqlite3_vfs LayerOver(sqlite3_vfs* real, const char* name, size_t headerSize,
                      int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*));

// Opens the real file behind the header at `f` (of `headerSize` bytes); on success the file answers
// with `methods`, else it is left closed.
int OpenBehind(sqlite3_vfs* real, const char* name, sqlite3_file* f, size_t headerSize, int flags,
               int* outFlags, const sqlite3_io_methods* methods);

} // namespace wag::testing
