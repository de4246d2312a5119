// The window of a figure.
#pragma once

#include <QImage>
#include <QMenuBar>
#include <QWidget>
#include <map>

#include "vexa/paint/canvas.h"
#include "vexa/qt/controls.h"

namespace vexa::qt {

// The part of a window under the menu bar: it shows the picture, holds the controls and posts what the pointer does.
class PictureArea final : public QWidget {
public:
    PictureArea(double figure, QWidget* parent);

    void show_picture(QImage picture);
    void show_controls(const std::vector<Control>& controls);

private:
    void post_pointer(Event::Type type, const QSinglePointEvent& event, double number);

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    double figure_;
    QImage picture_;
    std::map<double, ControlWidget> controls_;
};

class FigureWindow final : public QWidget {
public:
    explicit FigureWindow(double figure);

    void show_figure(const Window& window, const Painting& painting);
    void pop_up(const std::vector<MenuItem>& items, Point place);

private:
    void show_menus(const std::vector<MenuItem>& menus);
    void take_place(const QRect& place, bool resizable);
    void appear();
    void follow_geometry();
    int bar_height() const { return menus_.empty() ? 0 : bar_.sizeHint().height(); }

    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent*) override { follow_geometry(); }
    void resizeEvent(QResizeEvent*) override { follow_geometry(); }
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray&, void* message, qintptr*) override;

    double figure_;
    QMenuBar bar_{this};
    PictureArea area_;
    std::vector<MenuItem> menus_;
    QRect place_;  // of the picture on the screen, as far as the engine knows or has been told
};

}  // namespace vexa::qt
