#pragma once
// Whether the gift box is up for a tap.
enum class GiftBoxState { HIDE = 0, SHOW = 1 };
