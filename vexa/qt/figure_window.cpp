/*
 * Shows a figure in a window of its own and turns what the user does there into events for the
 * queue. show_figure brings the picture, controls, menus and geometry up to date, and puts the
 * window on the screen if it is not visible. place_ remembers where the picture is without the
 * menu bar, so that a geometry already known is not posted again. While take_place changes the
 * geometry it blocks the window's signals, which follow_geometry reads as a sign to post nothing.
 */
#include "vexa/qt/figure_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include "vexa/qt/conversions.h"
#include "vexa/qt/events.h"
#include "vexa/qt/pictures.h"

namespace vexa::qt {
namespace {

// In the order of Pointer.
constexpr Qt::CursorShape cursors[] = {Qt::ArrowCursor, Qt::CrossCursor, Qt::WaitCursor};
constexpr int milliseconds_to_appear = 500;
constexpr double wheel_units_per_notch = 120;

// Any button other than the left and middle ones counts as 3, extra side buttons included.
double button_code(const QMouseEvent& event) {
    return event.button() == Qt::LeftButton ? 1 : event.button() == Qt::MiddleButton ? 2 : 3;
}

// Serves the menu bar and popup menus alike, and calls itself for submenus. An item with items of
// its own only opens them; its handle is not posted.
template <class Menu>
void fill(Menu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        QAction* action = nullptr;
        if (item.items.empty()) {
            // The handle is copied, as the item may be gone by the time the user picks the action.
            action = menu.addAction(to_qt(item.label), [handle = item.handle] { post({Event::Type::action, handle}); });
        } else {
            QMenu* submenu = menu.addMenu(to_qt(item.label));
            fill(*submenu, item.items);
            action = submenu->menuAction();
        }
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        // Only the program ticks an item off.
        QObject::connect(action, &QAction::triggered, [action] { action->setChecked(true); });
    }
}

}  // namespace

PictureArea::PictureArea(double figure, QWidget* parent) : QWidget(parent), figure_(figure) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void PictureArea::show_picture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PictureArea::show_controls(const std::vector<Control>& controls) {
    std::map<double, ControlWidget> shown;
    for (const Control& control : controls) {
        // A widget whose handle and style are unchanged moves to the new map and is updated in
        // place; one of another style is replaced. Widgets still in controls_ at the end belong to
        // controls no longer listed, and the assignment below destroys them.
        auto former = controls_.extract(control.handle);
        if (former && former.mapped().style() == control.style) {
            former.mapped().show(control);
            shown.insert(std::move(former));
        } else {
            shown.try_emplace(control.handle, control, this).first->second.widget().show();
        }
        // Raising each in turn stacks the widgets in the order of the list, the last on top.
        shown.at(control.handle).widget().raise();
    }
    controls_ = std::move(shown);
}

void PictureArea::post_pointer(Event::Type type, const QSinglePointEvent& event, double number) {
    // Adding a half turns the corner of a pixel into its middle: 10 becomes 10.5.
    post({type, figure_, {event.position().x() + 0.5, event.position().y() + 0.5}, number});
}

void PictureArea::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, picture_); }
void PictureArea::mousePressEvent(QMouseEvent* event) { post_pointer(Event::Type::press, *event, button_code(*event)); }
void PictureArea::mouseReleaseEvent(QMouseEvent* event) { post_pointer(Event::Type::release, *event, 0); }
void PictureArea::mouseMoveEvent(QMouseEvent* event) { post_pointer(Event::Type::motion, *event, 0); }

void PictureArea::wheelEvent(QWheelEvent* event) {
    // Fine wheels and touchpads report less than a notch at a time, so 60 units give 0.5.
    post_pointer(Event::Type::wheel, *event, event->angleDelta().y() / wheel_units_per_notch);
}

FigureWindow::FigureWindow(double figure) : figure_(figure), area_(figure, this) {
    // A native bar may lie outside the window, but the geometry below counts on the bar taking up
    // room inside it.
    bar_.setNativeMenuBar(false);
    bar_.hide();
    // Keys that the area does not handle pass to its parent, which is how they reach
    // keyPressEvent.
    area_.setFocus();
}

void FigureWindow::show_figure(const Window& window, const Painting& painting) {
    area_.show_picture(image_of({window.place.width, window.place.height}, devicePixelRatio(), painting));
    area_.show_controls(window.controls);
    area_.setCursor(cursors[static_cast<int>(window.pointer)]);
    setWindowTitle(to_qt(window.title));
    // Must precede take_place, which reckons with the bar's height, and that depends on menus_.
    show_menus(window.menus);
    take_place(to_qt(window.place).toRect(), window.resizable);
    if (!isVisible()) appear();
    QCoreApplication::processEvents();
}

void FigureWindow::pop_up(const std::vector<MenuItem>& items, Point place) {
    QMenu menu(this);
    fill(menu, items);
    // exec returns only when the menu has closed, so the menu can live on the stack.
    if (!items.empty()) menu.exec(area_.mapToGlobal(to_qt(place).toPoint()));
}

void FigureWindow::show_menus(const std::vector<MenuItem>& menus) {
    if (menus == menus_) return;
    menus_ = menus;
    // Clearing the bar removes its actions but not the menus, which are its children and would
    // pile up with each change.
    qDeleteAll(bar_.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    bar_.clear();
    fill(bar_, menus);
    bar_.setVisible(!menus.empty());
}

// The menu bar is added above the picture.
void FigureWindow::take_place(const QRect& place, bool resizable) {
    // With a bar 25 high, a picture at y = 100 and 400 high needs a window at y = 75 and 425 high.
    const QRect whole = place.adjusted(0, -bar_height(), 0, 0);
    // The second test catches a menu bar that has come or gone while the picture's place stayed
    // the same.
    const bool moved = place != place_ || area_.y() != bar_height();
    place_ = place;
    const QSignalBlocker quietly(this);
    // The limits are set before the geometry, which Qt keeps within them; the limits of an earlier
    // call could otherwise cut the new size. Equal limits fix the size.
    setMinimumSize(resizable ? QSize(1, bar_height() + 1) : whole.size());
    setMaximumSize(resizable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : whole.size());
    if (moved) setGeometry(whole);
    // Called directly because a hidden window gets its move and resize events only once shown, and
    // an unmoved one gets none.
    follow_geometry();
}

// A program may compute for long after showing a figure, which must be on the screen by then.
void FigureWindow::appear() {
    show();
    // The wait is bounded, so a window that is never exposed holds the program up for about half a
    // second at most.
    for (const QDeadlineTimer deadline(milliseconds_to_appear);
         !windowHandle()->isExposed() && !deadline.hasExpired();) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
}

// While signals are blocked the geometry is changing because the engine asked for it.
void FigureWindow::follow_geometry() {
    bar_.setGeometry(0, 0, width(), bar_height());
    area_.setGeometry(0, bar_height(), width(), height() - bar_height());
    const QRect place = geometry().adjusted(0, bar_height(), 0, 0);
    if (signalsBlocked() || place == place_) return;
    place_ = place;
    const QRectF exact = place;
    post({Event::Type::placed, figure_, {exact.x(), exact.y(), exact.width(), exact.height()}});
}

void FigureWindow::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as Shift, post nothing. Otherwise the code of the first UTF-16 unit
    // is sent, 97 for "a".
    if (!event->text().isEmpty()) post({Event::Type::key, figure_, {}, 1.0 * event->text().front().unicode()});
}

// The engine decides whether the window goes.
void FigureWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    post({Event::Type::close, figure_});
}

// Qt overlooks that another client has destroyed a window, and the program would wait for ever to have it closed.
bool FigureWindow::nativeEvent(const QByteArray&, void* message, qintptr*) {
    constexpr unsigned char destroy_notify = 17;
    // Under xcb the message is the event itself, and its first byte holds the type. Returning
    // false leaves the event to Qt as well.
    if (*static_cast<const unsigned char*>(message) == destroy_notify) post({Event::Type::lost, figure_});
    return false;
}

}  // namespace vexa::qt
