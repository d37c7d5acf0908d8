// π for every program and library, in the two precisions they compute in: geometry and cell
// arithmetic in 64-bit reals, the structure tables and the drawing in 32-bit ones.
#pragma once

namespace common {

constexpr double PI = 3.14159265358979323846;
constexpr float PI_F = static_cast<float>(PI);   // 3.1415927f

}  // namespace common
