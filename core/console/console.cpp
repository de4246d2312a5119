/*
 * Carries the console text, line input and key presses of the library through three handlers that
 * a program can replace. Printing goes through qv_print(), and input() and the pauses reach the
 * user through qv_input() and qv_kbhit(), so a replaced handler takes effect in all of them. While
 * the default line reader or a timed pause waits, the open figure windows are served so that they
 * keep responding.
 */
#include "arraxis/console.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "arraxis/figures.h"
#include "arraxis/interaction.h"
#include "core/arrays.h"
#include "core/text.h"
#include "graphics/engine.h"
#include "platform/console.h"

inline namespace arraxis {
namespace {

// Never null: the setters put the default back when they are given a null pointer, so the callers
// need no check.
void (*print_handler)(const char*) = l_2409;
void (*input_handler)(char*, int) = l_2410;
int (*kbhit_handler)() = l_2411;

// Read only by the pause with an argument; pauseM() without one waits regardless.
bool pause_enabled = true;

// Lets the user work the windows, as long as there are any, until the condition holds.
template <class Condition>
void serve_windows_until(const Condition& done) {
    // Returns at once when no figure is shown, and early when the last one closes. Callers
    // therefore still need their own blocking wait after it.
    while (figures_are_shown() && !done()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        shg();
    }
}

std::string ask(const M<double>& prompt) {
    constexpr int longest_line = 2047;
    shg();
    qv_print(text_of(prompt, longest_line).c_str());
    qv_print("\n");
    char buffer[longest_line + 1] = {};
    qv_input(buffer, sizeof buffer);
    qv_print("\n");
    // Keeps the text before the first newline or null character, so the line end never becomes
    // part of the answer.
    return {buffer, std::find_if(buffer, buffer + longest_line, [](char c) { return c == '\n' || c == '\0'; })};
}

bool figure_was_pressed() {
    const double press = first_value(checkforbuttonpress());
    // Either value counts as a press; anything else means that none came.
    return press == 0 || press == 1;
}

// Holds only for the default handler, as a replaced one may deliver keys although stdin has ended.
// Without this test, pauseM() would wait forever on exhausted input.
bool no_key_can_come() { return kbhit_handler == l_2411 && (std::feof(stdin) || std::ferror(stdin)); }

}  // namespace

void qv_set_print_handler(void (*hook)(const char*)) { print_handler = hook ? hook : l_2409; }
void qv_set_input_handler(void (*hook)(char*, int)) { input_handler = hook ? hook : l_2410; }
void qv_set_kbhit_handler(int (*hook)()) { kbhit_handler = hook ? hook : l_2411; }

void l_2409(const char* text) { std::fputs(text, stdout); }

void l_2410(char* buffer, int size) {
    // The prompt may still be in the buffer, so it is flushed before the wait.
    std::fflush(stdout);
    serve_windows_until(platform::input_has_come);
    // At the end of input fgets leaves nothing usable, and the empty string makes the numeric
    // input() return nop_M.
    if (size > 0 && !std::fgets(buffer, size, stdin)) *buffer = '\0';
}

int l_2411() { return platform::take_waiting_key(); }

int qv_print(const char* text) {
    print_handler(text);
    return 0;
}

int qv_printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted_list(format, arguments);
    va_end(arguments);
    qv_print(text.c_str());
    return static_cast<int>(text.size());
}

int qv_input(char* buffer, int size) {
    input_handler(buffer, size);
    return 0;
}

int qv_kbhit() { return kbhit_handler(); }
M<double> kbhitM() { return qv_kbhit(); }

M<double> input(M<double> prompt) {
    const std::string answer = ask(prompt);
    // atof reads a leading number and ignores the rest: "12abc" gives 12, and text without a
    // number gives 0.
    return answer.empty() ? nop_M : M<double>(std::atof(answer.c_str()));
}

// The second argument only selects this overload, which returns the answer as text; its value is
// not used.
M<double> input(M<double> prompt, M<double>) { return text_value(ask(prompt)); }

M<double> pauseM() {
    shg();
    std::fflush(stdout);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (!figure_was_pressed() && !qv_kbhit() && !no_key_can_come());
    qv_print("\n");
    return x_M;
}

M<double> pauseM(M<double> x) {
    shg();
    const double first = first_value(x);
    if (x.isstr()) {
        // "on" and "off" share their first letter, so "on" is compared in full. Text that is
        // neither "on" nor begins with n, such as "off", disables timed pauses.
        pause_enabled = first == 'n' || text_of(x) == "on";
    } else if (pause_enabled) {
        std::fflush(stdout);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(round_int(first));
        serve_windows_until([&] { return std::chrono::steady_clock::now() >= end; });
        // Sleeps through the time that is left when there are no windows or they were closed
        // early; once end has passed it returns immediately.
        std::this_thread::sleep_until(end);
    }
    return x_M;
}

M<double> clc() {
    platform::console_clear();
    return x_M;
}

M<double> home() {
    platform::console_goto(1, 1);
    return x_M;
}

}  // namespace arraxis
