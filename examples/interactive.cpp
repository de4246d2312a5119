// Builds a wave from its harmonics: a slider sets their number, and a menu the shape.
#include "arraxis.h"

namespace {

using Array = M<double>;

Array slider, square_item, sawtooth_item;

bool is_text(const Array& x, const char* word) { return strcmp(x, TM(word)).r() != 0; }

// A square wave has only the odd harmonics of a sawtooth.
void redraw() {
    const double terms = round(get(slider, TM("Value"))).r();
    const double step = is_text(get(square_item, TM("Checked")), "on") ? 2 : 1;
    const Array harmonics = 1 + step * colon(0, terms - 1);
    const Array t = linspace(0, 4 * pi, 1000);
    plot((CL(t), rdivide(2 * step / pi, harmonics) * sin(transpose(harmonics) * t), TM("b")));
    axis((BR(0), 4 * pi, -1.5, 1.5));
    title(sprintf(TM("Harmonics: %d"), CL(terms)));
    grid(TM("on"));
}

// Receives the "Callback" of whichever object the user has worked.
Array respond(Array command) {
    if (is_text(command, "quit")) {
        return is_text(questdlg(TM("Close the window?"), TM("Quit")), "Yes") ? figure_close(gcbf()) : x_M;
    }
    if (is_text(command, "shape")) {
        set((BR(square_item), sawtooth_item), TM("Checked"), TM("off"));
        umtoggle(gcbo());
    }
    redraw();
    return x_M;
}

Array add_item(const Array& parent, const char* label, const char* command) {
    return uimenu((CL(parent), TM("Label"), TM(label), TM("Callback"), TM(command)));
}

}  // namespace

int main() {
    initM();
    callback_func = respond;

    figure((CL(TM("Name")), TM("Fourier series")));
    axes((CL(TM("Position")), (BR(0), 0.1, 1, 0.9)));
    slider = uicontrol((CL(TM("Style")), TM("slider"), TM("Units"), TM("normalized"), TM("Position"),
                        (BR(0.1), 0.03, 0.8, 0.05), TM("Min"), 1, TM("Max"), 40, TM("Value"), 5, TM("Callback"),
                        TM("redraw")));

    const Array waves = uimenu((CL(TM("Label")), TM("Wave")));
    square_item = add_item(waves, "Square", "shape");
    sawtooth_item = add_item(waves, "Sawtooth", "shape");
    add_item(waves, "Quit", "quit");
    umtoggle(square_item);

    redraw();
    exitM();
}
