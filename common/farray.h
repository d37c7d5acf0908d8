// Fixed-capacity arrays indexed from 1 and stored column by column, so that the tables read like
// their description (SYMOP(i, j, s), TEMPIN(k, n)) and can be handed by address to the symmetry and
// metric libraries, which expect exactly this storage order.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

// Logical values that cross into a library are 32-bit integers, all bits set for true, tested by
// their lowest bit.
using LOGICAL = std::int32_t;
constexpr LOGICAL LTRUE = -1;
constexpr LOGICAL LFALSE = 0;
inline bool is_true(LOGICAL v) { return (v & 1) != 0; }
inline LOGICAL to_logical(bool b) { return b ? LTRUE : LFALSE; }

template <class T, int N>
struct FArray1 {
    T a[N];
    T& operator()(int i) { assert(i >= 1 && i <= N); return a[i - 1]; }
    const T& operator()(int i) const { assert(i >= 1 && i <= N); return a[i - 1]; }
    T* data() { return a; }
    const T* data() const { return a; }
    static constexpr int size() { return N; }
    void fill(const T& v) { for (auto& x : a) x = v; }
};

template <class T, int N1, int N2>
struct FArray2 {
    T a[N1 * N2];
    T& operator()(int i, int j) {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
        return a[(i - 1) + N1 * (j - 1)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2);
        return a[(i - 1) + N1 * (j - 1)];
    }
    // Column j as a contiguous run of N1 values (for example the six values of one atom).
    T* col(int j) { assert(j >= 1 && j <= N2); return a + N1 * (j - 1); }
    const T* col(int j) const { assert(j >= 1 && j <= N2); return a + N1 * (j - 1); }
    T* data() { return a; }
    const T* data() const { return a; }
    void fill(const T& v) { for (auto& x : a) x = v; }
};

template <class T, int N1, int N2, int N3>
struct FArray3 {
    T a[N1 * N2 * N3];
    T& operator()(int i, int j, int k) {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2 && k >= 1 && k <= N3);
        return a[(i - 1) + N1 * ((j - 1) + N2 * (k - 1))];
    }
    const T& operator()(int i, int j, int k) const {
        assert(i >= 1 && i <= N1 && j >= 1 && j <= N2 && k >= 1 && k <= N3);
        return a[(i - 1) + N1 * ((j - 1) + N2 * (k - 1))];
    }
    // Slab k: an N1 x N2 matrix stored column by column (one symmetry operator, for example).
    T* slab(int k) { assert(k >= 1 && k <= N3); return a + N1 * N2 * (k - 1); }
    const T* slab(int k) const { assert(k >= 1 && k <= N3); return a + N1 * N2 * (k - 1); }
    T* data() { return a; }
    const T* data() const { return a; }
    void fill(const T& v) { for (auto& x : a) x = v; }
};
