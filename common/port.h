// The one kind of seam between portable code and what lies outside it (the window side, a loaded
// library, a test's recorder): an interface object that is never null.  Until something is
// installed, the port's own do-nothing object answers, so no caller checks for a missing hook.
// The window side installs its implementation once at start-up; tests install recorders and put
// the previous one back.
#pragma once

namespace common {

// Holds the implementation in force of Interface.  The do-nothing default is an Interface object
// itself: the routines of every port interface do nothing until overridden.  A port is a
// namespace-scope object, constant initialised, so it is in force before any code runs.
template <class Interface>
class Port {
public:
    constexpr Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // The implementation in force.
    Interface& get() const { return *current_; }
    // Whether an implementation of its own is installed (false while the do-nothing default answers).
    bool installed() const { return current_ != &silent_; }
    // Installs an implementation (nullptr: the do-nothing default); returns the previous one,
    // nullptr when the default was in force, so that installing the result puts it back.  The
    // object must live as long as it is installed.
    Interface* install(Interface* impl) {
        Interface* old = current_;
        current_ = impl ? impl : &silent_;
        return old == &silent_ ? nullptr : old;
    }

private:
    Interface silent_;
    Interface* current_ = &silent_;
};

// Installs an implementation for as long as the guard lives, then puts the previous one back.  It
// takes a port's installer (the routine that installs and returns the previous one):
//     common::ScopedInstall quiet(common::SET_BOX_HANDLER, &counter);
template <class Interface>
class ScopedInstall {
public:
    using Installer = Interface* (*)(Interface*);
    template <class Impl>
    ScopedInstall(Installer install, Impl* impl) : install_(install), previous_(install(impl)) {}
    ~ScopedInstall() { install_(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Installer install_;
    Interface* previous_;
};
template <class Interface, class Impl>
ScopedInstall(Interface* (*)(Interface*), Impl*) -> ScopedInstall<Interface>;

}  // namespace common
