// Windows, controls and menus as the toolkit is told of them, and what it tells in return.
#pragma once

#include <string>
#include <vector>

#include "vexa/control_style.h"
#include "vexa/geometry.h"
#include "vexa/style.h"

namespace vexa {

struct Control {
    double handle;
    ControlStyle style;
    Rect place;
    std::string text;
    std::vector<std::string> items;  // of lists
    double value;                    // the item counted from 1, or for the others 0 at "Min" and 1 at "Max"
    double alignment;                // of a text: 0 left, 0.5 centred, 1 right
    Font font;
    Rgb foreground;
    Rgb background;
    bool enabled;

    bool operator==(const Control&) const = default;
};

struct MenuItem {
    double handle;
    std::string label;
    bool checked;
    bool enabled;
    std::vector<MenuItem> items;

    bool operator==(const MenuItem&) const = default;
};

enum class Pointer { arrow, cross, watch };

struct Window {
    double figure;
    std::string title;
    Rect place;  // of the picture on the screen
    bool resizable;
    Pointer pointer;
    std::vector<Control> controls;
    std::vector<MenuItem> menus;
};

struct Event {
    enum class Type { press, release, motion, wheel, key, placed, close, lost, action };

    Type type;
    double handle;          // of the figure, or for an action of the control or menu item
    Rect place = {};        // the pointer's, in the picture and without a size, or the picture's new one
    double number = 0;      // the button, the notches of the wheel, the character or the control's value
    std::string text = {};  // what an edit control holds
};

enum class Icon { none, error, help, warning, question };

struct Question {
    std::string prompt;
    int lines;
    std::string answer;
};

}  // namespace vexa
