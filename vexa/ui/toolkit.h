// What the engine needs of a toolkit. The module that provides it is loaded on first need.
#pragma once

#include <optional>
#include <string_view>

#include "vexa/paint/canvas.h"

namespace vexa {

// The toolkit never calls the program: what the user does waits in a queue until the engine asks for it.
class Toolkit {
public:
    virtual double text_width(const std::string& line, const Font& font) = 0;
    virtual Raster painted(Point size, const Painting& painting) = 0;
    virtual std::string pdf(Point size, const Painting& painting) = 0;

    // The formats are "bmp", "tiff" and, for writing, "png". Neither gives anything when it fails.
    virtual std::optional<Raster> decoded(std::string_view bytes, const char* format) = 0;
    virtual std::optional<std::string> encoded(const Raster& raster, const char* format) = 0;

    // Whether there is a display, and this is the thread that may use it. All that follows needs both.
    virtual bool interactive() = 0;
    virtual Point screen_size() = 0;
    // Opens the window of a figure or brings it up to date.
    virtual void show_window(const Window& window, const Painting& painting) = 0;
    virtual void close_window(double figure) = 0;
    virtual void pop_up(double figure, const std::vector<MenuItem>& items, Point place) = 0;
    // Waiting may also end without an event.
    virtual std::optional<Event> next_event(bool wait) = 0;

    // The dialogs answer as the engine's operations do, or give nothing when they are cancelled.
    virtual int message_box(const std::string& text, const std::string& title, Icon icon) = 0;
    virtual bool ask(const std::string& title, std::vector<Question>& questions) = 0;
    virtual int choose(const std::string& heading, const std::vector<std::string>& choices) = 0;
    virtual std::optional<std::string> choose_file(const std::string& patterns, const std::string& title,
                                                   bool saving) = 0;
    virtual Paint choose_colour(Rgb initial) = 0;
    virtual std::optional<Font> choose_font(const Font& initial) = 0;

protected:
    ~Toolkit() = default;
};

// Fails when the module cannot be loaded.
Toolkit& toolkit();
// Null where windows cannot be shown. Without a display nothing is loaded.
Toolkit* desktop();
Point screen_size();

}  // namespace vexa

// The module's one export, which is called once.
extern "C" [[gnu::visibility("default")]] vexa::Toolkit* vexa_open_toolkit(bool with_display);
