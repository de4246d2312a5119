// The modal dialogs, with the contracts of the toolkit's.
#pragma once

#include <optional>

#include "vexa/ui/widgets.h"

namespace vexa::qt {

int message_box(const std::string& text, const std::string& title, Icon icon);
bool ask(const std::string& title, std::vector<Question>& questions);
int choose(const std::string& heading, const std::vector<std::string>& choices);
std::optional<std::string> choose_file(const std::string& patterns, const std::string& title, bool saving);
Paint choose_colour(Rgb initial);
std::optional<Font> choose_font(const Font& initial);

}  // namespace vexa::qt
