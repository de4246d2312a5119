/*
 * Works windows on a private X display through shell commands that run on a background thread, one
 * after another for each user. Window lookups are shell substitutions inside those commands, so a
 * search starts when its command runs, not when the test builds the string.
 */
#include "tests/support/user.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/fixture.h"

namespace {

constexpr int screen_height = 768;

// Keys do not repeat (-r), however long a busy machine holds them down.
int start_display() {
    static FILE* const server = popen(
        "exec setpriv --pdeathsig TERM Xvfb -displayfd 1 -noreset -r -nolisten tcp -screen 0 1024x768x24 2>/dev/null",
        "r");
    // The server writes its number once it is ready for clients, so this read also waits for the
    // start.
    int number = -1;
    EXPECT_EQ(std::fscanf(server, "%d", &number), 1) << "Xvfb did not start";
    return number;
}

// The shell's word for the number of a window, once a search of the screen finds it.
std::string awaited_window(const std::string& search) {
    return "$(timeout 120 sh -c \"until xdotool search --onlyvisible 2>/dev/null " + search +
           "; do sleep 0.02; done\")";
}

std::string window_named(const std::string& title) { return awaited_window("--name '^" + title + "$'"); }

std::string in_window(const std::string& title, const std::string& actions) {
    return "xdotool windowfocus --sync " + window_named(title) + " " + actions;
}

}  // namespace

User::User() {
    static const int display = start_display();
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
}

void User::acts(const std::string& title, const std::string& actions) { run(in_window(title, actions)); }

void User::picks(const std::string& title, const std::string& opening, const std::string& actions) {
    // sed drops the first match, the window already there, so only a second one ends the wait. If
    // time runs out the substitution is empty, test fails, and the actions are skipped.
    const std::string menu = awaited_window("--class Arraxis | sed 1d | grep .");
    run(in_window(title, opening) + " && test " + menu + " && xdotool " + actions);
}

void User::closes(const std::string& title) {
    run("/usr/bin/python3 " SOURCE_DIRECTORY "/tests/support/close_window.py " + window_named(title));
}

void User::finish() {
    if (last_command_.valid()) last_command_.wait();
}

void User::run(const std::string& command) {
    // Without this wait the new command would start while the old one still ran, as the assignment
    // lets go of the old future only afterwards.
    finish();
    last_command_ = std::async(std::launch::async, command_output, command);
}

std::string point_in(const double* position, double x, double y) {
    // X counts rows from the top: in a figure at 100, 200 the point 10, 20 becomes 110 and 768 -
    // 200 - 20 = 548.
    return " mousemove " + std::to_string(static_cast<int>(position[0] + x)) + " " +
           std::to_string(static_cast<int>(screen_height - position[1] - y)) + " ";
}

std::string click_in(const double* position, double x, double y, int button) {
    return point_in(position, x, y) + "click --delay 0 " + std::to_string(button) + " ";
}
