#pragma once
namespace wag {
// Registers the template tweens (TweenMove, TweenPath), their fields and operations, and the names of
// eases, loop modes and path kinds. Safe to call again.
void RegisterTweenTypes();
} // namespace wag
