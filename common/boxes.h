// Message boxes of both programs.  Every box goes through SHOW_BOX, which asks the box handler in
// force: each program's Windows shell installs one once that calls MessageBoxA with its own owner
// window, and tests install recorders.  The programs' numbered messages and error titles are built
// on it.
#pragma once
#include <string>
#include <string_view>

namespace common {

enum class BoxKind { Ok, YesNo, Error };
// Answers of a box, as Windows numbers them.
constexpr int BOX_OK = 1;
constexpr int BOX_YES = 6;
constexpr int BOX_NO = 7;

// Shows one box and returns the answer.  The default handler answers BOX_OK (BOX_NO for Yes/No
// boxes) without showing anything, which is what the native tests and a batch run want.
class BoxHandler {
public:
    virtual ~BoxHandler() = default;
    virtual int show(BoxKind kind, const std::string& text, const std::string& title);
    // A box of the kind owned by the given window (an opaque window handle: portable code does not
    // know windows.h).  By default it is shown as any box of its kind, without its owner.
    virtual int show_owned(void* owner, BoxKind kind, const std::string& text, const std::string& title);
};

// Answers every box as the default handler does, without showing it, and counts it: installed for
// a run that never waits for a person, whose caller still wants to know how many boxes there were.
class CountingBoxes : public BoxHandler {
public:
    int show(BoxKind kind, const std::string& text, const std::string& title) override;
    int count = 0;
};
// Installs the handler (nullptr: the default); returns the previous one (nullptr for the default).
// The handler must live as long as it is installed.
BoxHandler* SET_BOX_HANDLER(BoxHandler* handler);

// Shows a box of the kind with the text and title as given.
int SHOW_BOX(BoxKind kind, const std::string& text, const std::string& title);
// Shows a box owned by the window `owner` (a plain box unless another kind is given) and returns the
// answer; text and title without their trailing blanks.
int OWNED_BOX(void* owner, std::string_view text, std::string_view title, BoxKind kind = BoxKind::Ok);

// Plain box with an OK button; text and title without their trailing blanks.
void TEXT_MESSAGE(std::string_view text, std::string_view title);
// Error box (stop icon, system modal) with the program's own title; the text without trailing blanks.
void ERROR_BOX(std::string_view text, std::string_view title);

}  // namespace common
