/*
 * Shows dialogs through the toolkit that desktop() gives, and hands the answers back as integers
 * and C buffers. Most entry points pass a lambda to answer_of, which supplies the answer for
 * "cancelled" when there is no desktop or the lambda fails. The message box goes its own way and
 * falls back to stderr, while choose_font writes its answer straight into an object's properties.
 * Strings come in through text_of, where a null pointer counts as empty text, and go out through
 * deliver.
 */
#include "vexa/ui/dialogs.h"

#include <cstdio>

#include "vexa/failure.h"
#include "vexa/model/colour.h"
#include "vexa/model/keywords.h"
#include "vexa/ui/toolkit.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

// In the order of Icon.
constexpr std::array icon_names{"none", "error", "help", "warn", "quest"};
constexpr int cancel_button = 2;

std::string text_of(const char* text) { return text ? text : ""; }

// Text that does not fit is cut to size - 1 bytes and still ends in a zero: "plot" in 4 bytes
// becomes "plo". A null buffer is skipped.
void deliver(const std::string& text, char* buffer, int size) {
    if (buffer && size > 0) std::snprintf(buffer, size, "%s", text.c_str());
}

// The answer of a dialog, or the one for "cancelled" where it cannot be shown.
template <class Dialog>
int answer_of(int cancelled, const Dialog& dialog) {
    // Set beforehand, because the assignment below is reached only if the dialog returns normally.
    int answer = cancelled;
    attempt([&] {
        if (desktop()) answer = dialog(*desktop());
    });
    return answer;
}

// Error reports come in message boxes, so a box must not report that it cannot be shown.
Toolkit* desktop_if_usable() {
    try {
        return desktop();
    } catch (const Failure&) {
        return nullptr;
    }
}

int file_dialog(bool saving, const char* filter, const char* title, char* file, int file_size, char* directory,
                int directory_size) {
    // Emptied first, so that a cancelled or failed dialog leaves no old names in the caller's
    // buffers.
    deliver("", file, file_size);
    deliver("", directory, directory_size);
    return answer_of(0, [&](Toolkit& toolkit) {
        const std::optional<std::string> path = toolkit.choose_file(text_of(filter), text_of(title), saving);
        if (!path) return 0;
        // The folder keeps its slash: "/data/plot.txt" splits into "/data/" and "plot.txt".
        // Without a slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string folder = path->substr(0, path->rfind('/') + 1);
        const std::string name = path->substr(folder.size());
        // Equal lengths fail too, as the closing zero needs a byte. Both parts are checked before
        // either is delivered, so the caller never gets half a path.
        if (std::ssize(name) >= file_size || std::ssize(folder) >= directory_size) {
            throw Failure{"The name of the chosen file is too long"};
        }
        deliver(name, file, file_size);
        deliver(folder, directory, directory_size);
        return 1;
    });
}

}  // namespace

void choose_font(Object& object) {
    // There is no answer_of here, so a Failure from desktop() passes on to the caller.
    const std::optional<Font> font = desktop() ? desktop()->choose_font(font_of(object)) : std::nullopt;
    if (!font) return;
    object.store("FontName", Value::from_lines(font->family));
    object.store("FontSize", font->size);
    object.store("FontWeight", font->bold ? "bold" : "normal");
    object.store("FontAngle", font->italic ? "italic" : "normal");
}

}  // namespace vexa

using namespace vexa;

int vexa_message_box(const char* text, const char* title, const char* icon_name) {
    const Icon icon = keyword_of<Icon>(Value::from_lines(text_of(icon_name)), icon_names).value_or(Icon::none);
    if (Toolkit* toolkit = desktop_if_usable()) return toolkit->message_box(text_of(text), text_of(title), icon);
    std::fprintf(stderr, "%s\n", text_of(text).c_str());
    // Nobody can answer without a desktop, so a question counts as cancelled.
    return icon == Icon::question ? cancel_button : 0;
}

int vexa_input_dialog(const char* title, const char* const* prompts, const int* line_counts,
                      const char* const* defaults, int n, char* const* answers, int answer_size) {
    return answer_of(0, [&](Toolkit& toolkit) {
        std::vector<Question> questions;
        for (int k = 0; k < n; ++k) questions.push_back({text_of(prompts[k]), line_counts[k], text_of(defaults[k])});
        // The toolkit puts the replies into the questions themselves. On cancelling, the answer
        // buffers stay untouched, unlike those of file_dialog.
        if (!toolkit.ask(text_of(title), questions)) return 0;
        for (int k = 0; k < n; ++k) deliver(questions[k].answer, answers[k], answer_size);
        return 1;
    });
}

int vexa_menu(const char* const* texts, int n) {
    // The first text is the heading, so a menu needs a second one to offer a choice.
    if (n < 2) return 0;
    return answer_of(0, [&](Toolkit& toolkit) { return toolkit.choose(texts[0], {texts + 1, texts + n}); });
}

int vexa_open_file_dialog(const char* filter, const char* title, char* file, int file_size, char* directory,
                          int directory_size) {
    return file_dialog(false, filter, title, file, file_size, directory, directory_size);
}

int vexa_save_file_dialog(const char* filter, const char* title, char* file, int file_size, char* directory,
                          int directory_size) {
    return file_dialog(true, filter, title, file, file_size, directory, directory_size);
}

int vexa_color_dialog(int, int initial) {
    // Cancelling gives -1 because 0 is a colour, black.
    return answer_of(-1, [&](Toolkit& toolkit) {
        const Paint chosen = toolkit.choose_colour(colour_of(Value(initial)).value_or(white));
        if (!chosen) return -1;
        const Pixel pixel = pixel_of(*chosen);
        // Level 0 takes the lowest byte: levels 255, 128 and 0 give 255 + 128 * 256 = 33023.
        return level_of(pixel, 0) | level_of(pixel, 1) << 8 | level_of(pixel, 2) << 16;
    });
}
