// The fonts the programs' windows are drawn with, in the Wine prefix the scripts prepare.  The dialog
// templates are laid out in 8-point "MS Sans Serif", and every title bar draws its buttons with
// Marlett's symbols.  When the prefix lacks these fonts Wine falls back to a Linux font of other
// metrics, which cuts dialog texts and shows letters on the title-bar buttons.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The name of the face a device context really draws with when asked for `name`.
std::wstring drawn_face(const wchar_t* name, int height, BYTE charset) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return face;
}

INT_PTR CALLBACK plain_dialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// An empty dialog in `points`-point `face`, built in memory the way a template with DS_SETFONT reads.
HWND font_dialog(const wchar_t* face, WORD points) {
    std::vector<WORD> t(128, 0);
    auto* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
    d->style = DS_SETFONT | WS_POPUP;
    d->cx = 100;
    d->cy = 50;
    WORD* p = reinterpret_cast<WORD*>(d + 1);
    *p++ = 0;  // no menu
    *p++ = 0;  // the standard dialog class
    *p++ = 0;  // no caption
    *p++ = points;
    do *p++ = *face; while (*face++);
    return CreateDialogIndirectW(GetModuleHandleW(nullptr), d, nullptr, plain_dialog);
}

TEST(DialogFonts, FacesTheWindowsAskForAreTheirOwn) {
    struct Case {
        const wchar_t* name;
        BYTE charset;
    };
    // Marlett draws the title-bar buttons; "MS Sans Serif" is the font of every dialog template;
    // Tahoma stands for "MS Shell Dlg".
    const Case cases[] = {{L"Marlett", SYMBOL_CHARSET}, {L"MS Sans Serif", DEFAULT_CHARSET},
                          {L"Tahoma", DEFAULT_CHARSET}};
    for (const Case& c : cases) EXPECT_EQ(drawn_face(c.name, -13, c.charset), c.name);
}

TEST(DialogFonts, MsSansSerifGivesTheDialogUnitsOfWindows) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi != 96) GTEST_SKIP() << "the screen has " << dpi << " dots per inch, not 96";
    // At 96 dots per inch 8-point "MS Sans Serif" makes 4 by 8 dialog units 6 by 13 pixels, as on
    // Windows: the size the dialog layouts are made for.
    HWND dlg = font_dialog(L"MS Sans Serif", 8);
    ASSERT_NE(dlg, nullptr);
    RECT r = {0, 0, 4, 8};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 13);
    DestroyWindow(dlg);
}

}  // namespace
