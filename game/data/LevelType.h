#pragma once
// Which kind of level a payload or a level counter is about.
enum class LevelType : int { NORMAL = 0, SPECIAL = 1 };
