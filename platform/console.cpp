/*
 * Moves the cursor by escape sequences and polls standard input without blocking. Both input
 * functions share one read, which makes the descriptor non-blocking just for its own duration.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Without descriptor flags, as when standard input is closed, the read fails for good.
int read_without_waiting() {
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK);
    const int key = std::getchar();
    // Finding nothing to read marks the stream as failed; unless that is cleared, input_has_come()
    // would report input.
    if (key == EOF && !std::feof(stdin) && errno == EAGAIN) std::clearerr(stdin);
    fcntl(STDIN_FILENO, F_SETFL, flags);
    return key == EOF ? 0 : key;
}

}  // namespace

void console_clear() {
    if (isatty(STDOUT_FILENO)) std::fputs("\033[2J\033[3J", stdout);
    console_goto(1, 1);
}

void console_goto(int col, int row) {
    if (!isatty(STDOUT_FILENO)) return;
    // The sequence takes the row first, the reverse of the parameters.
    std::printf("\033[%d;%dH", row, col);
    std::fflush(stdout);
}

int take_waiting_key() {
    termios by_lines;
    if (tcgetattr(STDIN_FILENO, &by_lines) != 0) return read_without_waiting();
    termios by_keys = by_lines;
    // Out of line mode, the terminal hands over a key before Enter is pressed.
    by_keys.c_lflag &= ~ICANON;
    by_keys.c_cc[VMIN] = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &by_keys);
    const int key = read_without_waiting();
    tcsetattr(STDIN_FILENO, TCSANOW, &by_lines);
    return key;
}

bool input_has_come() {
    const int key = read_without_waiting();
    // Put back, so that the next read still gets this character.
    if (key != 0) std::ungetc(key, stdin);
    return key != 0 || std::feof(stdin) || std::ferror(stdin);
}

}  // namespace platform
