#include "tables.h"

#include <gtest/gtest.h>

#include <string>

using namespace morvalin;

namespace {

TEST(StructureTables, LayoutAndClearedState) {
    CLEAR_STRUCTURE_TABLES();
    EXPECT_EQ(NATOM, 0);
    EXPECT_EQ(BETA(1, 1), -1.0f);
    EXPECT_EQ(BETA(6, MAXATOM), -1.0f);
    EXPECT_EQ(BETADR(1, MAXDRAWN), -1.0f);
    EXPECT_EQ(IBOND(1, 25), 0);
    EXPECT_EQ(std::string(SPGR, 10), "          ");
    // Column-by-column storage: the six values of one atom are contiguous; SYMOP(i, j, s) follows SYMOP(i-1, j, s).
    EXPECT_EQ(&TEMPIN(1, 2) - &TEMPIN(1, 1), 6);
    EXPECT_EQ(&SYMOP(2, 1, 1) - &SYMOP(1, 1, 1), 1);
    EXPECT_EQ(&SYMOP(1, 2, 1) - &SYMOP(1, 1, 1), 3);
    EXPECT_EQ(&SYMOP(1, 1, 2) - &SYMOP(1, 1, 1), 12);
    EXPECT_EQ(&LATVEC(2, 1) - &LATVEC(1, 1), 1);
    EXPECT_EQ(&DXYZ(1, 2) - &DXYZ(1, 1), MAXDRAWN);
    EXPECT_EQ(&IBOND(2, 1) - &IBOND(1, 1), 1);
    EXPECT_EQ(static_cast<void*>(&GSTAR), static_cast<void*>(&CELL));
}

}  // namespace
