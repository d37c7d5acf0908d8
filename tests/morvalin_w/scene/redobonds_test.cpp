// Bond lists after the bonding radius of a cation type was edited: the edited type's lists, the
// lists of the atoms at the other end, the generation's distance tests and the slot limit.
#include "redobonds.h"

#include <gtest/gtest.h>

#include <vector>

#include "scene_fixture.h"

using namespace morvalin;
using mvtest::partners;

namespace {

using List = std::vector<int>;

struct BondRadius : mvtest::SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        cell(10, 10, 10, 90, 90, 90);
        // Exactly 10 angstrom per unit, so that distances at a radius are exact.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) CARTM(i, j) = i == j ? 10.0f : 0.0f;
    }
    // Every drawn atom's list, the cell corners left out.
    static std::vector<List> lists() {
        std::vector<List> v;
        for (int d = 1; d <= NDRAWN - 8; ++d) v.push_back(partners(d));
        return v;
    }
    static void set_radius(int t, float r) {
        const float old = ATOM(t).bondrad;
        ATOM(t).bondrad = r;
        REDOBONDRADIUS(t, old);
    }
};

TEST_F(BondRadius, WithAnionsACationBondsOnlyToAnionsCloserThanItsRadius) {
    const int ca = mvtest::add_atom("Ca", 0, 0, 0, 2.2f);
    const int mg = mvtest::add_atom("Mg", 0, 0, 0, 2.1f);
    const int o = mvtest::add_atom("O", 0, 0, 0);
    mvtest::add_atom("Unit Cell", 0, 0, 0);
    NCAT = 2;
    drawn(ca, 0.5f, 0.5f, 0.5f);    // 1
    drawn(mg, 0.5f, 0.7f, 0.5f);    // 2: a cation 2 angstrom from 1
    drawn(o, 0.7f, 0.5f, 0.5f);     // 3: 2.0 from 1
    drawn(o, 0.5f, 0.5f, 0.75f);    // 4: 2.5 from 1
    drawn(o, 0.2f, 0.5f, 0.5f);     // 5: 3.0 from 1
    corners();
    bond(1, 3);
    bond(3, 1);
    struct Step {
        float radius;
        std::vector<List> lists;
    };
    const Step steps[] = {
        // Exactly at the radius is no bond, as in the generation.
        {2.5f, {{3}, {}, {1}, {}, {}}},
        {3.5f, {{3, 4, 5}, {}, {1}, {1}, {1}}},
        {2.5f, {{3}, {}, {1}, {}, {}}},
        {1.0f, {{}, {}, {}, {}, {}}},
    };
    for (const Step& s : steps) {
        set_radius(ca, s.radius);
        EXPECT_EQ(lists(), s.lists) << s.radius;
    }
    // The cell edges stay.
    EXPECT_EQ(partners(NDRAWN), (List{NDRAWN - 1, NDRAWN - 2, NDRAWN - 4}));
}

TEST_F(BondRadius, WithoutAnionsBothRadiiCountAndEveryBondIsListedAtBothEnds) {
    const int a = mvtest::add_atom("A", 0, 0, 0, 1.0f);
    const int b = mvtest::add_atom("B", 0, 0, 0, 2.2f);
    mvtest::add_atom("Unit Cell", 0, 0, 0);
    NCAT = 2;
    drawn(a, 0.7f, 0.5f, 0.5f);     // 1: 2.0 from 2
    drawn(b, 0.5f, 0.5f, 0.5f);     // 2
    drawn(a, 0.5f, 0.5f, 0.75f);    // 3: 2.5 from 2, 3.2 from 1
    drawn(a, 0.2f, 0.5f, 0.5f);     // 4: 3.0 from 2, 3.9 from 3
    corners();
    bond(1, 2);
    bond(2, 1);
    struct Step {
        int type;
        float radius;
        std::vector<List> lists;
    };
    const Step steps[] = {
        // At the larger radius exactly, a bond; the lower-numbered atom 1 lists its partner 2,
        // from which the drawing takes the bond.
        {b, 3.0f, {{2}, {1, 3, 4}, {2}, {2}}},
        // Atoms of the edited type bond among themselves; atom 2's list gains them at its end.
        {a, 3.3f, {{2, 3}, {1, 3, 4}, {1, 2}, {2}}},
        // A smaller radius of A keeps the bonds that B's radius still reaches.
        {a, 1.0f, {{2}, {1, 3, 4}, {2}, {2}}},
        {b, 2.2f, {{2}, {1}, {}, {}}},
    };
    for (const Step& s : steps) {
        set_radius(s.type, s.radius);
        EXPECT_EQ(lists(), s.lists) << s.type << " " << s.radius;
    }
}

TEST_F(BondRadius, ThirtyPartnersFillTwentyFiveSlotsWithTheLastFoundInTheLast) {
    const int ca = mvtest::add_atom("Ca", 0, 0, 0, 0.0f);
    const int o = mvtest::add_atom("O", 0, 0, 0);
    mvtest::add_atom("Unit Cell", 0, 0, 0);
    NCAT = 1;
    drawn(ca, 0.5f, 0.5f, 0.5f);
    for (int k = 1; k <= 30; ++k) drawn(o, 0.5f + 0.01f * static_cast<float>(k), 0.5f, 0.5f);
    corners();
    set_radius(ca, 3.5f);
    List want;
    for (int d = 2; d <= 25; ++d) want.push_back(d);
    want.push_back(31);
    EXPECT_EQ(partners(1), want);
    EXPECT_EQ(partners(31), (List{1}));
    EXPECT_EQ(partners(26), (List{}));
    // Shrinking keeps the order of what stays.
    set_radius(ca, 0.25f);
    EXPECT_EQ(partners(1), (List{2, 3}));
    EXPECT_EQ(partners(31), (List{}));
}

}  // namespace
