// The widgets of controls.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "vexa/ui/widgets.h"

namespace vexa::qt {

// A widget that posts an action whenever the user works it.
class ControlWidget {
public:
    ControlWidget(const Control& control, QWidget* parent);

    ControlStyle style() const { return shown_.style; }
    void show(const Control& control);
    QWidget& widget() { return *widget_; }

private:
    std::unique_ptr<QWidget> widget_;
    Control shown_;
};

QImage picture_of(const Control& control, double resolution);

}  // namespace vexa::qt
