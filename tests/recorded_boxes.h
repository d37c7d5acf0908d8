// The message boxes a test's code shows, recorded in order instead of shown, over empty structure
// tables: the set-up shared by the tests of the cell-line routines and of the symmetry.dll binding.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables.h"
#include "vrekfeedback.h"

namespace boxtest {

// The texts of the boxes shown since the test began.
inline std::vector<std::string> g_boxes;

struct BoxRecorder : morvalin::BoxHandler {
    int show(morvalin::BoxKind, const std::string& text, const std::string&) override {
        g_boxes.push_back(text);
        return morvalin::BOX_OK;
    }
};
inline BoxRecorder record_box;

struct RecordedBoxesTest : ::testing::Test {
    void SetUp() override {
        g_boxes.clear();
        old = morvalin::SET_BOX_HANDLER(&record_box);
        morvalin::CLEAR_STRUCTURE_TABLES();
    }
    void TearDown() override { morvalin::SET_BOX_HANDLER(old); }
    morvalin::BoxHandler* old = nullptr;
};

}  // namespace boxtest
