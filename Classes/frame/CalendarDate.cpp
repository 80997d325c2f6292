/*
 * Takes one reading of the device's local time into fields that nothing here changes afterwards,
 * and works out month lengths from a month and year alone.
 */
#include "frame/CalendarDate.h"

#include <engine/device.h>

#include <ctime>

namespace {
// Zero cannot mark an offset not yet taken, since it is the true offset in UTC; INT_MAX lies far
// outside any real one.
constexpr int kOffsetNotTaken = 2147483647;
int gZoneOffset = kOffsetNotTaken;
}  // namespace

int CalendarDate::zoneOffset() {
    if (gZoneOffset == kOffsetNotTaken) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        gZoneOffset = int(local.tm_gmtoff);
    }
    return gZoneOffset;
}

CalendarDate* CalendarDate::createWithCurrentTime() {
    // tm fields are stored raw: month from 0, year from 1900.
    auto* d = new CalendarDate();
    std::tm t = eng::device::localTime();
    d->epoch_ = eng::device::epochSeconds();
    d->micros_ = 0;
    d->local_ = d->epoch_ + zoneOffset();
    d->seconds_ = t.tm_sec;
    d->minutes_ = t.tm_min;
    d->hours_ = t.tm_hour;
    d->day_ = t.tm_mday;
    d->month_ = t.tm_mon;
    d->year_ = t.tm_year;
    d->weekday_ = t.tm_wday;
    d->autorelease();
    return d;
}

int CalendarDate::daysInMonth(int month1to12, int year) {
    switch (month1to12) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

int CalendarDate::getNoofDays(int month1to12) const { return daysInMonth(month1to12, getYear()); }
