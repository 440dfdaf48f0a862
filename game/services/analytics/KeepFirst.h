#pragma once
// The rule of the managers that live for the whole run: the first one made keeps its object across
// scene loads; a later one (the boot scene opened again) destroys its own object at once.
#include "engine/core/Engine.h"

namespace Analytics {

// True when self is now the live manager; false when another one was, and self's object is going.
template <class T> bool KeepFirst(wag::Ref<T>& live, T& self) {
    if (T* other = live.Get(); other && other != &self) {
        self.GetEngine().Destroy(&self.Object());
        return false;
    }
    live = &self;
    self.GetEngine().KeepAcrossLoads(&self.Object());
    return true;
}

} // namespace Analytics
