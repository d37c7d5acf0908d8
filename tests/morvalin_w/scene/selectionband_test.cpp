// The selection band: its look in a frame of pixels, and the drag as the graphics module records
// it: the band is shown over the kept frame and no frame of the scene is drawn while it moves.
#include <cstdint>
#include <string>
#include <vector>

#include "atom_records.h"
#include "scene_fixture.h"
#include "selectionband.h"
#include "windowstate.h"

namespace mvtest {
namespace {

// A frame of w x h pixels, all of one colour, drawn as text rows ('#' inverted, '.' as it was).
struct Pixels {
    int w, h;
    std::vector<std::uint32_t> px;
    static constexpr std::uint32_t PLAIN = 0x80123456u;
    Pixels(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, PLAIN) {}
    std::vector<std::string> rows(bool bottom_up) const {
        std::vector<std::string> out;
        for (int y = 0; y < h; ++y) {
            std::string r;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = px[static_cast<size_t>(bottom_up ? h - 1 - y : y) * w + x];
                r += v == PLAIN ? '.' : v == (PLAIN ^ 0x00FFFFFFu) ? '#' : '?';
            }
            out.push_back(r);
        }
        return out;
    }
};

TEST(SelectionBandPixels, DashedTwoPixelOutlineInverted) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        std::vector<std::string> want;
    };
    // The outline is counted from the start corner along the top edge, down the right edge, back
    // along the bottom edge and up the left edge; the top rows own their corners, the side columns
    // the bottom corners.
    const std::vector<Case> cases = {
        {"dragged right and down: dashes run from the start corner",
         1, 1, 10, 6,
         {"............",
          ".##..##..##.",
          ".##..##..##.",
          "............",
          ".##......##.",
          "...##..####.",
          "...##..##...",
          "............"}},
        {"dragged left and up: the same rectangle, dashes from the other corner",
         10, 6, 1, 1,
         {"............",
          "...##..##...",
          "...##..##...",
          ".##......##.",
          "............",
          ".##..##.....",
          ".##..##..##.",
          "............"}},
        {"partly outside the frame: only the pixels inside are touched",
         -3, 5, 5, 20,
         {"............",
          "............",
          "............",
          "............",
          "............",
          ".##..#......",
          ".##..#......",
          "............"}},
    };
    for (const auto& c : cases) {
        for (bool bottom_up : {false, true}) {
            Pixels p(12, 8);
            GW_INVERT_BAND(p.px.data(), p.w, p.h, bottom_up, c.x1, c.y1, c.x2, c.y2);
            EXPECT_EQ(p.rows(bottom_up), c.want) << c.what << (bottom_up ? ", rows bottom first" : "");
        }
    }
    // Inverting twice gives the frame back, and the unused byte is never touched.
    Pixels p(12, 8);
    GW_INVERT_BAND(p.px.data(), p.w, p.h, false, 2, 1, 9, 7);
    for (std::uint32_t v : p.px) EXPECT_EQ(v >> 24, 0x80u);
    GW_INVERT_BAND(p.px.data(), p.w, p.h, false, 2, 1, 9, 7);
    EXPECT_EQ(p.rows(false), Pixels(12, 8).rows(false));
}

struct BandDrag : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        cell(5, 5, 5, 90, 90, 90);
        add_atom("Na1", 0, 0, 0);
        add_atom("Unit Cell", 0, 0, 0);
        NCAT = 1;
        ATOM(1).shape = SHAPE_SPHERE;
        ATOM(1).radius = 1;
        drawn(1, 0.5f, 0.5f, 0.5f);
        corners();
        READ_OK = FILE_IS_OPEN = true;
        VREKPLOT(0);   // the frame on the screen, kept
        BAND_CLEAR();
        rec.calls.clear();
    }
    int count(GwOp op) const { return static_cast<int>(rec.of(op).size()); }
};

TEST_F(BandDrag, MovingTheBandShowsItOverTheKeptFrameAndDrawsNoScene) {
    BAND_PRESS(100, 80);
    EXPECT_TRUE(BAND_ARMED);
    EXPECT_FALSE(BAND_DRAG(true, 120, 100)) << "20 pixels away: still a click";
    EXPECT_FALSE(BAND_SHOWN);
    for (int step = 1; step <= 10; ++step) EXPECT_TRUE(BAND_DRAG(true, 100 + 30 * step, 80 + 20 * step));
    EXPECT_TRUE(BAND_SHOWN);
    const auto bands = rec.of(GwOp::BAND);
    ASSERT_EQ(bands.size(), 10u);
    EXPECT_EQ((std::vector<int>{bands.back()->i[0], bands.back()->i[1], bands.back()->i[2], bands.back()->i[3]}),
              (std::vector<int>{100, 80, 400, 280}));
    // No frame of the scene: a frame starts with the clear and ends with the swap.
    EXPECT_EQ(count(GwOp::CLEAR), 0);
    EXPECT_EQ(count(GwOp::SWAP), 0);
    EXPECT_EQ(count(GwOp::SPHERE), 0);
    // The band's corners in world coordinates, for Cut and Crop.
    EXPECT_FLOAT_EQ(BAND_START_WORLD[0], GW_XWORLD(100));
    EXPECT_FLOAT_EQ(BAND_END_WORLD[1], GW_YWORLD(280));
}

TEST_F(BandDrag, EndingAndRestartingTheBand) {
    // Another button state ends the band and shows the kept frame without it.
    BAND_PRESS(10, 10);
    BAND_DRAG(true, 50, 50);
    EXPECT_FALSE(BAND_DRAG(false, 60, 60));
    EXPECT_FALSE(BAND_ARMED);
    EXPECT_FALSE(BAND_SHOWN);
    EXPECT_EQ(count(GwOp::SHOW_KEPT), 1);
    EXPECT_FALSE(BAND_DRAG(true, 90, 90)) << "no longer armed";
    EXPECT_EQ(count(GwOp::BAND), 1);
    // A press while a band is still shown (its menu left open) draws the scene again first.
    BAND_PRESS(10, 10);
    BAND_DRAG(true, 50, 50);
    rec.calls.clear();
    BAND_PRESS(200, 200);
    EXPECT_EQ(count(GwOp::CLEAR), 1);
    EXPECT_EQ(count(GwOp::SWAP), 1);
    EXPECT_TRUE(BAND_ARMED);
    EXPECT_FALSE(BAND_SHOWN);
    // Without an open file a press arms nothing.
    BAND_CLEAR();
    FILE_IS_OPEN = false;
    BAND_PRESS(5, 5);
    EXPECT_FALSE(BAND_ARMED);
    EXPECT_FALSE(BAND_DRAG(true, 100, 100));
}

}  // namespace
}  // namespace mvtest
