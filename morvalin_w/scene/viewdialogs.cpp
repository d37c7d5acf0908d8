/*
 * Turns typed texts, or the last picked point, into the view settings that the drawing code
 * shares. The numeric setters parse first and return false before any setting is touched when no
 * number is found. A new scale or centre is followed by VREKPLOT in a mode that recomputes the
 * whole view, and a new perspective by mode 1, which only draws again.
 */
#include "viewdialogs.h"

#include <cmath>
#include <cstring>

#include "windowstate.h"
#include "drawsettings.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "matrix.h"
#include "parameters.h"
#include "picking.h"
#include "tables.h"
#include "textlines.h"
#include "transform.h"
#include "vrekplot.h"

namespace morvalin {

namespace {

bool read_number(std::string_view text, float& v) {
    double value = 0;
    if (!ftext::read_first_real(text, value)) return false;
    v = static_cast<float>(value);
    return true;
}

bool read_integer(std::string_view text, int& v) {
    ftext::FreeReader reader(text);
    return reader.integer(v);
}

}  // namespace

// The blanks in front move behind the number, so the width stays w: 0.5 with w = 8 and d = 4
// becomes "0.5000" and two blanks.
std::string LEFT_FIELD(double v, int w, int d) {
    std::string s = ftext::F(v, w, d);
    const size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? std::string() : s.substr(first);
    s.resize(static_cast<size_t>(w), ' ');
    return s;
}

bool SET_ROTATION_STEP(std::string_view text) {
    float v = 0;
    if (!read_number(text, v)) return false;
    ANG = std::fabs(v);
    SETDEFAULTS();
    return true;
}

bool SET_SCREEN_SCALE(std::string_view text) {
    float v = 0;
    if (!read_number(text, v)) return false;
    SCALE = std::fabs(v);
    ZOOM = 1.0f;
    VREKPLOT(0);
    return true;
}

void RESET_SCREEN_SCALE() {
    SCALE = 0.0f;
    ZOOM = 1.0f;
    VREKPLOT(0);
}

WindowSizeCheck CHECK_WINDOW_SIZE(std::string_view width_text, std::string_view height_text, int& width,
                                  int& height) {
    // The height is not read when the width fails, and a TooLarge result leaves the typed sizes in
    // the outputs, so they are usable only after Accepted.
    if (!read_integer(width_text, width) || !read_integer(height_text, height)) return WindowSizeCheck::Unreadable;
    if (width < 2 || height < 2) return WindowSizeCheck::Unreadable;
    if (width > WINDOW_MAXW || height > WINDOW_MAXH) return WindowSizeCheck::TooLarge;
    return WindowSizeCheck::Accepted;
}

void CENTRE_ON_DRAWN_ATOM(int n) {
    if (n < 1 || n > NDRAWN) return;
    for (int k = 0; k < 3; ++k) CENTRE[k] = DXYZ(n, k + 1);
    VREKPLOT(3);
}

std::vector<std::string> CENTRE_LIST_ITEMS() {
    std::vector<std::string> items;
    for (int t = 1; t <= NATOM - 1; ++t) items.emplace_back(trimmed_view(ATOM(t).name, 10));
    items.emplace_back("[1/2 1/2 1/2]");
    items.emplace_back("[0 0 0]");
    return items;
}

bool CENTRE_LIST_FIELDS(int s, std::string fields[3]) {
    if (s >= 1 && s < NATOM) {
        for (int k = 0; k < 3; ++k) fields[k] = LEFT_FIELD(ATOM(s).xyz[k], 8, 4);
        return true;
    }
    if (s == NATOM || s == NATOM + 1) {
        for (int k = 0; k < 3; ++k) fields[k] = s == NATOM ? "1/2" : "0";
        return true;
    }
    return false;
}

void SET_CENTRE_FROM_TEXTS(const std::string fields[3]) {
    char words[3][10];
    // READ_XYZ gets one block of three 10-character words without terminators. Blanks fill the
    // short texts, and longer ones are cut at 10.
    std::memset(words, ' ', sizeof words);
    for (int k = 0; k < 3; ++k) std::memcpy(words[k], fields[k].data(), std::min<size_t>(fields[k].size(), 10));
    float xyz[3];
    bool ok = false;
    READ_XYZ(&words[0][0], 10, xyz, ok);
    if (ok)
        for (int k = 0; k < 3; ++k) CENTRE[k] = xyz[k];
    VREKPLOT(3);
}

void ALTER_SCREEN_CENTER_MOUSE() {
    VCENTRE[0] = MOUSE_WX;
    VCENTRE[1] = MOUSE_WY;
    float V3[9], inverse[9], det = 0, q[3];
    PUT4IN3(VIEWT, V3);
    // Undoes the view transform: subtracting its translation and applying the inverse of its 3x3
    // part turns the picked view position into a centre in structure coordinates. VCENTRE[2] is
    // left alone, which keeps the depth.
    for (int k = 0; k < 3; ++k) q[k] = VCENTRE[k] - VIEWT[9 + k];
    INV3(V3, inverse, det);
    MATVEC(inverse, q, CENTRE);
    VREKPLOT(3);
}

bool SET_PERSPECTIVE(std::string_view text) {
    float v = 0;
    if (!read_number(text, v)) return false;
    const float old = PERS;
    PERS = std::fabs(v);
    CHECKPERS(CELLPAR.data(), PERS);
    // The comparison comes after CHECKPERS, so a typed value that is capped back to the old one
    // causes no redraw.
    if (std::fabs(PERS - old) > 0.001f) VREKPLOT(1);
    return true;
}

}  // namespace morvalin
