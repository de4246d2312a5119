// The dialogs that are made of the program's texts: messages, questions and menus.
#include "arraxis/dialogs.h"

#include <string>
#include <vector>

#include "arraxis/conversions.h"
#include "arraxis/figures.h"
#include "core/arrays.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/text.h"
#include "graphics/arguments.h"
#include "graphics/properties.h"
#include "textio/strings/characters.h"
#include "vexa/vexa.h"

// Builds message boxes, input forms and menus from matrices and cells of text. Apart from
// printdlg(), the public functions fill in missing arguments and narrow down to msgbox(), the last
// inputdlg() or menu(). These run their dialog through answer_of(), which supplies a fallback
// answer if the texts cannot be made. The helpers turn character rows into strings, and the forms
// and menus hand these to the engine as pointers, so the strings must outlive the call.
inline namespace arraxis {
namespace {

constexpr std::size_t longest_message = 4999;
constexpr int no_button = -1;
constexpr int answer_size = 256;

// A 0-based row up to its first code 0, whatever the storage.
std::string row_text(const M<double>& x, int row) {
    std::string text;
    // Elements lie column by column, so neighbours in a row are x.rows() apart: row 1 of a 2x3
    // matrix reads the 0-based elements 1, 3 and 5.
    for (int col = 0; col < row_length(x); ++col) {
        const char character = character_of(element_at(x, row + col * x.rows()).real());
        if (character == '\0') break;
        text += character;
    }
    return text;
}

std::string short_row_text(const M<double>& x, int row) { return short_text(text_value(row_text(x, row))); }

// The rows with line breaks between them, cut at max_length characters.
std::string joined_rows(const M<double>& x, std::size_t max_length, decltype(row_text) read_row = row_text) {
    std::string text;
    // Stops once the limit is reached, and the cut below trims the last row: "ab" and "cd" at 4
    // characters give "ab", a break and "c". With npos nothing is cut.
    for (int row = 0; row < x.rows() && text.size() < max_length; ++row) {
        if (row > 0) text += '\n';
        text += read_row(x, row);
    }
    return text.substr(0, max_length);
}

// A prompt or a default: no longer than an answer, with a warning if it is cut.
std::string field_text(const M<double>& x) { return short_text(text_value(joined_rows(x, answer_size))); }

// The texts as the engine takes them, valid while they are left alone.
std::vector<char*> addresses_of(std::vector<std::string>& texts) {
    std::vector<char*> addresses;
    // The pointers are writable, which ask() needs: the engine puts the answers straight into
    // these strings.
    for (std::string& text : texts) addresses.push_back(text.data());
    return addresses;
}

// Repaints the figures before and after a dialog. One for whose texts there is no memory counts as cancelled.
template <class Dialog, class Answer>
Answer answer_of(const Dialog& dialog, const Answer& cancelled) {
    shg();
    // A refusal inside the dialog becomes the cancelled answer here, so the second shg() still
    // runs.
    Answer answer = unwinding_refusals_or(cancelled, dialog);
    shg();
    return answer;
}

int show_message(const M<double>& text, const M<double>& title, const M<double>& icon) {
    // Each row is shortened by itself in short_row_text(), and then the whole is cut at 4999
    // characters.
    const std::string message = joined_rows(text, longest_message, short_row_text);
    return vexa_message_box(message.c_str(), short_text(title).c_str(), short_text(icon).c_str());
}

M<M<double>> ask(Arguments prompts, const M<double>& title, Arguments lines, Arguments defaults) {
    std::vector<std::string> prompt_texts, default_texts;
    std::vector<int> line_counts;
    // Lists shorter than the prompts are filled up: three prompts with the line counts {2} get 2,
    // 1 and 1, and a missing default becomes an empty text.
    for (std::size_t k = 0; k < prompts.size(); ++k) {
        prompt_texts.push_back(field_text(prompts[k]));
        default_texts.push_back(k < defaults.size() ? field_text(defaults[k]) : "");
        line_counts.push_back(k < lines.size() ? trunc_int_sat(first_value_or(lines[k], 1)) : 1);
    }
    const int count = static_cast<int>(prompts.size());
    // Each answer must own its answer_size characters before the call, since the engine gets only
    // an address and a size and cannot make the string grow.
    std::vector<std::string> answers(count, std::string(answer_size, '\0'));
    // The lists of addresses are temporaries that live until the call has returned, while the
    // answers they point to stay for reading below.
    if (!vexa_input_dialog(short_text(title).c_str(), addresses_of(prompt_texts).data(), line_counts.data(),
                           addresses_of(default_texts).data(), count, addresses_of(answers).data(), answer_size)) {
        return {};
    }
    M<M<double>> result = make_array<M<double>>(Shape(1, count));
    // Reading through c_str() stops at the first zero, so the unused rest of each buffer is
    // dropped.
    std::ranges::transform(answers, result.pr, [](const std::string& answer) { return TM(answer.c_str()); });
    return result;
}

int choose(Arguments items) {
    std::vector<std::string> texts;
    for (const M<double>& item : items) texts.push_back(joined_rows(item, std::string::npos));
    return vexa_menu(addresses_of(texts).data(), static_cast<int>(texts.size()));
}

}  // namespace

M<double> msgbox(M<double> text) { return msgbox(text, nop_M); }
M<double> msgbox(M<double> text, M<double> title) { return msgbox(text, title, TM("none")); }

M<double> msgbox(M<double> text, M<double> title, M<double> icon) {
    // The result is the number that the message box returns, or -1 if the texts could not be made.
    return answer_of([&] { return show_message(text, title, icon); }, no_button);
}

M<double> errordlg(M<double> text) { return errordlg(text, nop_M); }
M<double> errordlg(M<double> text, M<double> title) { return msgbox(text, title, TM("error")); }
// The third argument is accepted and ignored.
M<double> errordlg(M<double> text, M<double> title, M<double>) { return errordlg(text, title); }

M<double> helpdlg(M<double> text) { return helpdlg(text, nop_M); }
M<double> helpdlg(M<double> text, M<double> title) { return msgbox(text, title, TM("help")); }
M<double> helpdlg(M<double> text, M<double> title, M<double>) { return helpdlg(text, title); }

M<double> warndlg(M<double> text) { return warndlg(text, nop_M); }
M<double> warndlg(M<double> text, M<double> title) { return msgbox(text, title, TM("warn")); }
M<double> warndlg(M<double> text, M<double> title, M<double>) { return warndlg(text, title); }

M<double> questdlg(M<double> text) { return msgbox(text, nop_M, TM("quest")); }

M<double> questdlg(M<double> text, M<double> title) {
    const double button = first_value(msgbox(text, title, TM("quest")));
    // Any answer but 0 and 1 counts as "Cancel", including the -1 of a box that could not be
    // shown.
    return TM(button == 0 ? "Yes" : button == 1 ? "No" : "Cancel");
}

M<M<double>> inputdlg(M<M<double>> prompts) { return inputdlg(prompts, nop_M); }
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title) { return inputdlg(prompts, title, nop_MM); }
M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, double n) { return inputdlg(prompts, title, n, nop_MM); }

M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, M<M<double>> lines) {
    return inputdlg(prompts, title, lines, nop_MM);
}

M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, double n, M<M<double>> defaults) {
    return inputdlg(prompts, title, cell_of({n}), defaults);
}

M<M<double>> inputdlg(M<M<double>> prompts, M<double> title, M<M<double>> lines, M<M<double>> defaults) {
    // The cells are unpacked inside the dialog function, so that answer_of() catches a refusal
    // there, too.
    const auto dialog = [&] { return ask(arguments_of(prompts), title, arguments_of(lines), arguments_of(defaults)); };
    return answer_of(dialog, M<M<double>>());
}

M<double> menu(M<M<double>> items) {
    // Without memory for the texts the answer is 0.
    return answer_of([&] { return choose(arguments_of(items)); }, 0);
}

M<double> printdlg() { return print(); }

}  // namespace arraxis
