// The space-group routine bound directly to the linked-in space-group code, as symmetry.dll would
// supply it: for the tests of every routine that reaches SYMMETRY through the binding.
#pragma once
#include "symmetry_binding.h"
#include "symmetry_dll.h"

namespace symtest {

struct LinkedSymmetry : common::SymmetryBinding {
    int open(const char*, int, common::SYMMETRY_ROUTINE* routine) override {
        *routine = sgcore::symmetry_entry;
        return common::SYMBIND_OK;
    }
    // Nothing was loaded, so nothing is freed.
    void close() override {}
};
inline LinkedSymmetry linked_symmetry;

}  // namespace symtest
