// Dialog layer, portable half: template reading, binding, and every set and get on dialogs that are
// not shown.  Templates come from a .res file compiled with windres at build time, and from byte
// arrays made by hand where windres cannot write the form (standard creation data, ordinals).
#include <gtest/gtest.h>

#include <string_view>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "QUELMO.h"
#include "QUELMO_port.h"

using namespace morvalin;

namespace {

// ---- Templates: the RT_DIALOG entries of the compiled .res file, and hand-made arrays ----

using Bytes = std::vector<unsigned char>;

std::map<int, Bytes>& templates() {
    static std::map<int, Bytes> t;
    return t;
}

std::uint32_t le32(const Bytes& b, size_t p) {
    return b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (static_cast<std::uint32_t>(b[p + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, size_t p) { return static_cast<std::uint16_t>(b[p] | (b[p + 1] << 8)); }

// A .res file is a run of entries: data size, header size, type and name (0xFFFF + ordinal or a
// string), then the rest of the header and the data, each entry aligned to 4 bytes.
void load_res_file() {
    std::ifstream in(QUELMO_TEST_RES, std::ios::binary);
    ASSERT_TRUE(in) << QUELMO_TEST_RES;
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t p = 0;
    while (p + 8 <= b.size()) {
        const std::uint32_t data_size = le32(b, p), header_size = le32(b, p + 4);
        int type = -1, name = -1;
        if (le16(b, p + 8) == 0xFFFF) type = le16(b, p + 10);
        if (type >= 0 && le16(b, p + 12) == 0xFFFF) name = le16(b, p + 14);
        const size_t data = p + header_size;
        if (type == 5 && name >= 0) templates()[name] = Bytes(b.begin() + data, b.begin() + data + data_size);
        p = (data + data_size + 3) & ~static_cast<size_t>(3);
    }
}

bool test_loader(int id, void*, const void** data, std::size_t* size) {
    auto it = templates().find(id);
    if (it == templates().end()) return false;
    *data = it->second.data();
    *size = it->second.size();
    return true;
}

// Hand-made templates.
struct Writer {
    Bytes b;
    void w16(int v) { b.push_back(static_cast<unsigned char>(v & 0xFF)); b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF)); }
    void w32(std::uint32_t v) { w16(static_cast<int>(v & 0xFFFF)); w16(static_cast<int>(v >> 16)); }
    void str(const std::string& s) { for (char c : s) w16(static_cast<unsigned char>(c)); w16(0); }
    void ord(int v) { w16(0xFFFF); w16(v); }
    void align() { while (b.size() % 4) b.push_back(0); }
};

// Standard header: menu and class by ordinal, a title, no font.
void std_header(Writer& w, std::uint32_t style, int items) {
    w.w32(style); w.w32(0); w.w16(items); w.w16(1); w.w16(2); w.w16(30); w.w16(40);
}
void std_item(Writer& w, std::uint32_t style, int id, int class_ord, const std::string& title) {
    w.align();
    w.w32(style); w.w32(0); w.w16(0); w.w16(0); w.w16(10); w.w16(10); w.w16(id);
    w.ord(class_ord);
    w.str(title);
}

// Bad-style reports end the program; the tests take the text and leave by an exception instead.
struct BadStyle : std::runtime_error {
    std::string caption;
    BadStyle(const std::string& t, const std::string& c) : std::runtime_error(t), caption(c) {}
};

// What the portable half asked of the window side, recorded.
std::vector<std::string> calls;
std::vector<std::int32_t> deleted_brushes;

// The port of the tests: templates from the test resources, bad styles as exceptions, the window
// calls recorded; brushes stay plain colour records.
struct RecordingPort : QuelmoPort {
    bool load_template(int id, void* module, const void** data, std::size_t* size) override {
        return test_loader(id, module, data, size);
    }
    void report_bad_style(const std::string& text, const std::string& caption) override {
        throw BadStyle(text, caption);
    }
    void data2dialog(DialogRecord&, int pos) override { calls.push_back("push " + std::to_string(pos)); }
    void dialog2data(DialogRecord&, int pos) override { calls.push_back("read " + std::to_string(pos)); }
    bool list_line2dialog(DialogRecord&, int pos, int item) override {
        calls.push_back("line " + std::to_string(pos) + " " + std::to_string(item));
        return takes_lines;
    }
    void exit_dialog(DialogRecord&) override { calls.push_back("exit"); }
    void tab_show(DialogRecord&, int tab, int child, bool show) override {
        calls.push_back("tab " + std::to_string(tab) + " " + std::to_string(child) + (show ? " show" : " hide"));
    }
    void delete_brush(std::int32_t b) override { deleted_brushes.push_back(b); }
    bool takes_lines = true;  // whether the window can replace one list line alone
};

class Quelmo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (templates().empty()) load_res_file();
    }
    void SetUp() override {
        // The templates are compiled by the cross tools' resource compiler; a native tree
        // configured without them has none to read.
        if (std::string_view(QUELMO_TEST_RES).empty()) GTEST_SKIP() << "no resource compiler";
        saved = SET_QUELMO_PORT(&port);
        calls.clear();
        deleted_brushes.clear();
        current_dialog = nullptr;
    }
    void TearDown() override {
        DLGUNINIT(dlg);
        SET_QUELMO_PORT(saved);
        current_dialog = nullptr;
    }
    TemplateReader reader(int id) {
        const Bytes& b = templates().at(id);
        return TemplateReader(b.data(), b.size());
    }
    RecordingPort port;
    QuelmoPort* saved = nullptr;
    DialogRecord dlg;
};

std::vector<std::int32_t> ints(ControlRecord& c) { return c.int_values; }
std::vector<bool> logs(ControlRecord& c) {
    std::vector<bool> v;
    for (LOGICAL l : c.log_values) v.push_back(is_true(l));
    return v;
}

// ---- Template reading ----

TEST_F(Quelmo, StandardAndExtendedFormsReadAlike) {
    TemplateReader rs = reader(100), rx = reader(101);
    TemplateHeader hs, hx;
    READ_TEMPLATE_HEADER(rs, hs);
    READ_TEMPLATE_HEADER(rx, hx);
    EXPECT_EQ(hs.extended, 0);
    EXPECT_EQ(hx.extended, 1);
    EXPECT_EQ(hs.style, hx.style);
    EXPECT_EQ(hs.ext_style, hx.ext_style);
    EXPECT_EQ(hs.item_count, 19);
    EXPECT_EQ(hx.item_count, 19);
    EXPECT_EQ(std::vector<int>({hs.x, hs.y, hs.width, hs.height}), std::vector<int>({10, 20, 240, 150}));
    EXPECT_EQ(std::vector<int>({hx.x, hx.y, hx.width, hx.height}), std::vector<int>({10, 20, 240, 150}));
    EXPECT_EQ(hs.title, "Binding Test");
    EXPECT_EQ(hx.title, "Binding Test");
    // The font block: the extended form has weight, italic and character set after the size.
    EXPECT_EQ(hs.font_size, 8);
    EXPECT_EQ(hx.font_size, 8);
    EXPECT_EQ(hs.font_name, "MS Sans Serif");
    EXPECT_EQ(hx.font_name, "MS Sans Serif");
    EXPECT_EQ(hs.menu_ordinal, -1);
    EXPECT_EQ(hs.class_ordinal, -1);
    EXPECT_TRUE(hs.class_name.blank());

    for (int i = 1; i <= hs.item_count; ++i) {
        TemplateItem a, b;
        READ_TEMPLATE_ITEM(rs, false, a);
        READ_TEMPLATE_ITEM(rx, true, b);
        SCOPED_TRACE(i);
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.ext_style, b.ext_style);
        EXPECT_EQ(std::vector<int>({a.x, a.y, a.width, a.height}), std::vector<int>({b.x, b.y, b.width, b.height}));
        EXPECT_EQ(a.class_ordinal, b.class_ordinal);
        EXPECT_EQ(a.class_name.view(), b.class_name.view());
        EXPECT_EQ(a.title_ordinal, b.title_ordinal);
        EXPECT_EQ(a.title.view(), b.title.view());
        if (i < hs.item_count) EXPECT_EQ(a.id, b.id);
        if (i == hs.item_count) {
            // 70000 needs 32 bits: the standard form keeps its low 16 bits.
            EXPECT_EQ(b.id, 70000);
            EXPECT_EQ(a.id, 70000 & 0xFFFF);
            // A title over 256 characters is cut to its first 256.
            std::string want = "L";
            for (int k = 0; k < 26; ++k) want += "0123456789";
            EXPECT_EQ(std::string(a.title.view()), want.substr(0, 256));
        }
    }
    EXPECT_FALSE(rs.overrun);
    EXPECT_FALSE(rx.overrun);
    EXPECT_EQ(rs.pos, (rs.size + 3) & ~static_cast<size_t>(3));  // the last item ends the template
}

TEST_F(Quelmo, OrdinalsAndStandardCreationData) {
    // Menu by ordinal, class by ordinal (the system dialog class), an icon static whose title is a
    // resource number, and a custom item with 4 bytes of creation data (size word 6: it counts
    // itself) before a push button.
    Writer w;
    std_header(w, 0x80000000, 3);
    w.ord(7);        // menu
    w.ord(0x8002);   // class
    w.str("Ordinals");
    std_item(w, 0x50000003, 11, 0x82, "");
    w.b.resize(w.b.size() - 2);
    w.ord(321);      // title by ordinal instead of the empty string
    w.w16(0);
    w.align();
    w.w32(0x50000000); w.w32(0); w.w16(0); w.w16(0); w.w16(5); w.w16(5); w.w16(12);
    w.str("Custom");
    w.str("x");
    w.w16(6); w.w16(0x1111); w.w16(0x2222);
    std_item(w, 0x50010000, 13, 0x80, "After");
    w.w16(0);
    TemplateReader r(w.b.data(), w.b.size());
    TemplateHeader h;
    READ_TEMPLATE_HEADER(r, h);
    EXPECT_EQ(h.menu_ordinal, 7);
    EXPECT_TRUE(h.menu_name.blank());
    EXPECT_EQ(h.class_ordinal, 0x8002);
    EXPECT_EQ(h.title, "Ordinals");
    EXPECT_TRUE(h.font_name.blank());
    TemplateItem a, b, c;
    READ_TEMPLATE_ITEM(r, false, a);
    READ_TEMPLATE_ITEM(r, false, b);
    READ_TEMPLATE_ITEM(r, false, c);
    EXPECT_EQ(a.title_ordinal, 321);
    EXPECT_TRUE(a.title.blank());
    EXPECT_EQ(a.class_ordinal, 0x82);
    EXPECT_EQ(b.class_ordinal, -1);
    EXPECT_EQ(b.class_name, "Custom");
    EXPECT_EQ(b.creation_data_size, 6);
    EXPECT_EQ(c.id, 13);
    EXPECT_EQ(c.class_ordinal, 0x80);
    EXPECT_EQ(c.title, "After");
    EXPECT_FALSE(r.overrun);
}

TEST_F(Quelmo, ClassNamesBindWhateverTheirLetterCase) {
    // Our resource compiler writes class names in capitals (the .res items above); names written
    // as the window system spells them bind too, and a system class given by name is not bound.
    Writer w;
    std_header(w, 0x80000000, 3);
    w.w16(0); w.w16(0); w.str("");
    for (auto [id, cls] : {std::pair<int, const char*>{21, "msctls_trackbar32"}, {22, "Button"}, {23, "SysTabControl32"}}) {
        w.align();
        w.w32(0x50000000); w.w32(0); w.w16(0); w.w16(0); w.w16(9); w.w16(9); w.w16(id);
        w.str(cls);
        w.str("");
        w.w16(0);
    }
    templates()[140] = w.b;
    ASSERT_TRUE(DLGINIT(140, dlg));
    EXPECT_EQ(dlg.control_count, 2);
    EXPECT_EQ(dlg.control(1).kind, KIND_TRACK_BAR);
    EXPECT_EQ(dlg.control(2).kind, KIND_TAB);
    EXPECT_EQ(ID2INDEX(dlg, 22), 0);
    templates().erase(140);
}

TEST_F(Quelmo, ExtendedCreationDataCountsTheBytesAfterItsWord) {
    TemplateReader r = reader(130);
    TemplateHeader h;
    READ_TEMPLATE_HEADER(r, h);
    TemplateItem a, b;
    READ_TEMPLATE_ITEM(r, true, a);
    READ_TEMPLATE_ITEM(r, true, b);
    EXPECT_EQ(a.creation_data_size, 6);
    EXPECT_EQ(b.id, 502);
    EXPECT_EQ(b.class_ordinal, 0x80);
    EXPECT_EQ(b.title, "After");
    EXPECT_FALSE(r.overrun);

    ASSERT_TRUE(DLGINIT(130, dlg));
    EXPECT_EQ(dlg.control_count, 1);
    EXPECT_EQ(dlg.control(1).control_id, 502);
}

TEST_F(Quelmo, TruncatedTemplateDoesNotReadPastItsEnd) {
    Bytes b = templates().at(100);
    b.resize(b.size() / 2);
    TemplateReader r(b.data(), b.size());
    TemplateHeader h;
    READ_TEMPLATE_HEADER(r, h);
    TemplateItem it;
    for (int i = 0; i < h.item_count; ++i) READ_TEMPLATE_ITEM(r, false, it);
    EXPECT_TRUE(r.overrun);
}

TEST_F(Quelmo, TemplateLayoutFollowsTheHeaderAndRefusesACutOne) {
    ASSERT_FALSE(templates().empty());
    for (const auto& [id, bytes] : templates()) {
        TemplateReader r(bytes.data(), bytes.size());
        TemplateHeader h;
        READ_TEMPLATE_HEADER(r, h);
        TemplateLayout layout;
        ASSERT_TRUE(TEMPLATE_LAYOUT(bytes.data(), bytes.size(), layout)) << id;
        EXPECT_EQ(layout.items, r.pos) << id;
        EXPECT_EQ(layout.menu, h.extended ? 26u : 18u) << id;
        EXPECT_LT(layout.window_class, layout.title) << id;
        // Cut anywhere inside the header (the fixed head, or a text without its terminator), the
        // template is refused.
        for (size_t cut = 0; cut < layout.fields_end; ++cut) {
            TemplateLayout part;
            EXPECT_FALSE(TEMPLATE_LAYOUT(bytes.data(), cut, part)) << id << " cut at " << cut;
        }
    }
}

// ---- Binding ----

struct KindCase {
    int id;
    int kind;
    std::vector<std::int32_t> ints;
    std::vector<bool> logs;
    std::string text1;
    int ntexts;
    int ncallbacks;
};

TEST_F(Quelmo, BindsEveryKindWithItsInitialValues) {
    const std::vector<KindCase> cases = {
        {1000, KIND_STATIC, {-1, -1, 0}, {true, true}, "Label", 1, 1},
        {1001, KIND_GROUP_BOX, {-1, -1}, {true, true}, "Group", 1, 0},
        {1, KIND_PUSH_BUTTON, {0, -1, -1}, {true, true}, "OK", 1, 1},
        {1002, KIND_CHECK_BOX, {0, -1, -1}, {true, true, true}, "Check", 1, 1},
        {1003, KIND_RADIO_BUTTON, {5, 7, 0, -1, -1}, {true, true, true}, "R1", 1, 1},
        {1004, KIND_RADIO_BUTTON, {5, 7, 0, -1, -1}, {true, false, true}, "R2", 1, 1},
        {1006, KIND_EDIT, {-1, -1}, {true, true}, "", 1, 4},
        {1007, KIND_SCROLL_BAR, {0, 100, 1, 10, 1}, {true, true}, "", 0, 1},
        {1008, KIND_LIST_BOX, {0, 0}, {true, true}, "", 1, 2},
        {1009, KIND_COMBO_BOX, {0}, {true, true}, "", 1, 4},
        {1010, KIND_DROP_DOWN_LIST, {0, 0}, {true, false, true}, "", 1, 2},
        {1011, KIND_UP_DOWN, {0, 100, 0}, {true, true}, "", 0, 1},
        {1012, KIND_TRACK_BAR, {0, 100, 1, 10, 0, 1}, {true, true}, "", 0, 1},
        {1013, KIND_PROGRESS_BAR, {0, 100, 0}, {true, true}, "", 0, 0},
        {1014, KIND_TAB, {0, 0}, {true, false, true}, "", 1, 2},
        {2, KIND_PUSH_BUTTON, {0, -1, -1}, {true, true}, "Cancel", 1, 1},
    };
    for (int form : {100, 101}) {
        SCOPED_TRACE(form);
        DLGUNINIT(dlg);
        ASSERT_TRUE(DLGINIT(form, dlg));
        EXPECT_EQ(dlg.dialog_id, form);
        EXPECT_EQ(dlg.return_value, 1);
        EXPECT_TRUE(is_true(dlg.dirty));
        EXPECT_TRUE(is_true(dlg.combo_edit_current));
        EXPECT_FALSE(is_true(dlg.flushing));
        EXPECT_EQ(dlg.dialog_callback, &DEFAULTCALLBACK);
        // 19 items, the custom class is skipped; the extra last element keeps the module handle.
        EXPECT_EQ(dlg.control_count, 18);
        ASSERT_EQ(dlg.controls.size(), 20u);
        EXPECT_EQ(dlg.controls.back().kind, 0);
        EXPECT_EQ(dlg.controls.back().control_id, 0);
        EXPECT_EQ(ID2INDEX(dlg, 1015), 0);
        EXPECT_EQ(ID2INDEX(dlg, 1014), ID2INDEX(dlg, 1013) + 1);
        for (const KindCase& k : cases) {
            SCOPED_TRACE(k.id);
            const int pos = ID2INDEX(dlg, k.id);
            ASSERT_GT(pos, 0);
            ControlRecord& c = dlg.control(pos);
            EXPECT_EQ(c.kind, k.kind);
            EXPECT_TRUE(is_true(c.dirty));
            EXPECT_FALSE(is_true(c.duplicate));
            EXPECT_EQ(ints(c), k.ints);
            EXPECT_EQ(logs(c), k.logs);
            ASSERT_EQ(c.text_count(), k.ntexts);
            if (k.ntexts > 0) EXPECT_EQ(c.tval(1), k.text1);
            ASSERT_EQ(c.callback_count(), k.ncallbacks);
        }
        ControlRecord& ok = dlg.control(ID2INDEX(dlg, 1));
        EXPECT_EQ(ok.cb(1), &DEFAULTPUSHBUTTONCALLBACK);
        EXPECT_EQ(dlg.control(ID2INDEX(dlg, 1000)).cb(1), nullptr);
        EXPECT_EQ(dlg.control(ID2INDEX(dlg, 1006)).cb(4), &DEFAULTCALLBACK);
        // The last static's id: all 32 bits in the extended form.
        EXPECT_EQ(dlg.control(18).control_id, form == 101 ? 70000 : 70000 & 0xFFFF);
    }
}

TEST_F(Quelmo, EmptyTemplate) {
    ASSERT_TRUE(DLGINIT(110, dlg));
    EXPECT_EQ(dlg.control_count, 0);
    ASSERT_EQ(dlg.controls.size(), 1u);
    EXPECT_EQ(dlg.controls[0].kind, 0);
    EXPECT_EQ(dlg.controls[0].int_count() + dlg.controls[0].text_count(), 0);
}

TEST_F(Quelmo, MissingTemplateLeavesTheListsAlone) {
    ASSERT_TRUE(DLGINIT(110, dlg));
    dlg.return_value = 9;
    EXPECT_FALSE(DLGINIT(999, dlg));
    EXPECT_EQ(dlg.dialog_id, 999);
    EXPECT_EQ(dlg.return_value, 1);
    EXPECT_EQ(dlg.controls.size(), 1u);
}

struct RadioCase {
    int template_id;
    int id;
    int first, last;
    bool checked;
};

TEST_F(Quelmo, RadioGroups) {
    const RadioCase cases[] = {
        // Two closed groups.
        {111, 201, 1, 2, true}, {111, 202, 1, 2, false},
        {111, 203, 3, 5, true}, {111, 204, 3, 5, false}, {111, 205, 3, 5, false},
        {111, 206, 6, 6, true},  // a plain radio button is a group of its own
        // The unclosed group ends with the template: its buttons get valid bounds.
        {112, 301, 1, 3, true}, {112, 302, 1, 3, false}, {112, 304, 1, 3, false},
        // Three automatic buttons at the end without WS_GROUP, after three statics sharing id -1.
        {113, 401, 4, 6, true}, {113, 402, 4, 6, false}, {113, 403, 4, 6, false},
    };
    int loaded = 0;
    for (const RadioCase& r : cases) {
        SCOPED_TRACE(testing::Message() << "template " << r.template_id << ", control " << r.id);
        if (r.template_id != loaded) {
            if (loaded != 0) DLGUNINIT(dlg);
            ASSERT_TRUE(DLGINIT(r.template_id, dlg));
            loaded = r.template_id;
        }
        ControlRecord& c = dlg.control(ID2INDEX(dlg, r.id));
        EXPECT_EQ(c.ival(1), r.first);
        EXPECT_EQ(c.ival(2), r.last);
        EXPECT_EQ(is_true(c.lval(2)), r.checked);
    }

    // The statics sharing id -1 in the last template.
    ASSERT_EQ(loaded, 113);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(is_true(dlg.control(p).duplicate));
    EXPECT_EQ(ID2INDEX(dlg, 65535), 1);  // -1 in a standard template reads 65535; the first wins
    char text[8];
    EXPECT_FALSE(DLGGETCHAR(dlg, 65535, text, 8));
    EXPECT_FALSE(DLGSETCHAR(dlg, 65535, "x"));

    // Setting the state within the unclosed group works on the bounds it got.
    DLGUNINIT(dlg);
    ASSERT_TRUE(DLGINIT(112, dlg));
    EXPECT_TRUE(DLGSETLOG(dlg, 304, LTRUE));
    LOGICAL v = 0;
    EXPECT_TRUE(DLGGETLOG(dlg, 301, v));
    EXPECT_FALSE(is_true(v));
}

TEST_F(Quelmo, RefusedStylesReportAndEnd) {
    const std::vector<std::pair<int, std::string>> cases = {
        {120, "BS_OWNERDRAW"},       {121, "BS_USERBUTTON"},        {122, "<unknown>"},
        {123, "ES_MULTILINE"},       {124, "LBS_OWNERDRAWFIXED"},   {125, "LBS_OWNERDRAWVARIABLE"},
        {126, "CBS_OWNERDRAWFIXED"}, {127, "CBS_OWNERDRAWVARIABLE"}, {128, "<unknown>"},
    };
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(id);
        DLGUNINIT(dlg);
        try {
            DLGINIT(id, dlg);
            ADD_FAILURE() << "not refused";
        } catch (const BadStyle& e) {
            // The identifier sits left in a 20-character field whose blanks end the text.
            EXPECT_EQ(std::string(e.what()),
                      "Invalid style " + name + " used for control 1040" + std::string(16, ' '));
            EXPECT_EQ(e.caption, "Unsupported Dialog Control Style");
        }
    }
}

TEST_F(Quelmo, BadStyleEndsTheProgram) {
    QuelmoPort native;   // the default report: the text on stderr
    SET_QUELMO_PORT(&native);
    EXPECT_EXIT(DLGBADSTYLE(-7, "ES_MULTILINE  "), ::testing::ExitedWithCode(1),
                "Invalid style ES_MULTILINE used for control -7");
}

// ---- Setting and reading values on a dialog that is not shown ----

enum class T { Int, Log, Text, Sub };
struct SetGetCase {
    int id;
    T type;
    int index;
    bool taken;
};

void probe(DialogRecord&, int, int) {}

TEST_F(Quelmo, SetAndGetTableOverKindsAndIndexKinds) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    // Give the lists items so that item indices can be taken.
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 2, IDX_ITEM_COUNT));
    ASSERT_TRUE(DLGSETINT(dlg, 1009, 2, IDX_ITEM_COUNT));
    ASSERT_TRUE(DLGSETINT(dlg, 1010, 2, IDX_ITEM_COUNT));
    ASSERT_TRUE(DLGSETINT(dlg, 1014, 2, IDX_ITEM_COUNT));
    const std::vector<SetGetCase> cases = {
        // Integers.
        {1000, T::Int, IDX_TEXT_COLOUR, true}, {1000, T::Int, IDX_DEFAULT, false},
        {1001, T::Int, IDX_TEXT_COLOUR, true}, {1001, T::Int, IDX_IMAGE, false},
        {1, T::Int, IDX_IMAGE, true}, {1, T::Int, IDX_TEXT_COLOUR, true}, {1, T::Int, IDX_POSITION, false},
        {1002, T::Int, IDX_IMAGE, true}, {1002, T::Int, IDX_STATE, false},
        {1003, T::Int, IDX_IMAGE, true}, {1003, T::Int, IDX_TEXT_COLOUR, true}, {1003, T::Int, IDX_DEFAULT, false},
        {1006, T::Int, IDX_TEXT_COLOUR, true}, {1006, T::Int, IDX_STATE, false},
        {1007, T::Int, IDX_DEFAULT, true}, {1007, T::Int, IDX_POSITION, true}, {1007, T::Int, IDX_MAXIMUM, true},
        {1007, T::Int, IDX_LINE_STEP, true}, {1007, T::Int, IDX_PAGE_STEP, true}, {1007, T::Int, IDX_MINIMUM, true},
        {1007, T::Int, IDX_TICK_STEP, false},
        {1008, T::Int, 1, true}, {1008, T::Int, 2, true}, {1008, T::Int, IDX_STATE, false},
        {1009, T::Int, IDX_STATE, false}, {1009, T::Int, 1, false},
        {1010, T::Int, IDX_STATE, true}, {1010, T::Int, 1, false},
        {1011, T::Int, IDX_POSITION, true}, {1011, T::Int, IDX_MAXIMUM, true}, {1011, T::Int, IDX_MINIMUM, true},
        {1011, T::Int, IDX_LINE_STEP, false},
        {1012, T::Int, IDX_TICK_STEP, true}, {1012, T::Int, IDX_PAGE_STEP, true}, {1012, T::Int, IDX_ITEM_COUNT, false},
        {1013, T::Int, IDX_MINIMUM, true}, {1013, T::Int, IDX_PAGE_STEP, false},
        {1014, T::Int, IDX_STATE, true}, {1014, T::Int, 2, true}, {1014, T::Int, 3, false},
        // Logicals.
        {1000, T::Log, IDX_DEFAULT, true}, {1000, T::Log, IDX_VISIBLE, true}, {1000, T::Log, IDX_STATE, false},
        {1002, T::Log, IDX_STATE, true}, {1002, T::Log, IDX_ENABLED, true}, {1002, T::Log, IDX_VISIBLE, true},
        {1003, T::Log, IDX_DEFAULT, true},
        {1010, T::Log, IDX_DEFAULT, true}, {1010, T::Log, IDX_VISIBLE, true}, {1010, T::Log, IDX_STATE, false},
        {1014, T::Log, IDX_VISIBLE, true}, {1013, T::Log, IDX_ENABLED, true}, {1007, T::Log, IDX_CAPTION, false},
        // Texts.
        {1000, T::Text, IDX_CAPTION, true}, {1001, T::Text, IDX_DEFAULT, true}, {1, T::Text, IDX_CAPTION, true},
        {1002, T::Text, IDX_STATE, false}, {1006, T::Text, IDX_STATE, true}, {1006, T::Text, IDX_CAPTION, false},
        {1007, T::Text, IDX_DEFAULT, false}, {1011, T::Text, IDX_DEFAULT, false}, {1013, T::Text, IDX_DEFAULT, false},
        {1008, T::Text, 2, true}, {1008, T::Text, 3, false},
        {1009, T::Text, IDX_STATE, true}, {1009, T::Text, 1, true}, {1009, T::Text, 3, false},
        {1010, T::Text, 2, true}, {1014, T::Text, 1, true}, {1014, T::Text, 3, false},
        // Routines.
        {1000, T::Sub, EVT_STATIC, true}, {1000, T::Sub, EVT_CLICKED, false}, {1001, T::Sub, IDX_DEFAULT, false},
        {1, T::Sub, EVT_CLICKED, true}, {1002, T::Sub, IDX_DEFAULT, true}, {1003, T::Sub, EVT_CHANGED, false},
        {1006, T::Sub, EVT_UPDATED, true}, {1006, T::Sub, EVT_FOCUS_GAINED, true}, {1006, T::Sub, EVT_FOCUS_LOST, true},
        {1006, T::Sub, EVT_SELECTED, false}, {1007, T::Sub, EVT_CHANGED, true}, {1011, T::Sub, IDX_DEFAULT, true},
        {1012, T::Sub, EVT_CHANGED, true}, {1013, T::Sub, IDX_DEFAULT, false},
        {1008, T::Sub, EVT_DOUBLE_CLICKED, true}, {1008, T::Sub, EVT_CHANGED, false},
        {1009, T::Sub, EVT_CHANGED, true}, {1009, T::Sub, EVT_UPDATED, true}, {1010, T::Sub, EVT_UPDATED, false},
        {1014, T::Sub, EVT_SELECTING, true}, {1014, T::Sub, EVT_DOUBLE_CLICKED, false},
    };
    for (const SetGetCase& k : cases) {
        SCOPED_TRACE("id " + std::to_string(k.id) + " index " + std::to_string(k.index));
        switch (k.type) {
            case T::Int: {
                EXPECT_EQ(DLGSETINT(dlg, k.id, 7, k.index), k.taken);
                std::int32_t v = -99;
                EXPECT_EQ(DLGGETINT(dlg, k.id, v, k.index), k.taken);
                EXPECT_EQ(v, k.taken ? 7 : -99);
                break;
            }
            case T::Log: {
                EXPECT_EQ(DLGSETLOG(dlg, k.id, LTRUE, k.index), k.taken);
                LOGICAL v = 5;
                EXPECT_EQ(DLGGETLOG(dlg, k.id, v, k.index), k.taken);
                EXPECT_EQ(v, k.taken ? LTRUE : 5);
                break;
            }
            case T::Text: {
                EXPECT_EQ(DLGSETCHAR(dlg, k.id, "Value", k.index), k.taken);
                char v[10] = "unchanged";
                EXPECT_EQ(DLGGETCHAR(dlg, k.id, v, 9, k.index), k.taken);
                EXPECT_EQ(std::string(v, 9), k.taken ? "Value    " : "unchanged");
                break;
            }
            case T::Sub: EXPECT_EQ(DLGSETSUB(dlg, k.id, probe, k.index), k.taken); break;
        }
    }
    // Unknown ids are refused and leave the record clean; the dialog's own id binds its callback.
    for (ControlRecord& c : dlg.controls) c.dirty = LFALSE;
    dlg.dirty = LFALSE;
    EXPECT_FALSE(DLGSETINT(dlg, 4242, 1));
    EXPECT_FALSE(is_true(dlg.dirty));
    EXPECT_TRUE(DLGSETSUB(dlg, 100, probe, EVT_CLICKED));
    EXPECT_EQ(dlg.dialog_callback, &probe);
    EXPECT_FALSE(DLGSETSUB(dlg, 4242, probe));
    // A refused set on an existing control still marks it.
    EXPECT_FALSE(DLGSETINT(dlg, 1, 3, IDX_POSITION));
    EXPECT_TRUE(is_true(dlg.dirty));
    EXPECT_TRUE(is_true(dlg.control(ID2INDEX(dlg, 1)).dirty));
    EXPECT_TRUE(calls.empty());  // nothing is shown: no transfer at all
}

TEST_F(Quelmo, FreshValuesReadBackAsBound) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    std::int32_t v = 0;
    LOGICAL l = 0;
    EXPECT_TRUE(DLGGETLOG(dlg, 1002, l));
    EXPECT_TRUE(is_true(l));  // a check box starts checked
    EXPECT_TRUE(DLGGETINT(dlg, 1007, v, IDX_POSITION));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(DLGGETINT(dlg, 1007, v, IDX_MINIMUM));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(DLGGETINT(dlg, 1007, v, IDX_MAXIMUM));
    EXPECT_EQ(v, 100);
    EXPECT_TRUE(DLGGETINT(dlg, 1000, v, IDX_BACK_COLOUR));
    EXPECT_EQ(v, -1);
}

TEST_F(Quelmo, ValueAccessOutsideTheListsIsRefused) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    for (int pos = 1; pos <= dlg.control_count; ++pos) {
        ControlRecord& c = dlg.control(pos);
        if (c.int_count() > 0) EXPECT_NO_THROW(c.ival(c.int_count()));
        EXPECT_THROW(c.ival(0), std::out_of_range);
        EXPECT_THROW(c.ival(c.int_count() + 1), std::out_of_range);
        EXPECT_THROW(c.lval(c.log_count() + 1), std::out_of_range);
        EXPECT_THROW(c.tval(c.text_count() + 1), std::out_of_range);
        EXPECT_THROW(c.cb(c.callback_count() + 1), std::out_of_range);
    }
}

TEST_F(Quelmo, BackgroundBrushes) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    std::int32_t v = 0;
    ASSERT_TRUE(DLGSETINT(dlg, 1003, 0x0000FF, IDX_BACK_COLOUR));
    const std::int32_t first = dlg.control(ID2INDEX(dlg, 1003)).ival(5);
    ASSERT_TRUE(DLGSETINT(dlg, 1003, 0x00FF00, IDX_BACK_COLOUR));
    EXPECT_EQ(deleted_brushes, std::vector<std::int32_t>({first}));
    EXPECT_TRUE(DLGGETINT(dlg, 1003, v, IDX_BACK_COLOUR));
    EXPECT_EQ(v, 0x00FF00);
    ASSERT_TRUE(DLGSETINT(dlg, 1000, 0x123456, IDX_BACK_COLOUR));
    // Releasing the record deletes the brushes that are still held and empties it.
    const std::int32_t b1 = dlg.control(ID2INDEX(dlg, 1003)).ival(5);
    const std::int32_t b2 = dlg.control(ID2INDEX(dlg, 1000)).ival(2);
    DLGUNINIT(dlg);
    EXPECT_EQ(deleted_brushes, std::vector<std::int32_t>({first, b2, b1}));
    EXPECT_EQ(dlg.control_count, 0);
    EXPECT_TRUE(dlg.controls.empty());
    EXPECT_TRUE(DLGINIT(100, dlg));  // and it binds again
}

TEST_F(Quelmo, RadioStateKeepsOneButtonOfTheGroup) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    auto checked = [&] {
        std::vector<bool> v;
        for (int id : {1003, 1004, 1005}) v.push_back(is_true(dlg.control(ID2INDEX(dlg, id)).lval(2)));
        return v;
    };
    EXPECT_TRUE(DLGSETLOG(dlg, 1005, 1));  // any word with the lowest bit set
    EXPECT_EQ(checked(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(dlg.control(ID2INDEX(dlg, 1005)).lval(2), LTRUE);
    EXPECT_TRUE(DLGSETLOG(dlg, 1005, LFALSE));
    EXPECT_EQ(checked(), std::vector<bool>({true, false, false}));
}

TEST_F(Quelmo, TextsAreCutAndPadded) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    const std::string long_text = std::string(250, 'a') + std::string(50, 'b');
    ASSERT_TRUE(DLGSETCHAR(dlg, 1006, long_text));
    DlgText full;
    FText<20> short_text;
    FText<300> wide;
    EXPECT_TRUE(DLGGETCHAR(dlg, 1006, full));
    EXPECT_EQ(full.view(), long_text.substr(0, 256));
    EXPECT_TRUE(DLGGETCHAR(dlg, 1006, short_text));
    EXPECT_EQ(short_text.view(), std::string(20, 'a'));
    EXPECT_TRUE(DLGGETCHAR(dlg, 1006, wide));
    EXPECT_EQ(wide.view(), long_text.substr(0, 256) + std::string(44, ' '));
    EXPECT_TRUE(DLGSETCHAR(dlg, 1001, "Frame", IDX_CAPTION));
    EXPECT_TRUE(DLGGETCHAR(dlg, 1001, short_text, IDX_CAPTION));
    EXPECT_EQ(short_text, "Frame");
}

TEST_F(Quelmo, DropDownSelectionByTextAndNumber) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    for (const char* s : {"Alpha", "Beta", "Beta"}) ASSERT_TRUE(DLGSETCHAR(dlg, 1010, s, IDX_APPEND));
    ControlRecord& c = dlg.control(ID2INDEX(dlg, 1010));
    EXPECT_EQ(c.ival(1), 3);
    EXPECT_TRUE(DLGSETCHAR(dlg, 1010, "Beta   "));
    EXPECT_EQ(c.ival(2), 2);  // the lower of two equal items
    EXPECT_TRUE(is_true(c.lval(2)));
    EXPECT_FALSE(DLGSETCHAR(dlg, 1010, "alpha", IDX_STATE));  // letter case counts
    EXPECT_EQ(c.ival(2), 2);
    EXPECT_TRUE(DLGSETINT(dlg, 1010, 3, IDX_STATE));
    EXPECT_EQ(c.ival(2), 3);
    EXPECT_FALSE(is_true(c.lval(2)));
    FText<10> t;
    EXPECT_TRUE(DLGGETCHAR(dlg, 1010, t));
    EXPECT_EQ(t, "Beta");  // text 1 as last set by text
}

TEST_F(Quelmo, ListBoxItemsAndSelection) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 3, IDX_ITEM_COUNT));
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(DLGSETCHAR(dlg, 1008, "item " + std::to_string(n), n));
    std::int32_t v = -5;
    EXPECT_TRUE(DLGGETINT(dlg, 1008, v, 1));
    EXPECT_EQ(v, 0);  // nothing selected
    v = -5;
    EXPECT_TRUE(DLGGETINT(dlg, 1008, v, 4));
    EXPECT_EQ(v, 0);  // beyond the count: 0, and taken
    EXPECT_FALSE(DLGSETCHAR(dlg, 1008, "item 4", 4));
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 2, 1));
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 3, 2));
    EXPECT_TRUE(DLGSETCHAR(dlg, 1008, "item 4", IDX_APPEND));
    ControlRecord& c = dlg.control(ID2INDEX(dlg, 1008));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({4, 2, 3, 0, 0, 0}));  // selection kept, ended by 0
    EXPECT_EQ(c.tval(5), "item 4");
    // Resizing empties the selection even at the same count.
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 4));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.tval(2), "item 1");
    EXPECT_TRUE(c.tval(1).blank());
    // A negative count is taken as none.
    ASSERT_TRUE(DLGSETINT(dlg, 1008, -3));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({0, 0}));
    EXPECT_EQ(c.text_count(), 1);
}

TEST_F(Quelmo, ComboItems) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    ControlRecord& c = dlg.control(ID2INDEX(dlg, 1009));
    ASSERT_TRUE(DLGSETCHAR(dlg, 1009, std::string(300, 'x'), IDX_APPEND));
    EXPECT_EQ(c.ival(1), 1);
    EXPECT_EQ(c.tval(2).view(), std::string(256, 'x'));
    ASSERT_TRUE(DLGSETCHAR(dlg, 1009, "two", IDX_APPEND));
    ASSERT_TRUE(DLGSETCHAR(dlg, 1009, "three", IDX_APPEND));
    ASSERT_TRUE(DLGSETCHAR(dlg, 1009, "edit text"));
    ASSERT_TRUE(DLGSETINT(dlg, 1009, 5));
    EXPECT_EQ(c.text_count(), 6);
    EXPECT_EQ(c.tval(3), "two");
    EXPECT_EQ(c.tval(4), "three");
    EXPECT_TRUE(c.tval(5).blank() && c.tval(6).blank() && c.tval(1).blank());
    ASSERT_TRUE(DLGSETINT(dlg, 1009, 2));
    EXPECT_EQ(c.text_count(), 3);
    EXPECT_EQ(c.tval(3), "two");
}

TEST_F(Quelmo, TabItemsAndChildDialogs) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    ControlRecord& c = dlg.control(ID2INDEX(dlg, 1014));
    ASSERT_TRUE(DLGSETINT(dlg, 1014, 4));
    const char* labels[] = {"One", "Two", "Three", "Four"};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(DLGSETCHAR(dlg, 1014, labels[n - 1], n));
        ASSERT_TRUE(DLGSETINT(dlg, 1014, 600 + n, n));
    }
    ASSERT_TRUE(DLGSETCHAR(dlg, 1014, "Three"));
    EXPECT_EQ(c.ival(2), 3);
    // Growing keeps the selection; the new tab has a blank label and no child.
    ASSERT_TRUE(DLGSETINT(dlg, 1014, 5));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({5, 3, 601, 602, 603, 604, 0}));
    EXPECT_EQ(c.tval(1), "Three");
    // Shrinking below the selection selects tab 1; a shown dialog hides the removed children.
    dlg.window = reinterpret_cast<void*>(0x10);
    current_dialog = &dlg;  // as inside the dialog's own routine: no flush now
    calls.clear();
    ASSERT_TRUE(DLGSETINT(dlg, 1014, 2));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({2, 1, 601, 602}));
    EXPECT_EQ(c.tval(1), "One");
    EXPECT_EQ(calls, std::vector<std::string>({"tab 1014 603 hide", "tab 1014 604 hide"}));
    // No tabs at all: no selection and a blank text.
    ASSERT_TRUE(DLGSETINT(dlg, 1014, 0));
    EXPECT_EQ(ints(c), std::vector<std::int32_t>({0, 0}));
    EXPECT_TRUE(c.tval(1).blank());
    dlg.window = nullptr;
}

// ---- Records of shown dialogs, as far as the portable half decides ----

TEST_F(Quelmo, ShownDialogReadsCleanControlsAndFlushesOutsideItsOwnMessages) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    DLGFLUSH(dlg, true);  // not shown: nothing, and everything stays dirty
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(is_true(dlg.control(1).dirty));

    dlg.window = reinterpret_cast<void*>(0x10);
    DLGFLUSH(dlg, true);
    EXPECT_EQ(calls.size(), 18u);
    EXPECT_FALSE(is_true(dlg.dirty));
    calls.clear();

    const int edit = ID2INDEX(dlg, 1006), check = ID2INDEX(dlg, 1002);
    // Outside the dialog's messages: read back the clean control, store, push the dirty ones.
    EXPECT_TRUE(DLGSETCHAR(dlg, 1006, "abc"));
    EXPECT_EQ(calls, std::vector<std::string>({"read " + std::to_string(edit), "push " + std::to_string(edit)}));
    calls.clear();
    // Inside its own message handling: only marked; the dispatch flushes afterwards.
    current_dialog = &dlg;
    EXPECT_TRUE(DLGSETLOG(dlg, 1002, LFALSE));
    EXPECT_TRUE(DLGSETLOG(dlg, 1002, LTRUE));  // dirty now: not read back again
    std::int32_t v;
    EXPECT_TRUE(DLGGETINT(dlg, 1007, v));
    EXPECT_EQ(calls, std::vector<std::string>(
                         {"read " + std::to_string(check), "read " + std::to_string(ID2INDEX(dlg, 1007))}));
    EXPECT_FALSE(DLGSETSUB(dlg, 1002, probe));  // routines are bound before the dialog is shown
    EXPECT_TRUE(DLGSETSUB(dlg, 100, probe));
    current_dialog = nullptr;

    // A shown record is not bound again; releasing it closes the dialog first.
    EXPECT_FALSE(DLGINIT(100, dlg));
    EXPECT_EQ(dlg.control_count, 18);
    calls.clear();
    DLGUNINIT(dlg);
    EXPECT_EQ(calls, std::vector<std::string>({"exit"}));
    EXPECT_EQ(dlg.window, nullptr);
    EXPECT_EQ(dlg.control_count, 0);
    DLGEXIT(dlg);  // not shown: nothing
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Quelmo, OneLineOfAShownListGoesToItsWindowAlone) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 3, IDX_ITEM_COUNT));
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(DLGSETCHAR(dlg, 1008, "item " + std::to_string(n), n));
    dlg.window = reinterpret_cast<void*>(0x10);
    DLGFLUSH(dlg, true);
    calls.clear();
    const int list = ID2INDEX(dlg, 1008);
    const std::string p = std::to_string(list);
    ControlRecord& c = dlg.control(list);

    // A clean list: the line is stored and replaced in the window, nothing read back or pushed whole.
    EXPECT_TRUE(DLGSETCHAR(dlg, 1008, "second", 2));
    EXPECT_EQ(calls, std::vector<std::string>({"line " + p + " 2"}));
    EXPECT_EQ(c.tval(3), "second");
    EXPECT_FALSE(is_true(c.dirty));

    struct Case {
        const char* what;
        bool takes_lines;
        int item;
        bool taken;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"the window cannot take one line: read back and pushed whole", false, 3, true,
         {"line " + p + " 3", "read " + p, "push " + p}},
        {"a line past the count: refused as before", true, 4, false, {"read " + p, "push " + p}},
        {"an appended line changes the count: pushed whole", true, IDX_APPEND, true, {"read " + p, "push " + p}},
    };
    for (const Case& k : cases) {
        calls.clear();
        port.takes_lines = k.takes_lines;
        EXPECT_EQ(DLGSETCHAR(dlg, 1008, "new", k.item), k.taken) << k.what;
        EXPECT_EQ(calls, k.calls) << k.what;
    }
    port.takes_lines = true;
    EXPECT_EQ(c.tval(4), "new");

    // A change waiting to be pushed (inside the dialog's own messages): the line joins it.
    current_dialog = &dlg;
    calls.clear();
    ASSERT_TRUE(DLGSETINT(dlg, 1008, 2, IDX_ITEM_COUNT));
    EXPECT_TRUE(DLGSETCHAR(dlg, 1008, "first", 1));
    EXPECT_EQ(calls, std::vector<std::string>({"read " + p}));
    current_dialog = nullptr;
    DLGFLUSH(dlg);
    EXPECT_EQ(c.tval(2), "first");
    dlg.window = nullptr;
}

TEST_F(Quelmo, DefaultPushButtonRoutineSetsTheReturnValueAndCloses) {
    ASSERT_TRUE(DLGINIT(100, dlg));
    dlg.window = reinterpret_cast<void*>(0x10);
    DEFAULTPUSHBUTTONCALLBACK(dlg, 2, EVT_CLICKED);
    EXPECT_EQ(dlg.return_value, 2);
    EXPECT_EQ(calls, std::vector<std::string>({"exit"}));
    EXPECT_EQ(dlg.window, nullptr);
}

// ---- Text conversions ----

TEST(QuelmoText, TerminateRestoreAndPad) {
    struct Case {
        std::string padded;
        std::string seen;  // what the window system reads between the two conversions
    };
    const std::vector<Case> cases = {
        {"abc" + std::string(253, ' '), "abc"},
        {std::string(256, ' '), ""},
        {std::string(256, 'z'), std::string(255, 'z')},
    };
    for (const Case& k : cases) {
        std::string t = k.padded;
        TerminatorSave save;
        PADDED_TO_TERMINATED(t.data(), 256, save);
        EXPECT_EQ(std::string(t.c_str()), k.seen);
        TERMINATED_TO_PADDED(save);
        EXPECT_EQ(t, k.padded);
    }
    char p[6] = {'a', 'b', '\0', 'c', 'd', 'e'};
    PAD_TEXT(p, 6);
    EXPECT_EQ(std::string(p, 6), "ab    ");
    char q[3] = {'x', 'y', 'z'};
    PAD_TEXT(q, 3);
    EXPECT_EQ(std::string(q, 3), "xyz");
    EXPECT_EQ(LOG2INT(LTRUE), 1);
    EXPECT_EQ(LOG2INT(2), 0);
}

}  // namespace
