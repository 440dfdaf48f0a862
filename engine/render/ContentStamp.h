#pragma once
// A number that changes whenever a GPU copy's contents do (a mesh or picture made or uploaded
// again), and is never handed out twice in a process: a drawn item whose stamps are unchanged looks
// as it did, even where a freed copy's address is reused.
#include <cstdint>

namespace wag {

inline uint64_t NewContentStamp() {
    static uint64_t last = 0; // GL objects are made and changed on the main thread only
    return ++last;
}

} // namespace wag
