// A display of the tests' own, and a user who works its windows with real clicks and keys.
#pragma once

#include <future>
#include <string>

// A process keeps its first display, so the tests that have a user are programs apart. The user acts in the
// background while the test waits in the library, and only once the window in question is on the screen.
class User {
public:
    // Starts the display if need be. It ends with the process.
    User();

    // The actions are commands of xdotool, carried out while the window of this title has the focus.
    void acts(const std::string& title, const std::string& actions);

    // The first actions open a menu or a drop-down list in the only window, and the others follow when it is there.
    void picks(const std::string& title, const std::string& opening, const std::string& actions);

    // Asks for the window to be closed, as its close button does.
    void closes(const std::string& title);

    // Returns when the user has done all this, which must not need the library's help.
    void finish();

private:
    void run(const std::string& command);

    std::future<std::string> last_command_;
};

// Actions at a place in pixels from the bottom left of a figure that has this "Position".
std::string point_in(const double* position, double x, double y);
std::string click_in(const double* position, double x, double y, int button = 1);
