// The time of day.
#pragma once

#include <string>

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute;
    double seconds;  // to the millisecond
};

LocalTime local_time();

// The local time under a pattern of strftime, of at most 63 characters.
std::string local_time_text(const char* pattern);

}  // namespace platform
