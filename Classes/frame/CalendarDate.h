#pragma once
// One instant in local time, read through the engine's date seam (tests and --date fix it).
#include <engine/object.h>

#include <cstdint>

class CalendarDate : public eng::Object {
public:
    // A new, autoreleased date holding the current local time.
    static CalendarDate* createWithCurrentTime();

    int getDay() const { return day_; }               // 1..31
    int getMonth() const { return month_; }           // 0 = January .. 11
    int getYear() const { return year_ + 1900; }      // four digits
    int getWeekday() const { return weekday_; }       // 0 = Sunday
    int getHours() const { return hours_; }
    int getMinutes() const { return minutes_; }
    int getSeconds() const { return seconds_; }
    // Days in month 1..12 of this date's year; February has 29 in every year divisible by 4.
    int getNoofDays(int month1to12) const;
    static int daysInMonth(int month1to12, int year);

    std::int64_t epochSeconds() const { return epoch_; }
    std::int64_t localSeconds() const { return local_; }   // epoch shifted by the zone offset
    // Local time-zone offset in seconds, taken once per process.
    static int zoneOffset();

private:
    CalendarDate() = default;
    std::int64_t epoch_ = 0;
    int micros_ = 0;
    std::int64_t local_ = 0;
    int seconds_ = 0, minutes_ = 0, hours_ = 0, day_ = 1, month_ = 0, year_ = 70, weekday_ = 4;
};
