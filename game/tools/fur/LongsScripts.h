#pragma once
// A marker templates may put on long fur; it does nothing of its own.
#include "engine/core/Component.h"

class LongsScripts : public wag::Component {};
