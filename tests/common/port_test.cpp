// The seam to the window side: a port answers with its do-nothing default until something is
// installed, hands back the previous implementation so that it can be put back, and the box
// handler's owned boxes and counting handler go through the one box port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes.h"
#include "port.h"

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string hello() { return ""; }
};
struct Named : Greeter {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string hello() override { return name; }
    std::string name;
};

common::Port<Greeter> greeter_port;
Greeter* SET_GREETER(Greeter* g) { return greeter_port.install(g); }

TEST(Port, DefaultUntilInstalledAndThePreviousOneComesBack) {
    EXPECT_EQ(greeter_port.get().hello(), "");
    Named a("a"), b("b");
    EXPECT_EQ(SET_GREETER(&a), nullptr);   // the default was in force
    EXPECT_EQ(greeter_port.get().hello(), "a");
    EXPECT_EQ(SET_GREETER(&b), &a);
    {
        Named c("c");
        common::ScopedInstall scoped(SET_GREETER, &c);
        EXPECT_EQ(greeter_port.get().hello(), "c");
    }
    EXPECT_EQ(greeter_port.get().hello(), "b");
    EXPECT_EQ(SET_GREETER(nullptr), &b);   // nullptr: the default again, never a null port
    EXPECT_EQ(greeter_port.get().hello(), "");
    EXPECT_EQ(SET_GREETER(nullptr), nullptr);
}

struct Recorder : common::BoxHandler {
    std::vector<std::string> shown;
    int show(common::BoxKind kind, const std::string& text, const std::string& title) override {
        shown.push_back(text + "|" + title);
        return kind == common::BoxKind::YesNo ? common::BOX_YES : common::BOX_OK;
    }
};

TEST(Port, OwnedAndCountedBoxesGoThroughTheOneBoxHandler) {
    Recorder rec;
    common::ScopedInstall recording(common::SET_BOX_HANDLER, &rec);
    // An owned box reaches a handler that knows no owners as a box of its kind, trailing blanks gone.
    int owner = 0;
    EXPECT_EQ(common::OWNED_BOX(&owner, "Error in Limits   ", "Input Error  "), common::BOX_OK);
    EXPECT_EQ(common::OWNED_BOX(&owner, "Keep? ", "Frames", common::BoxKind::YesNo), common::BOX_YES);
    EXPECT_EQ(rec.shown, (std::vector<std::string>{"Error in Limits|Input Error", "Keep?|Frames"}));
    {
        // The counting handler answers as the default does and reaches no one else.
        common::CountingBoxes quiet;
        common::ScopedInstall quiet_boxes(common::SET_BOX_HANDLER, &quiet);
        EXPECT_EQ(common::SHOW_BOX(common::BoxKind::YesNo, "Edit?", "t"), common::BOX_NO);
        EXPECT_EQ(common::OWNED_BOX(&owner, "x", "y"), common::BOX_OK);
        common::ERROR_BOX("e", "t");
        EXPECT_EQ(quiet.count, 3);
    }
    EXPECT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(common::SHOW_BOX(common::BoxKind::YesNo, "Edit?", "t"), common::BOX_YES);
}

}  // namespace
