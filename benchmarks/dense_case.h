// The dense structure of the large-structure benchmarks: 52 cations at general positions of Fm-3m
// in a cell of 5 A with a bonding radius of 3 A.  Its positions come from a fixed linear
// congruential sequence, so every benchmark and the data file benchmarks/data/dense_fm3m.vrk
// describe the same atoms.
#pragma once

#include <array>

namespace bench {

constexpr int DENSE_CATIONS = 52;

inline std::array<std::array<float, 3>, DENSE_CATIONS> dense_fm3m_positions() {
    std::array<std::array<float, 3>, DENSE_CATIONS> xyz{};
    unsigned s = 2024u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return 0.02f + 0.46f * static_cast<float>((s >> 8) & 0xFFFF) / 65536.0f;
    };
    for (auto& p : xyz) {
        // One coordinate after the other, in this order, as the sequence was first used.
        p[0] = next();
        p[1] = next();
        p[2] = next();
    }
    return xyz;
}

}  // namespace bench
