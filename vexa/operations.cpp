// The operations on objects. Those that wait are in ui/waits.cpp, the dialogs in ui/dialogs.cpp.
#include <algorithm>
#include <memory>

#include "vexa/failure.h"
#include "vexa/model/object.h"
#include "vexa/properties.h"
#include "vexa/vexa.h"

using namespace vexa;

namespace {

Value value_of(const miniM& record) {
    Value value;
    value.is_text = record.isstr != 0;
    const bool lacks_memory = !record.data && std::ranges::min(record.dims) > 0;
    if (lacks_memory) return value;
    std::ranges::copy(record.dims, value.dims.begin());
    value.data.assign(record.data, record.data + record.size());
    return value;
}

std::vector<double> gathered(const double* first, int count, int stride) {
    std::vector<double> numbers(first ? count : 0);
    for (std::ptrdiff_t k = 0; k < std::ssize(numbers); ++k) numbers[k] = first[k * stride];
    return numbers;
}

// Switches a mode on for the given axes, or for 0 off for the current ones.
void switch_mode(double handle, bool AxesState::*mode) {
    if (handle != 0) {
        attempt([&] { require(handle).axes_state.*mode = true; });
    } else if (Object* axes = current_figure() ? current_figure()->named_by("CurrentAxes") : nullptr) {
        axes->axes_state.*mode = false;
    }
}

}  // namespace

// The tree is built now so that it outlives the static objects of the program.
void vexa_init(int) { root().visible(); }

double vexa_create(const char* class_name, int number) {
    const Object* object = nullptr;
    attempt([&] { object = create(class_name, number); });
    return object ? object->handle : -1;
}

void vexa_set(double handle, const char* name, const miniM* value) {
    attempt([&] {
        Object& object = require(handle);  // before the copy, which may be large
        set_property(object, name, value_of(*value));
    });
}

const miniM* vexa_get(double handle, const char* name) {
    static miniM answer;
    Value value;
    attempt([&] { value = get_property(require(handle), name); });
    answer = record_of(value);
    return std::addressof(answer);
}

int vexa_is_handle(double handle) { return find(handle) != nullptr; }

void vexa_set_points(double handle, int n, const double* x, int x_stride, const double* y, int y_stride,
                     const double* z, int) {
    attempt([&] {
        if (n < 0 || (n > 0 && !(x && y))) throw Failure{"Points need x and y values"};
        set_points(require(handle), gathered(x, n, x_stride), gathered(y, n, y_stride), gathered(z, n, 1));
    });
}

double vexa_current_figure() { return current_figure() ? current_figure()->handle : -1; }

void vexa_zoom(double axes) { switch_mode(axes, &AxesState::zooms); }
void vexa_rotate3d(double axes) { switch_mode(axes, &AxesState::rotates); }
