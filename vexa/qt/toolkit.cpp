// The toolkit as Qt provides it.
#include "vexa/ui/toolkit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <clocale>

#include "vexa/qt/codecs.h"
#include "vexa/qt/conversions.h"
#include "vexa/qt/dialogs.h"
#include "vexa/qt/events.h"
#include "vexa/qt/figure_window.h"
#include "vexa/qt/pictures.h"

namespace vexa::qt {
namespace {

// Qt's warnings are of no use to the program's user, and would mingle with its output.
void print_if_fatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

class QtToolkit final : public Toolkit {
public:
    explicit QtToolkit(bool with_display)
        : platforms_(with_display ? "xcb;offscreen" : "offscreen"), application_(argument_count_, arguments_) {
        // One style, palette and font, so that a picture is the same on every desktop and on none.
        QApplication::setPalette(QApplication::setStyle("Fusion")->standardPalette());
        QApplication::setFont(to_qt(Font()));
        QApplication::setQuitOnLastWindowClosed(false);
        // Should Qt miss input that arrives just as it falls asleep, a wait is late but not endless.
        alarm_.callOnTimeout([] { QAbstractEventDispatcher::instance()->wakeUp(); });
        alarm_.start(std::chrono::milliseconds(250));
    }

    double text_width(const std::string& line, const Font& font) override {
        return QFontMetricsF(to_qt(font)).horizontalAdvance(to_qt(line));
    }
    Raster painted(Point size, const Painting& painting) override { return raster_of(image_of(size, 1, painting)); }
    std::string pdf(Point size, const Painting& painting) override { return pdf_of(size, painting); }

    std::optional<Raster> decoded(std::string_view bytes, const char* format) override {
        return qt::decoded(bytes, format);
    }
    std::optional<std::string> encoded(const Raster& raster, const char* format) override {
        return qt::encoded(raster, format);
    }

    bool interactive() override {
        return QApplication::platformName() == "xcb" && QThread::currentThread() == application_.thread();
    }
    Point screen_size() override {
        const QSizeF size = QApplication::primaryScreen()->size();
        return {size.width(), size.height()};
    }
    void show_window(const Window& window, const Painting& painting) override {
        windows_.try_emplace(window.figure, window.figure).first->second.show_figure(window, painting);
    }
    void close_window(double figure) override {
        windows_.erase(figure);
        QApplication::sync();
    }
    void pop_up(double figure, const std::vector<MenuItem>& items, Point place) override {
        if (windows_.contains(figure)) windows_.at(figure).pop_up(items, place);
    }
    std::optional<Event> next_event(bool wait) override { return qt::next_event(wait); }

    int message_box(const std::string& text, const std::string& title, Icon icon) override {
        return qt::message_box(text, title, icon);
    }
    bool ask(const std::string& title, std::vector<Question>& questions) override { return qt::ask(title, questions); }
    int choose(const std::string& heading, const std::vector<std::string>& choices) override {
        return qt::choose(heading, choices);
    }
    std::optional<std::string> choose_file(const std::string& patterns, const std::string& title,
                                           bool saving) override {
        return qt::choose_file(patterns, title, saving);
    }
    Paint choose_colour(Rgb initial) override { return qt::choose_colour(initial); }
    std::optional<Font> choose_font(const Font& initial) override { return qt::choose_font(initial); }

private:
    std::string name_ = "Arraxis";
    std::string platform_option_ = "-platform";
    std::string platforms_;
    int argument_count_ = 3;
    char* arguments_[4] = {name_.data(), platform_option_.data(), platforms_.data(), nullptr};
    QApplication application_;
    QTimer alarm_;
    std::map<double, FigureWindow> windows_;
};

}  // namespace
}  // namespace vexa::qt

vexa::Toolkit* vexa_open_toolkit(bool with_display) {
    qInstallMessageHandler(vexa::qt::print_if_fatal);
    QApplication::setDesktopSettingsAware(false);
    // Qt adopts the user's locale, which would change how the program reads and writes numbers.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Never destroyed: the program may end anywhere, even inside a callback, and after Qt's own statics are gone.
    vexa::Toolkit* toolkit = new vexa::qt::QtToolkit(with_display);
    std::setlocale(LC_ALL, locale.c_str());
    return toolkit;
}
