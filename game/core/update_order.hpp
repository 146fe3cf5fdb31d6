#pragma once
// Updates that read what another update of the same frame produced run after it: the hero's
// attack groups the targets his detector found this frame. Everything else keeps key 0 and runs
// first, in creation order.
namespace UpdateOrder {
inline constexpr int heroDetect = 100;
inline constexpr int heroAttack = 200;
}  // namespace UpdateOrder
