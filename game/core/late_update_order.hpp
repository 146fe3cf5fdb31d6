#pragma once
// Late updates run in this order, so the camera follows the hero's move of the same frame and the
// overhead labels face the camera where it now is.
namespace LateUpdateOrder {
inline constexpr int heroControl = 100;
inline constexpr int movers = 200;
inline constexpr int camera = 300;
inline constexpr int faceCamera = 400;
}  // namespace LateUpdateOrder
