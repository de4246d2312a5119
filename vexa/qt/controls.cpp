/*
 * Makes a Qt widget for a control, keeps its look and contents in step with the control, and posts
 * an action event when the user works it. The constructor picks the widget by style, once, and
 * then calls show, which later calls repeat for each new state. show compares with the state shown
 * before, so that it can spare unfinished typing and refill lists only when they change. Signals
 * are blocked meanwhile, so only the user's doing is posted. picture_of draws a control through a
 * short-lived widget of the same sort.
 */
#include "vexa/qt/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "vexa/qt/conversions.h"
#include "vexa/qt/events.h"

namespace vexa::qt {
namespace {

constexpr int steps = 1000;  // of sliders and progress bars
// Bounds each side of a widget, and with it the image that picture_of has to allocate.
constexpr int largest_side = 8192;

void post_action(double handle, double value, const QString& text = {}) {
    post({Event::Type::action, handle, {}, value, text.toStdString()});
}

template <class Button>
std::unique_ptr<QWidget> make_button(double handle, bool checkable) {
    auto button = std::make_unique<Button>();
    button->setCheckable(checkable);
    // Radio buttons of one parent would otherwise switch each other off by themselves.
    button->setAutoExclusive(false);
    // A checkable button posts 1 when switched on and 0 when switched off; a plain push button
    // posts 0.
    QObject::connect(button.get(), &Button::clicked, [=](bool checked) { post_action(handle, checked); });
    return button;
}

std::unique_ptr<QWidget> make_edit(double handle) {
    auto edit = std::make_unique<QLineEdit>();
    QObject::connect(edit.get(), &QLineEdit::editingFinished, [handle, edit = edit.get()] {
        // The text is now handed over, so show_contents may replace it again.
        edit->setModified(false);
        post_action(handle, 0, edit->text());
    });
    return edit;
}

std::unique_ptr<QWidget> make_slider(double handle) {
    auto slider = std::make_unique<QSlider>();
    slider->setRange(0, steps);
    slider->setSingleStep(steps / 100);
    slider->setPageStep(steps / 10);
    // While the user drags, the value changes only on release, so one drag posts one action. Step
    // 250 is posted as 0.25.
    slider->setTracking(false);
    QObject::connect(slider.get(), &QSlider::valueChanged, [=](int step) { post_action(handle, 1.0 * step / steps); });
    return slider;
}

std::unique_ptr<QWidget> make_progress_bar() {
    auto bar = std::make_unique<QProgressBar>();
    bar->setRange(0, steps);
    bar->setTextVisible(false);
    return bar;
}

std::unique_ptr<QWidget> make_label(bool framed) {
    auto label = std::make_unique<QLabel>();
    // Without this Qt would guess whether a text is markup and might format it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    label->setFrameStyle(framed ? QFrame::Box : QFrame::NoFrame);
    return label;
}

// Rows count from 0 and the control's value from 1, so the first row posts 1 and no row, -1, posts
// 0.
template <class List, class Signal>
std::unique_ptr<QWidget> make_list(double handle, Signal chosen) {
    auto list = std::make_unique<List>();
    QObject::connect(list.get(), chosen, [=](int row) { post_action(handle, row + 1); });
    return list;
}

std::unique_ptr<QWidget> make_widget(double handle, ControlStyle style) {
    using enum ControlStyle;
    switch (style) {
        case pushbutton:
        case togglebutton: return make_button<QPushButton>(handle, style == togglebutton);
        case radiobutton: return make_button<QRadioButton>(handle, true);
        case checkbox: return make_button<QCheckBox>(handle, true);
        case edit: return make_edit(handle);
        case slider: return make_slider(handle);
        case progressbar: return make_progress_bar();
        case listbox: return make_list<QListWidget>(handle, &QListWidget::currentRowChanged);
        case popupmenu: return make_list<QComboBox>(handle, &QComboBox::activated);
        // Frames and texts are both labels, and only the frame has a box.
        default: return make_label(style == frame);
    }
}

Qt::Alignment alignment_of(const Control& control) {
    return Qt::AlignVCenter | (control.alignment == 0   ? Qt::AlignLeft
                               : control.alignment == 1 ? Qt::AlignRight
                                                        : Qt::AlignHCenter);
}

void show_look(QWidget& widget, const Control& control) {
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, to_qt(control.background));
    // A button's base is what its tick is drawn on.
    const QColor under_tick = to_qt(control.foreground).lightness() > 127 ? Qt::black : Qt::white;
    palette.setColor(QPalette::Base, qobject_cast<QAbstractButton*>(&widget) ? under_tick : to_qt(control.background));
    // The disabled group keeps its own colours, so a disabled control still looks greyed.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            palette.setColor(group, role, to_qt(control.foreground));
        }
    }
    widget.setPalette(palette);
    widget.setFont(to_qt(control.font));
    widget.setEnabled(control.enabled);
    const QRect place = to_qt(control.place).toRect();
    widget.setGeometry({place.topLeft(), place.size().boundedTo({largest_side, largest_side})});
}

template <class List>
void show_items(List& list, const Control& control) {
    // Clearing loses the current row too, so the caller sets it after this.
    list.clear();
    for (const std::string& item : control.items) list.addItem(to_qt(item));
}

// What the user is in the middle of typing or dragging is left alone, unless the program has changed it too.
void show_contents(QWidget* widget, const Control& control, const Control& before) {
    // A value of 0.25 is step 250, and values above 1 stop at the last step. As a row, value 1 is
    // row 0, and value 0 is row -1, which selects nothing.
    const int step = qRound(std::min(control.value, 1.0) * steps);
    const int row = static_cast<int>(control.value) - 1;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Qt takes a single ampersand as the mark of a shortcut key; a doubled one is drawn as
        // one.
        button->setText(to_qt(control.text).replace("&", "&&"));
        button->setChecked(control.value > 0);
        button->setAutoFillBackground(!qobject_cast<QPushButton*>(button));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const bool typing = edit->isModified() && control.text == before.text;
        // An equal text is not set again, as that would move the cursor to the end.
        if (!typing && edit->text() != to_qt(control.text)) edit->setText(to_qt(control.text));
        edit->setAlignment(alignment_of(control));
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        slider->setOrientation(control.place.width >= control.place.height ? Qt::Horizontal : Qt::Vertical);
        if (!slider->isSliderDown()) slider->setValue(step);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        bar->setValue(step);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (control.items != before.items) show_items(*list, control);
        list->setCurrentRow(row);
    } else if (auto* menu = qobject_cast<QComboBox*>(widget)) {
        if (control.items != before.items) show_items(*menu, control);
        menu->setCurrentIndex(row);
    } else if (auto* label = qobject_cast<QLabel*>(widget); control.style == ControlStyle::text) {
        label->setText(to_qt(control.text));
        label->setAlignment(alignment_of(control));
    }
}

}  // namespace

// The shown state starts out blank, so the first show fills in whatever items the control has.
ControlWidget::ControlWidget(const Control& control, QWidget* parent)
    : widget_(make_widget(control.handle, control.style)), shown_() {
    widget_->setParent(parent);
    show(control);
}

void ControlWidget::show(const Control& control) {
    // Setting a slider's value or a list's row emits the same signals as the user does, and would
    // post actions back to the program.
    const QSignalBlocker silence(*widget_);
    show_look(*widget_, control);
    show_contents(widget_.get(), control, shown_);
    // Comes last, because show_contents still needs the former state.
    shown_ = control;
}

QImage picture_of(const Control& control, double resolution) {
    ControlWidget shown(control, nullptr);
    QImage image(shown.widget().size() * resolution, QImage::Format_ARGB32_Premultiplied);
    // A control without width or height gives a null image, which cannot be painted on and is
    // returned as it is.
    if (image.isNull()) return image;
    // The widget then paints in its own units: 100 by 20 at a resolution of 2 fills 200 by 40
    // pixels.
    image.setDevicePixelRatio(resolution);
    image.fill(Qt::transparent);
    // The window background is left out, so whatever the widget does not paint stays transparent.
    shown.widget().render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

}  // namespace vexa::qt
