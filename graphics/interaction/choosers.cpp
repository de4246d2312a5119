// The dialogs in which the user chooses a file, a colour or a font.
#include <algorithm>

#include "arraxis/controls.h"
#include "arraxis/conversions.h"
#include "arraxis/dialogs.h"
#include "arraxis/figures.h"
#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

// Opens the engine's dialogs for files, colours and fonts, and turns their answers into matrices.
// uigetfile() and uiputfile() differ in the dialog function that they pass to choose_file().
// uisetcolor() tells a handle from a colour by its length, and uisetfont() a title from a handle
// by its type. File and colour dialogs run between two calls of shg().
inline namespace arraxis {
namespace {

constexpr int path_size = 512;
// Used in both directions: given to the dialog when there is no initial colour, and returned when
// none was chosen.
constexpr int no_colour = -1;
constexpr int top_level = 255;

using FileDialog = decltype(vexa_open_file_dialog);

M<double> choose_file(FileDialog dialog, const M<double>& filter, const M<double>& title, Mr<double> file,
                      Mr<double> path) {
    shg();
    // Both texts are cut to 511 characters, which fill path_size together with the closing zero.
    const std::string heading = text_of(title, path_size - 1);
    const std::string patterns = text_of(filter, path_size - 1);
    // Zeroed, so that both outputs are empty texts if the dialog writes nothing.
    char name[path_size] = {}, directory[path_size] = {};
    dialog(patterns.c_str(), heading.c_str(), name, path_size, directory, path_size);
    file = TM(name);
    path = TM(directory);
    return shg();
}

M<double> choose_file(FileDialog dialog, const M<double>& filter, const M<double>& title) {
    M<double> file;
    choose_file(dialog, filter, title, file, l_M);
    return file;
}

// Red in the lowest byte, then green and blue.
int packed_rgb(const M<double>& colour) {
    int packed = 0;
    for (int k = 0; k < 3; ++k) {
        // [1 0.5 0] gives 255, 127 (from 127.5) and 0, packed as 255 + 127 * 256 = 32767. The
        // clamp keeps a level outside 0 to 1 from spilling into the neighbouring bytes.
        packed |= std::clamp(trunc_int_sat(top_level * element_at(colour, k).real()), 0, top_level) << 8 * k;
    }
    return packed;
}

M<double> unpacked_rgb(int packed) {
    M<double> colour = make_array(Shape(1, 3));
    // The shift binds before the mask. 32767 gives [1 0.498 0]: levels come back as multiples of
    // 1/255, not always as they were given.
    for (int k = 0; k < 3; ++k) colour.pr[k] = static_cast<double>(packed >> 8 * k & top_level) / top_level;
    return colour;
}

M<double> choose_colour(const M<double>& initial) {
    const int chosen = vexa_color_dialog(0, packed_rgb(initial));
    // A negative answer returns the initial colour itself, without the rounding of a round trip
    // through bytes.
    return chosen < 0 ? unnamed(initial) : unpacked_rgb(chosen);
}

M<double> choose_background(const M<double>& object) {
    const int chosen = vexa_color_dialog(0, no_colour);
    if (chosen < 0) return no_colour;
    // The object takes the packed number, while the caller gets the three levels.
    set_property(object, property::background_color, chosen);
    return unpacked_rgb(chosen);
}

}  // namespace

M<double> uigetfile(M<double> filter) { return uigetfile(filter, nop_M); }
M<double> uigetfile(M<double> filter, M<double> title) { return choose_file(vexa_open_file_dialog, filter, title); }
// The last two arguments are accepted and ignored.
M<double> uigetfile(M<double> filter, M<double> title, M<double>, M<double>) { return uigetfile(filter, title); }

M<double> uigetfile(M<double> filter, i_o_t, Mr<double> file, Mr<double> path) {
    return uigetfile(filter, nop_M, i_o, file, path);
}

M<double> uigetfile(M<double> filter, M<double> title, i_o_t, Mr<double> file, Mr<double> path) {
    return choose_file(vexa_open_file_dialog, filter, title, file, path);
}

M<double> uigetfile(M<double> filter, M<double> title, M<double>, M<double>, i_o_t, Mr<double> file, Mr<double> path) {
    return uigetfile(filter, title, i_o, file, path);
}

M<double> uiputfile(M<double> filter) { return uiputfile(filter, nop_M); }
M<double> uiputfile(M<double> filter, M<double> title) { return choose_file(vexa_save_file_dialog, filter, title); }
M<double> uiputfile(M<double> filter, M<double> title, M<double>, M<double>) { return uiputfile(filter, title); }

M<double> uiputfile(M<double> filter, i_o_t, Mr<double> file, Mr<double> path) {
    return uiputfile(filter, nop_M, i_o, file, path);
}

M<double> uiputfile(M<double> filter, M<double> title, i_o_t, Mr<double> file, Mr<double> path) {
    return choose_file(vexa_save_file_dialog, filter, title, file, path);
}

M<double> uiputfile(M<double> filter, M<double> title, M<double>, M<double>, i_o_t, Mr<double> file, Mr<double> path) {
    return uiputfile(filter, title, i_o, file, path);
}

M<double> uisetcolor(M<double> a, M<double>) { return uisetcolor(a); }

M<double> uisetcolor(M<double> a) {
    shg();
    // One element is taken for an object's handle, three for a colour.
    if (a.length() != 1 && a.length() != 3) {
        report("uisetcolor(h) - h must be a handle or rgb color");
        return no_colour;
    }
    const M<double> colour = a.length() == 1 ? choose_background(a) : choose_colour(a);
    shg();
    return colour;
}

M<double> uisetfont(M<double> a, M<double>) { return uisetfont(a); }

M<double> uisetfont(M<double> a) {
    shg();
    // For a title, a text control is made and its handle takes the title's place. Texts are tested
    // first, so a title of one character is not mistaken for a handle.
    if (a.isstr()) {
        return uisetfont(uicontrol(cell_of({TM(property::style), TM("text"), TM(property::string), TM("text")})));
    }
    if (a.size() != 1) return refuse("uisetfont(h) - h must be a 1xhandle or title");
    run_command(a, command::set_font);
    return unnamed(a);
}

}  // namespace arraxis
