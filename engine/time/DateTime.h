#pragma once
// Calendar dates and durations in ticks of 100 ns, proleptic Gregorian, years 1 to 9999. Civil fields are
// computed by arithmetic; there is no time-zone database (the clock supplies the local offset).
// Operations that would leave the representable range throw std::out_of_range; parsing never throws.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Days, hours, minutes, seconds and milliseconds added up (each may be negative or beyond its usual range).
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Fractional values are rounded to the nearest tick; NaN or a value beyond the range throws.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  // Components, truncated toward zero, so a negative span has negative (or zero) components.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  // Arithmetic throws std::out_of_range on overflow.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks =
      3'652'059LL * TimeSpan::TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 719'162LL * TimeSpan::TicksPerDay;  // 1970-01-01

  constexpr DateTime() = default;  // 0001-01-01 00:00:00, Unspecified
  // Throws std::out_of_range when ticks are outside [0, MaxTicks].
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range for a field outside its range (day checked against the month).
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  static bool IsLeapYear(int year);             // throws for a year outside 1..9999
  static int DaysInMonth(int year, int month);  // throws for a year or month out of range

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  // The same instant, relabelled (no conversion).
  DateTime WithKind(DateTimeKind kind) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
  int DayOfYear() const;  // 1-based
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Each throws std::out_of_range when the result would leave years 1..9999. Fractional amounts are rounded
  // to the nearest tick. AddMonths keeps the day, clamped to the target month's length (Jan 31 + 1 month =
  // Feb 28 or 29); AddYears is AddMonths of 12 times the years (Feb 29 + 1 year = Feb 28).
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  // Instants compare by ticks alone; the kind is a label and does not take part.
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // Whole seconds since 1970-01-01 00:00:00, rounded toward the past; the date is taken as UTC.
  std::int64_t ToUnixSeconds() const;
  // Throws std::out_of_range outside years 1..9999. The result is Utc.
  static DateTime FromUnixSeconds(std::int64_t seconds);

  // The general form "MM/dd/yyyy HH:mm:ss" (invariant: no locale is consulted).
  std::string ToString() const;
  // Custom pattern: yyyy, MM, dd, HH, mm, ss, fff (milliseconds) and fffffff (ticks of the second) are
  // replaced; a character after a backslash and text between single quotes are copied as they are; every
  // other character is copied as it is.
  std::string ToString(std::string_view format) const;
  // "yyyy-MM-ddTHH:mm:ss.fffffff", followed by "Z" for a Utc date (Local and Unspecified carry no suffix).
  std::string ToRoundTrip() const;
  // "Sun, 06 Nov 1994 08:49:37 GMT", the date taken as UTC.
  std::string ToHttpDate() const;

  // Strict parse of exactly these forms, every field range-checked, no surrounding white space:
  //   "MM/dd/yyyy HH:mm:ss"                                  (Unspecified)
  //   "yyyy-MM-dd", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss" with optional ".f" (1 to 7 digits),
  //   each time form optionally followed by "Z" (Utc) or "+HH:mm"/"-HH:mm" (converted to Utc).
  // On failure `out` is set to MinValue() and false is returned.
  static bool TryParse(std::string_view text, DateTime& out);
  // An HTTP date in any of the three forms a recipient must accept: "Sun, 06 Nov 1994 08:49:37 GMT", the
  // obsolete "Sunday, 06-Nov-94 08:49:37 GMT" and the asctime form "Sun Nov  6 08:49:37 1994". Each is read
  // strictly: exact layout, English names, valid ranges and a weekday that matches the date. A two-digit
  // year is taken in the century of `now` (the clock's now by default), or in the century before when that
  // would put the date more than 50 years after `now`.
  // The result is Utc; on failure `out` is MinValue() and false is returned.
  static bool TryParseHttpDate(std::string_view text, DateTime& out);
  static bool TryParseHttpDate(std::string_view text, DateTime& out, DateTime now);

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
