// The time of day.
#pragma once

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute;
    double seconds;  // to the millisecond
};

LocalTime local_time();

}  // namespace platform
