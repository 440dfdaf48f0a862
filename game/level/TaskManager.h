#pragma once
// Kept for scene templates that name it; it does nothing.
#include "engine/core/Component.h"

class TaskManager : public wag::Component {};
