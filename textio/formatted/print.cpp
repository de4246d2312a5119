// Printing values under a format.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/arrays.h"
#include "core/report.h"
#include "core/text.h"
#include "textio/formatted/format_list.h"

inline namespace arraxis {
namespace {

// A width or a precision beyond this is a mistake, which would take gigabytes.
constexpr int max_field_size = 1 << 26;

// Hands out the real parts of the arguments in order. An l_M among them is no argument.
class Values {
public:
    explicit Values(std::span<const M<double>> arguments) : arguments_(arguments) { pass_markers(); }

    bool used_up() const { return rest_.empty() && arguments_.empty(); }

    // The next value, passing over empty arguments; null when there is none.
    const double* take_one() {
        while (rest_.empty() && !arguments_.empty()) open_argument();
        if (rest_.empty()) return nullptr;
        const double* value = rest_.data();
        rest_ = rest_.subspan(1);
        return value;
    }

    // The rest of the current argument, or all of the next one.
    std::span<const double> take_text() {
        if (rest_.empty() && !arguments_.empty()) open_argument();
        return std::exchange(rest_, {});
    }

private:
    void open_argument() {
        current_ = as_full(arguments_.front());
        rest_ = real_parts(current_);
        arguments_ = arguments_.subspan(1);
        pass_markers();
    }

    void pass_markers() {
        while (!arguments_.empty() && arguments_.front().issamename(l_Mp)) arguments_ = arguments_.subspan(1);
    }

    std::span<const M<double>> arguments_;
    M<double> current_;
    std::span<const double> rest_;
};

// Puts the next values in place of the stars. As in C, a negative width aligns left and a negative precision is none.
bool fill_stars(Conversion& conversion, Values& values) {
    if (conversion.star_width) {
        const double* width = values.take_one();
        if (!width) return false;
        conversion.left_aligned |= *width < 0;
        conversion.width = std::abs(trunc_int_sat(*width));
    }
    if (conversion.star_precision) {
        const double* precision = values.take_one();
        if (!precision) return false;
        conversion.precision = std::max(trunc_int_sat(*precision), Conversion::no_precision);
    }
    return true;
}

// The characters up to the first code 0, at most as many as the precision.
std::string characters(std::span<const double> codes, int precision = Conversion::no_precision) {
    std::string text;
    for (const double code : codes) {
        if (character_of(code) == '\0' || std::ssize(text) == precision) break;
        text += character_of(code);
    }
    return text;
}

void append_value(std::string& text, const Conversion& conversion, const double& value) {
    switch (conversion.letter) {
        case 'n': return;
        case 'c': return append_padded(text, conversion, characters({&value, 1}));
        case 'p': return append_padded(text, conversion, formatted("%p", static_cast<const void*>(&value)));
        default: return append_number(text, conversion, value);
    }
}

enum class Outcome { printed, no_value, too_long };

Outcome append_piece(std::string& text, const FormatPiece& piece, Values& values) {
    Conversion conversion = piece.conversion;
    if (!fill_stars(conversion, values)) return Outcome::no_value;
    const bool takes_one = conversion.letter != Conversion::no_letter && conversion.letter != 's';
    const double* value = takes_one ? values.take_one() : nullptr;
    if (takes_one && !value) return Outcome::no_value;
    if (std::max(conversion.width, takes_one ? conversion.precision : 0) > max_field_size) return Outcome::too_long;

    text += piece.literal;
    if (takes_one) append_value(text, conversion, *value);
    if (conversion.letter == 's') append_padded(text, conversion, characters(values.take_text(), conversion.precision));
    return text.size() > INT_MAX ? Outcome::too_long : Outcome::printed;
}

}  // namespace

std::optional<std::string> format_list_t::print(std::span<const M<double>> arguments) const {
    const bool takes_values = pieces_.front().conversion.letter != Conversion::no_letter;
    Values values(arguments);
    std::string text;
    do {
        for (const FormatPiece& piece : pieces_) {
            const Outcome outcome = append_piece(text, piece, values);
            if (outcome == Outcome::no_value) return text;
            if (outcome == Outcome::too_long) {
                report(out_of_memory);
                return std::nullopt;
            }
        }
    } while (takes_values && !values.used_up());
    return text;
}

}  // namespace arraxis
