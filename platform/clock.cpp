/*
 * Reads the system clock and breaks it down into local calendar time, as numbers or as text.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

LocalTime local_time() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm date;
    localtime_r(&now.tv_sec, &date);
    const long milliseconds = now.tv_nsec / 1000000;
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
            date.tm_hour,        date.tm_min,     date.tm_sec + milliseconds / 1000.0};
}

std::string local_time_text(const char* pattern) {
    const time_t now = time(nullptr);
    tm date;
    localtime_r(&now, &date);
    char text[64];
    return {text, strftime(text, sizeof text, pattern, &date)};
}

}  // namespace platform
