// Reading and writing image files, whose formats only the engine knows.
#include "arraxis/colormaps.h"
#include "arraxis/conversions.h"
#include "arraxis/images.h"
#include "core/pool.h"
#include "core/report.h"
#include "graphics/properties.h"
#include "vexa/vexa.h"

inline namespace arraxis {
namespace {

// Axes without a figure, which carry one image to or from its file. An empty format leaves the choice to the engine.
class Transfer {
public:
    Transfer() = default;
    // It may run while a refusal unwinds, when a second one must not escape. An error is reported before it throws.
    ~Transfer() {
        try {
            run_command(axes_, command::kill);
        } catch (...) {
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False when the engine has refused the value, and said so.
    bool give(const char* name, const M<double>& value) const {
        set_property(axes_, name, value);
        return vexa_get(axes_, name)->size() == value.size();
    }

    M<double> take(const char* name) const { return get_property(axes_, name); }

    void run(const char* command, const M<double>& file, const M<double>& format) const {
        if (give(property::image_format, format) && give(property::file_name, file)) run_command(axes_, command);
    }

private:
    graphics_handle axes_ = vexa_create("axes", -1);
};

}  // namespace

M<double> imread(M<double> file) { return imread(file, nop_M); }

M<double> imread(M<double> file, M<double> fmt) {
    M<double> picture;
    imread(file, fmt, i_o, picture, l_M);
    return picture;
}

M<double> imread(M<double> file, i_o_t, Mr<double> X, Mr<double> map) { return imread(file, nop_M, i_o, X, map); }

M<double> imread(M<double> file, M<double> fmt, i_o_t, Mr<double> X, Mr<double> map) {
    struct Picture {
        M<double> pixels, colours;
    };
    const Picture picture = unwinding_refusals([&] {
        const Transfer transfer;
        transfer.run(command::load, file, fmt);
        return Picture{transfer.take(property::c_data), transfer.take(property::color_map)};
    });
    X = picture.pixels;
    map = picture.colours;
    return x_M;
}

M<double> imwrite(M<double> X, M<double> file) { return imwrite(X, colormap(), file, nop_M); }

M<double> imwrite(M<double> X, M<double> a, M<double> b) {
    return a.isstr() ? imwrite(X, colormap(), a, b) : imwrite(X, a, b, nop_M);
}

M<double> imwrite(M<double> X, M<double> map, M<double> file, M<double> fmt) {
    return unwinding_refusals([&] {
        const Transfer transfer;
        if (transfer.give(property::c_data, X) && transfer.give(property::color_map, map)) {
            transfer.run(command::store, file, fmt);
        }
        return x_M;
    });
}

M<double> bmpread(M<double> file, i_o_t, Mr<double> X, Mr<double> map) { return imread(file, TM("bmp"), i_o, X, map); }
M<double> tiffread(M<double> file, i_o_t, Mr<double> X, Mr<double> map) { return imread(file, TM("tif"), i_o, X, map); }
M<double> pcxread(M<double> file, i_o_t, Mr<double> X, Mr<double> map) { return imread(file, TM("pcx"), i_o, X, map); }

M<double> bmpwrite(M<double> X, M<double> map, M<double> file) { return imwrite(X, map, file, TM("bmp")); }
M<double> tiffwrite(M<double> X, M<double> map, M<double> file) { return imwrite(X, map, file, TM("tif")); }
M<double> pcxwrite(M<double> X, M<double> map, M<double> file) { return imwrite(X, map, file, TM("pcx")); }

M<double> gifread(M<double>, i_o_t, Mr<double> X, Mr<double> map) {
    report("gifread not supported");
    X = nop_M;
    map = nop_M;
    return x_M;
}

M<double> gifwrite(M<double>, M<double>, M<double>) { return fail("gifwrite not supported"); }

}  // namespace arraxis
