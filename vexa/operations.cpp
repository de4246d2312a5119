#include <cstdio>
#include <cstring>

#include "vexa/vexa.h"

void vexa_init(int) {}
double vexa_current_figure() { return -1; }
void vexa_show() {}
int vexa_button_press(int) { return -1; }
void vexa_wait_all_closed() {}

int vexa_message_box(const char* text, const char*, const char* icon) {
    std::fprintf(stderr, "%s\n", text);
    return std::strcmp(icon, "quest") == 0 ? 2 : 0;
}
