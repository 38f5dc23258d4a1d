/*
 * Dates are held as one tick count from 0001-01-01, and calendar fields are worked out from it on
 * demand through a pair of inverse conversions between day numbers and year, month and day.
 * Constructors and the Add functions keep the count within 0 to MaxTicks, which lets the field
 * code divide without handling negative values. Parsing runs a cursor over the text, checks the
 * fields, and only then builds a date, so bad text gives false instead of an exception. Formatting
 * walks a pattern and draws on the same conversions.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <tuple>

#include "engine/time/Clock.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kDaysTo1970 = DateTime::UnixEpochTicks / kTicksPerDay;

// Sunday comes first so that the index equals DayOfWeek(); HTTP dates are both written and checked
// through these tables.
const char* const kWeekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void OutOfRange(const char* what) {
  throw std::out_of_range(std::string("DateTime: ") + what);
}

// Century years are leap only when divisible by 400: 2000 is, 1900 is not, 2024 is by the plain
// rule of four.
bool Leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table directly.
int MonthLength(int y, int m) {
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kLengths[m - 1];
}

bool ValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= MonthLength(y, m);
}

// Days since 0001-01-01 of a civil date (valid input assumed). Counting years from March puts the leap day
// last, so each 400-year era is a fixed pattern.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, so 0001-01-01 is worked out in year
  // 0.
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May. January 1 gives 306.
  std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
  // 0001-01-01 this is 0 + 306 - 719468 + 719162 = 0.
  return era * 146097 + doe - 719468 + kDaysTo1970;
}

struct Civil {
  int year, month, day;
};

// Exact inverse of DaysFromCivil: shift to a March-based count, split off the era, then find the
// year, month and day inside it.
Civil CivilFromDays(std::int64_t days) {
  std::int64_t z = days - kDaysTo1970 + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the era's final day,
  // 146096: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 = 1,
  // April.
  std::int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 1 and 2 were counted with the year before, so the year is put back here.
  int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

std::int64_t TicksFromDouble(double value, std::int64_t scale) {
  // Half a tick rounds away from zero. 1.5 seconds becomes 15,000,000 ticks.
  double ticks = std::round(value * static_cast<double>(scale));
  // 2^63 is exactly representable; anything at or beyond it (or NaN) does not fit.
  if (!(ticks > -9.223372036854775808e18 && ticks < 9.223372036854775808e18))
    OutOfRange("value out of range");
  return static_cast<std::int64_t>(ticks);
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // Signed overflow is undefined in C++, so it has to be detected by the builtin and not by
  // looking at the sum afterwards.
  if (__builtin_add_overflow(a, b, &r)) OutOfRange("overflow");
  return r;
}

void Append(std::string& out, long long value, int width) {
  char buffer[24];
  // The width is a minimum, padded with zeros; a longer number is written in full. The buffer has
  // room for any 64-bit value at the widths used here, 2 to 7.
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
  out += buffer;
}

// A cursor over the text being parsed; every read is exact and range-checked by the caller.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool Done() const { return pos_ == text_.size(); }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Literal(std::string_view lit) {
    // Near the end substr returns a shorter piece, which then compares unequal, so no separate
    // length check is needed. A mismatch leaves the cursor in place, which lets callers test for
    // optional parts.
    if (text_.substr(pos_, lit.size()) != lit) return false;
    pos_ += lit.size();
    return true;
  }
  // Exactly `count` ASCII digits.
  bool Digits(int count, int& value) {
    // The subtraction cannot wrap, because the cursor stays at or before the end of the text.
    if (text_.size() - pos_ < static_cast<std::size_t>(count)) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
      char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    // Cursor and value change only once all the digits have been read.
    pos_ += count;
    value = v;
    return true;
  }
  // One of `names` (three letters each), answered as its index.
  bool Name(const char* const* names, int count, int& index) {
    // The first match wins, so no name in a table may be the beginning of a later one.
    for (int i = 0; i < count; ++i)
      if (Literal(names[i])) return index = i, true;
    return false;
  }
  // 1 to 7 digits of a fraction of a second, as ticks.
  bool Fraction(std::int64_t& ticks) {
    std::int64_t v = 0;
    int n = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // An eighth digit is refused, not rounded, as it would be finer than a tick.
      if (++n > 7) return false;
      v = v * 10 + (text_[pos_++] - '0');
    }
    if (n == 0) return false;
    // Missing digits count as trailing zeros: ".25" is 25, scaled to 2,500,000 ticks.
    for (; n < 7; ++n) v *= 10;
    ticks = v;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A leap second (60) and the hour 24 are both refused.
bool ValidTime(int h, int mi, int s) {
  return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// The fields must be validated first; nothing is checked here.
std::int64_t TicksOf(int y, int mo, int d, int h, int mi, int s) {
  return DaysFromCivil(y, mo, d) * kTicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
         s * TimeSpan::TicksPerSecond;
}

bool ParseGeneral(std::string_view text, DateTime& out) {
  Scanner sc(text);
  int mo, d, y, h, mi, s;
  // The chain stops at the first mismatch, so the uninitialised fields are read only after all of
  // them have been filled.
  if (!(sc.Digits(2, mo) && sc.Literal("/") && sc.Digits(2, d) && sc.Literal("/") && sc.Digits(4, y) &&
        sc.Literal(" ") && sc.Digits(2, h) && sc.Literal(":") && sc.Digits(2, mi) && sc.Literal(":") &&
        sc.Digits(2, s) && sc.Done()))
    return false;
  if (!ValidDate(y, mo, d) || !ValidTime(h, mi, s)) return false;
  out = DateTime(TicksOf(y, mo, d, h, mi, s));
  return true;
}

bool ParseIso(std::string_view text, DateTime& out) {
  Scanner sc(text);
  int y, mo, d, h = 0, mi = 0, s = 0;
  std::int64_t fraction = 0;
  if (!(sc.Digits(4, y) && sc.Literal("-") && sc.Digits(2, mo) && sc.Literal("-") && sc.Digits(2, d)))
    return false;
  // Must come before any TicksOf call, including the date-only return below.
  if (!ValidDate(y, mo, d)) return false;
  if (sc.Done()) {
    out = DateTime(TicksOf(y, mo, d, 0, 0, 0));
    return true;
  }
  if (!(sc.Literal("T") && sc.Digits(2, h) && sc.Literal(":") && sc.Digits(2, mi))) return false;
  // Seconds are optional, and a fraction is accepted only after them. A point with no digit behind
  // it fails the parse.
  if (sc.Literal(":")) {
    if (!sc.Digits(2, s)) return false;
    if (sc.Literal(".") && !sc.Fraction(fraction)) return false;
  }
  if (!ValidTime(h, mi, s)) return false;
  std::int64_t ticks = TicksOf(y, mo, d, h, mi, s) + fraction;
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (sc.Literal("Z")) {
    kind = DateTimeKind::Utc;
  } else if (sc.Peek('+') || sc.Peek('-')) {
    bool plus = sc.Literal("+");
    if (!plus) sc.Literal("-");
    int oh, om;
    // Offsets run up to 14:00 in either direction; 14:01 is refused.
    if (!(sc.Digits(2, oh) && sc.Literal(":") && sc.Digits(2, om)) || oh > 14 || om > 59 ||
        (oh == 14 && om > 0))
      return false;
    // This is the size alone; the sign is applied next. "2024-01-01T00:30+02:00" becomes
    // 2023-12-31 22:30 UTC.
    std::int64_t offset = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
    // Local time = UTC + offset, so UTC = local time - offset.
    ticks += plus ? -offset : offset;
    kind = DateTimeKind::Utc;
  }
  // The offset can push a date at either end out of range, as in "0001-01-01T00:00+01:00". Testing
  // here returns false where the DateTime constructor would throw.
  if (!sc.Done() || ticks < 0 || ticks > DateTime::MaxTicks) return false;
  out = DateTime(ticks, kind);
  return true;
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
  return TimeSpan(TicksFromDouble(value, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return TimeSpan(TicksFromDouble(value, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return TimeSpan(TicksFromDouble(value, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double value) {
  return TimeSpan(TicksFromDouble(value, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double value) {
  return TimeSpan(TicksFromDouble(value, TicksPerDay));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(CheckedAdd(ticks_, other.ticks_));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t r;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) OutOfRange("overflow");
  return TimeSpan(r);
}
TimeSpan TimeSpan::operator-() const {
  // The lowest value has no positive counterpart in 64 bits.
  if (ticks_ == INT64_MIN) OutOfRange("overflow");
  return TimeSpan(-ticks_);
}

// The range check upholds what the field functions rely on: with no negative ticks, division
// rounds down and remainders are times of day.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) OutOfRange("ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (!ValidDate(year, month, day)) OutOfRange("year, month or day out of range");
  if (!ValidTime(hour, minute, second) || millisecond < 0 || millisecond > 999)
    OutOfRange("time out of range");
  // No further range check is needed: the latest valid fields give 9999-12-31 23:59:59.999, still
  // below MaxTicks.
  ticks_ = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) OutOfRange("year out of range");
  return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) OutOfRange("year or month out of range");
  return MonthLength(year, month);
}

DateTime DateTime::WithKind(DateTimeKind kind) const {
  DateTime d = *this;
  d.kind_ = kind;
  return d;
}

// The whole civil date is computed at each call, so code needing several fields calls
// CivilFromDays once instead.
int DateTime::Year() const {
  return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::Month() const {
  return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::Day() const {
  return CivilFromDays(ticks_ / kTicksPerDay).day;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
  // Day 0 therefore gives 1. For 1970-01-01, (719162 + 1) % 7 = 4, a Thursday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  std::int64_t days = ticks_ / kTicksPerDay;
  // January 1 is zero days from itself, hence the 1 added.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Overflow is caught first, so a huge amount cannot wrap round into the valid range.
  std::int64_t r = CheckedAdd(ticks_, ticks);
  if (r < 0 || r > MaxTicks) OutOfRange("result out of range");
  return DateTime(r, kind_);
}

// The amount is rounded to ticks before it is added: AddDays(0.5) adds exactly 432,000,000,000
// ticks.
DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(TicksFromDouble(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(TicksFromDouble(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(TicksFromDouble(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(TicksFromDouble(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
  return AddTicks(TicksFromDouble(value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
  // This bound keeps the int arithmetic below far from overflow.
  if (months < -120000 || months > 120000) OutOfRange("months out of range");
  Civil c = CivilFromDays(ticks_ / kTicksPerDay);
  // Counts months from year 0. 2023-11-30 plus 3 months is 2023 * 12 + 10 + 3 = 24289, which
  // splits into year 2024, month 2; the day is then clamped to 29.
  int index = c.year * 12 + (c.month - 1) + months;
  int year = index / 12, month = index % 12 + 1;
  // Must precede MonthLength, which would index outside its table for the month of a negative
  // index.
  if (index < 0 || year < 1 || year > 9999) OutOfRange("result out of range");
  int day = c.day < MonthLength(year, month) ? c.day : MonthLength(year, month);
  return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // 10000 years is 120000 months, exactly the limit of AddMonths, and the product fits an int.
  if (years < -10000 || years > 10000) OutOfRange("years out of range");
  return AddMonths(years * 12);
}

std::int64_t DateTime::ToUnixSeconds() const {
  std::int64_t t = ticks_ - UnixEpochTicks;
  std::int64_t s = t / TimeSpan::TicksPerSecond;
  // Division truncates toward zero, so times before 1970 need a step down: one tick before the
  // epoch gives 0, corrected to -1.
  if (t % TimeSpan::TicksPerSecond < 0) --s;
  return s;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // Checked before multiplying, so the product cannot overflow.
  if (seconds < kMin || seconds > kMax) OutOfRange("unix seconds out of range");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
  return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
  Civil c = CivilFromDays(ticks_ / kTicksPerDay);
  std::string out;
  out.reserve(format.size() + 8);
  std::size_t i = 0;
  auto starts = [&](std::string_view token) { return format.substr(i, token.size()) == token; };
  while (i < format.size()) {
    char ch = format[i];
    // A backslash at the very end has nothing to escape and is copied as an ordinary character.
    if (ch == '\\' && i + 1 < format.size()) {
      out += format[i + 1];
      i += 2;
    } else if (ch == '\'') {
      std::size_t end = format.find('\'', i + 1);
      // An unclosed quote takes in the rest of the pattern; i then passes the end and the loop
      // stops.
      if (end == std::string_view::npos) end = format.size();
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (starts("yyyy")) {
      Append(out, c.year, 4), i += 4;
    } else if (starts("fffffff")) {
      // Tested before "fff", which would otherwise match the first three letters of the longer
      // token.
      Append(out, ticks_ % TimeSpan::TicksPerSecond, 7), i += 7;
    } else if (starts("fff")) {
      // Four f's in a row give the milliseconds and then a plain "f".
      Append(out, Millisecond(), 3), i += 3;
    } else if (starts("MM")) {
      Append(out, c.month, 2), i += 2;
    } else if (starts("dd")) {
      Append(out, c.day, 2), i += 2;
    } else if (starts("HH")) {
      Append(out, Hour(), 2), i += 2;
    } else if (starts("mm")) {
      Append(out, Minute(), 2), i += 2;
    } else if (starts("ss")) {
      Append(out, Second(), 2), i += 2;
    } else {
      out += ch;
      ++i;
    }
  }
  return out;
}

std::string DateTime::ToRoundTrip() const {
  // TryParse reads this form back to the same ticks. A Local date comes back as Unspecified, since
  // it has no suffix.
  std::string text = ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff");
  if (kind_ == DateTimeKind::Utc) text += 'Z';
  return text;
}

std::string DateTime::ToHttpDate() const {
  Civil c = CivilFromDays(ticks_ / kTicksPerDay);
  // Fixed English tables keep the result independent of the locale.
  std::string text = kWeekdayNames[DayOfWeek()];
  text += ", ";
  Append(text, c.day, 2);
  text += ' ';
  text += kMonthNames[c.month - 1];
  text += ' ';
  Append(text, c.year, 4);
  text += ToString(" HH:mm:ss 'GMT'");
  return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
  // Set first, because the parsers write to out only on success.
  out = MinValue();
  return ParseGeneral(text, out) || ParseIso(text, out);
}

namespace {

// The fields an HTTP-date names; checked and turned into a Utc date by Finish.
struct HttpFields {
  // Weekday and month are table indexes from 0, so January is 0 until Finish adds 1.
  int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

bool TimeOfDay(Scanner& sc, HttpFields& f) {
  return sc.Digits(2, f.hour) && sc.Literal(":") && sc.Digits(2, f.minute) && sc.Literal(":") &&
         sc.Digits(2, f.second);
}

// "Sun, 06 Nov 1994 08:49:37 GMT"
bool ImfFixdate(std::string_view text, HttpFields& f) {
  Scanner sc(text);
  return sc.Name(kWeekdayNames, 7, f.weekday) && sc.Literal(", ") && sc.Digits(2, f.day) && sc.Literal(" ") &&
         sc.Name(kMonthNames, 12, f.month) && sc.Literal(" ") && sc.Digits(4, f.year) && sc.Literal(" ") &&
         TimeOfDay(sc, f) && sc.Literal(" GMT") && sc.Done();
}

// "Sunday, 06-Nov-94 08:49:37 GMT": the year is its last two digits only (resolved by the caller).
bool Rfc850Date(std::string_view text, HttpFields& f) {
  Scanner sc(text);
  return sc.Name(kLongWeekdayNames, 7, f.weekday) && sc.Literal(", ") && sc.Digits(2, f.day) &&
         sc.Literal("-") && sc.Name(kMonthNames, 12, f.month) && sc.Literal("-") && sc.Digits(2, f.year) &&
         sc.Literal(" ") && TimeOfDay(sc, f) && sc.Literal(" GMT") && sc.Done();
}

// "Sun Nov  6 08:49:37 1994": a day below 10 is a blank and one digit, or two digits.
bool AsctimeDate(std::string_view text, HttpFields& f) {
  Scanner sc(text);
  if (!(sc.Name(kWeekdayNames, 7, f.weekday) && sc.Literal(" ") && sc.Name(kMonthNames, 12, f.month) &&
        sc.Literal(" ")))
    return false;
  // The separating blank is already consumed, so another blank here means a one-digit day.
  const bool dayRead = sc.Literal(" ") ? sc.Digits(1, f.day) : sc.Digits(2, f.day);
  return dayRead && sc.Literal(" ") && TimeOfDay(sc, f) && sc.Literal(" ") && sc.Digits(4, f.year) &&
         sc.Done();
}

bool Finish(const HttpFields& f, DateTime& out) {
  if (!ValidDate(f.year, f.month + 1, f.day) || !ValidTime(f.hour, f.minute, f.second)) return false;
  DateTime parsed(TicksOf(f.year, f.month + 1, f.day, f.hour, f.minute, f.second), DateTimeKind::Utc);
  // The weekday in the text must agree with the date, so "Mon, 06 Nov 1994" fails: that day was a
  // Sunday.
  if (parsed.DayOfWeek() != f.weekday) return false;
  out = parsed;
  return true;
}

}  // namespace

bool DateTime::TryParseHttpDate(std::string_view text, DateTime& out) {
  // Goes through the replaceable clock, so a ManualClock also decides how two-digit years are
  // read.
  return TryParseHttpDate(text, out, Clock::Current().UtcNow());
}

bool DateTime::TryParseHttpDate(std::string_view text, DateTime& out, DateTime now) {
  out = MinValue();
  HttpFields f;
  // Both forms carry a four-digit year, so now plays no part. Once the layout matches, the answer
  // of Finish is final.
  if (ImfFixdate(text, f) || AsctimeDate(text, f)) return Finish(f, out);
  // The failed attempts may have filled some fields.
  f = HttpFields();
  if (!Rfc850Date(text, f)) return false;
  // A two-digit year is the one of this century, unless that lies more than 50 years ahead of now: then it is
  // the most recent past year with those digits.
  f.year += now.Year() - now.Year() % 100;
  // Tuples compare from the year down to the second. With now in 2024, "94" becomes 2094, and 2044
  // is later than 2024, so it drops to 1994; "30" gives 1980 and stays 2030.
  const auto later = std::make_tuple(f.year - 50, f.month + 1, f.day, f.hour, f.minute, f.second);
  if (later > std::make_tuple(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()))
    f.year -= 100;
  // The century must be settled first, as the weekday is checked against the full year.
  return Finish(f, out);
}

}  // namespace engine
