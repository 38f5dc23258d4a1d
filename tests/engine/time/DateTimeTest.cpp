/*
 * Checks date and time arithmetic, text parsing and the replaceable process clock against fixed
 * expectations. Calendar results come from a table of known dates and from a day-by-day walk over
 * the whole supported range, and both compare fields with ticks in each direction. The parsing
 * tests pair accepted texts with an expected instant and kind, then feed in near misses that must
 * fail and reset the output. Equality between dates looks at ticks alone, so the kind gets its own
 * check wherever it matters. The clock tests replace a shared current clock, which their fixture
 * puts back after each test.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/time/Clock.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Reference values from an independent proleptic Gregorian calendar.
struct Civil {
  int year, month, day;
  // Counted in units of 100 ns from 0001-01-01T00:00:00, so one second is 10,000,000 ticks.
  std::int64_t ticks;
  // The weekday runs from 0 for Sunday to 6 for Saturday; the day of the year starts at 1.
  int dayOfWeek, dayOfYear;
  // Equals ticks / 10,000,000 - 62135596800, the seconds between 0001-01-01 and 1970-01-01. For
  // 2000-02-29 that is 63087379200 - 62135596800 = 951782400. Dates before 1970 are negative.
  std::int64_t unixSeconds;
};

// The rows sit on both range ends and around century years. 1600-02-29 and 1900-03-01 are both day
// 60, because 1600 is a leap year (31 + 29) and 1900 is not (31 + 28 + 1).
const Civil kCivil[] = {
    {1, 1, 1, 0, 1, 1, -62135596800},
    {1600, 2, 29, 504645984000000000, 2, 60, -11670998400},
    {1900, 3, 1, 599317056000000000, 4, 60, -2203891200},
    {1970, 1, 1, 621355968000000000, 4, 1, 0},
    {1994, 11, 6, 629196768000000000, 0, 310, 784080000},
    {2000, 2, 29, 630873792000000000, 2, 60, 951782400},
    {2024, 2, 29, 638447616000000000, 4, 60, 1709164800},
    {2100, 2, 28, 662430528000000000, 0, 59, 4107456000},
    {9999, 12, 31, 3155378112000000000, 5, 365, 253402214400},
};

TEST(DateTimeCivil, TableOfKnownDates) {
  for (const Civil& c : kCivil) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    DateTime d(c.year, c.month, c.day);
    EXPECT_EQ(d.Ticks(), c.ticks);
    EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(d.ToUnixSeconds(), c.unixSeconds);
    // The reverse direction: fields are recovered from raw ticks, so an error that cancels out in
    // one direction still shows in the other.
    DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds), d);
  }
}

TEST(DateTimeCivil, EveryDayFollowsTheDayBefore) {
  // Walks the whole range once: the fields of consecutive days must step exactly as a calendar does.
  int y = 1, m = 1, d = 1, weekday = 1;
  // MaxTicks is the last tick of 9999-12-31, so the division gives that day's zero-based index,
  // 3652058, and the + 1 makes it the number of days to visit.
  for (std::int64_t day = 0; day < DateTime::MaxTicks / TimeSpan::TicksPerDay + 1; ++day) {
    DateTime t(day * TimeSpan::TicksPerDay);
    // A fatal assertion, because after the first wrong day the remaining millions would probably
    // report failures too.
    ASSERT_TRUE(t.Year() == y && t.Month() == m && t.Day() == d && t.DayOfWeek() == weekday)
        << "day " << day << ": " << t.ToRoundTrip();
    ASSERT_EQ(DateTime(y, m, d).Ticks(), t.Ticks());
    // Starts at 1 since 0001-01-01 is a Monday, and wraps from Saturday (6) to Sunday (0).
    weekday = (weekday + 1) % 7;
    // The expected calendar leans on DaysInMonth, so this walk shows that the fields agree with
    // it; the leap-year rule itself is pinned by the table and by the next test.
    if (++d > DateTime::DaysInMonth(y, m)) {
      d = 1;
      // The comma keeps both assignments under the if: December rolls over to month 1 of the next
      // year.
      if (++m > 12) m = 1, ++y;
    }
  }
  // The step after 9999-12-31 leaves the counters at 10000-01-01, which proves that the walk
  // reached the very end of the range.
  EXPECT_EQ(y, 10000);
}

TEST(DateTimeCivil, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  // Century years are leap years only when 400 divides them, hence 2000 but not 1900.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
  EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTimeCivil, ConstructorsRejectImpossibleFields) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  // A single argument is a tick count, not a year, so this tests the lower tick bound.
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  // The sum still fits in 64 bits, so it is the range check that must refuse it and not an
  // overflow.
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_NO_THROW(DateTime(DateTime::MaxTicks));
}

TEST(DateTimeFields, TimeOfDayAndComponents) {
  DateTime t(2021, 7, 4, 13, 45, 59, 123, DateTimeKind::Utc);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 59);
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(t.Date(), DateTime(2021, 7, 4));
  // Dropping the time of day must keep the kind. The equality above cannot show that, as it
  // ignores kinds.
  EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 59, 123));
  // Seven fraction digits show single ticks, and no Z follows because the kind is not Utc.
  EXPECT_EQ(DateTime::MaxValue().ToRoundTrip(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::MinValue().ToRoundTrip(), "0001-01-01T00:00:00.0000000");
}

TEST(DateTimeArithmetic, AddMonthsClampsToTheMonthEnd) {
  struct Case {
    DateTime from;
    int months;
    DateTime expected;
  };
  // The month is moved first and the day is then cut to that month's length. From 2023-08-31, 18
  // months lead to February 2025, where 31 becomes 28. The last two rows land in the first and
  // last month of the range without leaving it.
  const Case cases[] = {
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2023, 5, 31), 1, DateTime(2023, 6, 30)},
      {DateTime(2023, 12, 15), 1, DateTime(2024, 1, 15)},
      {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
      {DateTime(2023, 8, 31), 18, DateTime(2025, 2, 28)},
      {DateTime(2023, 3, 10), -27, DateTime(2020, 12, 10)},
      {DateTime(9999, 11, 30), 1, DateTime(9999, 12, 30)},
      {DateTime(1, 2, 1), -1, DateTime(1, 1, 1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToRoundTrip() << " + " << c.months;
  // The time of day and the kind stay.
  DateTime t(2024, 1, 31, 10, 20, 30, 0, DateTimeKind::Utc);
  EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 20, 30));
  EXPECT_EQ(t.AddMonths(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  // The target month would lie in year 10000, and in the next line in year 0, so there is no day
  // to clamp to.
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
  EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
}

TEST(DateTimeArithmetic, AddsSubtractionsAndRangeEnds) {
  DateTime t(2000, 2, 28, 23, 0, 0);
  EXPECT_EQ(t.AddHours(1), DateTime(2000, 2, 29));
  // One and a half days is 36 hours: 28 February 23:00 passes through the leap day and ends on 1
  // March at 11:00.
  EXPECT_EQ(t.AddDays(1.5), DateTime(2000, 3, 1, 11, 0, 0));
  EXPECT_EQ(t.AddMinutes(-60.5), DateTime(2000, 2, 28, 21, 59, 30));
  EXPECT_EQ(t.AddSeconds(0.25).Millisecond(), 250);
  // Fractions survive below the millisecond: 1.5 ms is 15,000 ticks, not rounded to 10,000 or
  // 20,000.
  EXPECT_EQ(t.AddMilliseconds(1.5).Ticks() - t.Ticks(), 15000);
  EXPECT_EQ(t.AddTicks(1).Ticks(), t.Ticks() + 1);
  EXPECT_EQ(DateTime(2000, 3, 1) - DateTime(2000, 2, 28), TimeSpan::FromDays(2));
  EXPECT_EQ(DateTime(2000, 2, 28) - DateTime(2000, 3, 1), TimeSpan::FromDays(-2));
  EXPECT_EQ(t + TimeSpan::FromHours(1) - TimeSpan::FromHours(1), t);
  EXPECT_LT(DateTime(2000, 1, 1), DateTime(2000, 1, 2));
  // Same ticks with different kinds compare equal, and no conversion between zones takes place.
  EXPECT_EQ(DateTime(2000, 1, 1, DateTimeKind::Utc), DateTime(2000, 1, 1, DateTimeKind::Local));
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  // Far outside what a 64-bit tick count holds. Converting such a double to an integer is
  // undefined in C++, so the range has to be checked on the floating-point value.
  EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
}

TEST(TimeSpanTest, ComponentsAndTotals) {
  TimeSpan s(1, 2, 3, 4, 5);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
  EXPECT_EQ(s.Milliseconds(), 5);
  // The 26 is one day plus two hours; totals cover the whole span, while Hours() gives only the
  // part below a day.
  EXPECT_DOUBLE_EQ(s.TotalHours(), 26 + 3 / 60.0 + 4 / 3600.0 + 5 / 3600000.0);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500);
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(0.5).TotalMinutes(), 720);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(2500).TotalSeconds(), 2.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
  TimeSpan negative = -TimeSpan(0, 1, 30, 0);
  // Components truncate toward zero and share the sign: minus 90 minutes reads as -1 hour and -30
  // minutes, not -2 hours and +30.
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_EQ(TimeSpan::FromSeconds(10) - TimeSpan::FromSeconds(15), TimeSpan::FromSeconds(-5));
  EXPECT_GT(TimeSpan::FromSeconds(1), TimeSpan::FromMilliseconds(999));
  // NaN compares false with every bound, so a plain "too small or too large" test would let it
  // through.
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::out_of_range);
  EXPECT_THROW(TimeSpan(INT64_MAX) + TimeSpan(1), std::out_of_range);
}

TEST(DateTimeText, FormatsAndRoundTrips) {
  DateTime t(2007, 3, 9, 8, 5, 7, 42, DateTimeKind::Utc);
  EXPECT_EQ(t.ToString(), "03/09/2007 08:05:07");
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2007-03-09 08:05:07.042");
  EXPECT_EQ(t.ToString("dd.MM.yyyy"), "09.03.2007");
  // Quoted text and a character after a backslash are copied literally, so neither the d in 'day'
  // nor the M becomes a field.
  EXPECT_EQ(t.ToString("'day' dd \\M"), "day 09 M");
  EXPECT_EQ(t.ToString("HH时mm分"), "08时05分");
  // 42 ms is .0420000 and 1234 ticks add .0001234, giving .0421234.
  EXPECT_EQ(t.AddTicks(1234).ToRoundTrip(), "2007-03-09T08:05:07.0421234Z");
  EXPECT_EQ(DateTime(45, 6, 7).ToString(), "06/07/0045 00:00:00");
  EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37).ToHttpDate(), "Sun, 06 Nov 1994 08:49:37 GMT");

  // Round trips keep every tick and the Utc/Unspecified kinds.
  for (DateTime d :
       {DateTime::MinValue(), DateTime::MaxValue(), t.AddTicks(7), DateTime(2000, 2, 29, 23, 59, 59)}) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(d.ToRoundTrip(), parsed)) << d.ToRoundTrip();
    EXPECT_EQ(parsed.Ticks(), d.Ticks());
    EXPECT_EQ(parsed.Kind(), d.Kind());
    DateTime general;
    ASSERT_TRUE(DateTime::TryParse(d.ToString(), general)) << d.ToString();
    // The general form has no fraction, so the expected value is cut down to the whole second.
    EXPECT_EQ(general.Ticks(), d.Ticks() - d.Ticks() % TimeSpan::TicksPerSecond);
    DateTime http;
    ASSERT_TRUE(DateTime::TryParseHttpDate(d.ToHttpDate(), http)) << d.ToHttpDate();
    EXPECT_EQ(http, general);
    // The text ends in GMT, so the parsed kind is Utc even where the source date was Unspecified.
    EXPECT_EQ(http.Kind(), DateTimeKind::Utc);
  }
}

TEST(DateTimeText, AcceptedIsoForms) {
  struct Case {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  };
  // An offset is subtracted to reach UTC, which may change the date: 01:30 at +02:00 on 1 March is
  // 23:30 on 29 February, and 22:00 at -05:30 is 03:30 the next day. Without a Z or offset the
  // kind stays Unspecified.
  const Case cases[] = {
      {"2024-02-29", DateTime(2024, 2, 29), DateTimeKind::Unspecified},
      {"2024-02-29T13:07", DateTime(2024, 2, 29, 13, 7, 0), DateTimeKind::Unspecified},
      {"2024-02-29T13:07:05", DateTime(2024, 2, 29, 13, 7, 5), DateTimeKind::Unspecified},
      {"2024-02-29T13:07:05.5", DateTime(2024, 2, 29, 13, 7, 5, 500), DateTimeKind::Unspecified},
      {"2024-02-29T13:07:05.123Z", DateTime(2024, 2, 29, 13, 7, 5, 123), DateTimeKind::Utc},
      {"2024-02-29T13:07Z", DateTime(2024, 2, 29, 13, 7, 0), DateTimeKind::Utc},
      {"2024-03-01T01:30:00+02:00", DateTime(2024, 2, 29, 23, 30, 0), DateTimeKind::Utc},
      {"2024-02-29T22:00:00-05:30", DateTime(2024, 3, 1, 3, 30, 0), DateTimeKind::Utc},
      {"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59), DateTimeKind::Unspecified},
  };
  for (const Case& c : cases) {
    DateTime out;
    ASSERT_TRUE(DateTime::TryParse(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text << " gave " << out.ToRoundTrip();
    EXPECT_EQ(out.Kind(), c.kind) << c.text;
  }
}

TEST(DateTimeText, StrictParseRejects) {
  // Most entries differ from an accepted text in one detail, such as a missing zero, an eighth
  // fraction digit or a lower-case t or z.
  const char* const rejected[] = {
      "",
      " 2024-02-29",
      "2024-02-29 ",
      "2024-2-29",
      "24-02-29",
      "2023-02-29",  // not a leap year
      "2024-13-01",
      "2024-00-10",
      "2024-04-31",
      "0000-01-01",
      "2024-02-29T24:00:00",
      "2024-02-29T23:60:00",
      "2024-02-29T23:59:60",  // no leap seconds
      "2024-02-29T23:59:59.",
      "2024-02-29T23:59:59.12345678",
      "2024-02-29T23:59:59,5",
      "2024-02-29 23:59:59",
      "2024-02-29t23:59:59",
      "2024-02-29T23:59:59z",
      "2024-02-29T23:59:59+2:00",
      "2024-02-29T23:59:59+15:00",
      "2024-02-29T23:59:59+01:60",
      "2024-02-29Z",
      "9999-12-31T23:59:59-01:00",  // beyond the last representable instant once made UTC
      "0001-01-01T00:30:00+01:00",  // before the first
      "2/29/2024 10:00:00",
      "02/29/2024 10:00",
      "02/29/2023 10:00:00",
      "29/02/2024 10:00:00",
      "02/29/2024 10:00:00 PM",
      "02/29/2024T10:00:00",
      "２０２４-02-29",  // full-width digits
      "Thu, 29 Feb 2024 10:00:00 GMT",
      "yesterday",
  };
  for (const char* text : rejected) {
    // Starts from a value other than MinValue, so the second check proves that a failed parse
    // overwrites the output.
    DateTime out(2000, 1, 1);
    EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
    EXPECT_EQ(out, DateTime::MinValue()) << text;
  }
}

TEST(DateTimeText, HttpDates) {
  // A recipient accepts the fixed form, the obsolete form with a two-digit year and the asctime form.
  const DateTime now(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
  // A two-digit year is placed relative to now, 2026-03-10. 1 January 2076 is less than 50 years
  // ahead and stays in 2076; 6 November 2076 is more, so that text means 1976.
  const std::pair<const char*, DateTime> accepted[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37)},
      {"Thu, 29 Feb 2024 23:59:59 GMT", DateTime(2024, 2, 29, 23, 59, 59)},
      {"Sunday, 06-Nov-94 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37)},
      {"Thursday, 01-Jan-26 00:00:00 GMT", DateTime(2026, 1, 1)},
      {"Wednesday, 01-Jan-76 00:00:00 GMT", DateTime(2076, 1, 1)},             // within 50 years ahead
      {"Saturday, 06-Nov-76 08:49:37 GMT", DateTime(1976, 11, 6, 8, 49, 37)},  // else the century before
      {"Sun Nov  6 08:49:37 1994", DateTime(1994, 11, 6, 8, 49, 37)},
      {"Sun Nov 06 08:49:37 1994", DateTime(1994, 11, 6, 8, 49, 37)},
      {"Thu Feb 29 23:59:59 2024", DateTime(2024, 2, 29, 23, 59, 59)},
  };
  for (const auto& [text, expected] : accepted) {
    DateTime out;
    // Passing a fixed now keeps the two-digit years from changing meaning with the day the test
    // runs.
    ASSERT_TRUE(DateTime::TryParseHttpDate(text, out, now)) << text;
    EXPECT_EQ(out, expected) << text;
    EXPECT_EQ(out.Kind(), DateTimeKind::Utc) << text;
  }

  // The weekday must match the date but never helps choose the century: 2076-11-06 is a Friday,
  // yet "Friday, 06-Nov-76" fails because the year has already been settled as 1976.
  const char* const rejected[] = {
      "Mon, 06 Nov 1994 08:49:37 GMT",  // 1994-11-06 was a Sunday
      "Sun, 6 Nov 1994 08:49:37 GMT",
      "Sun, 06 nov 1994 08:49:37 GMT",
      "sun, 06 Nov 1994 08:49:37 GMT",
      "Sun 06 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 94 08:49:37 GMT",
      "Sun, 06 Nov 1994 08:49:37 UTC",
      "Sun, 06 Nov 1994 08:49:37 +0000",
      "Sun, 06 Nov 1994 08:49:37",
      "Sun, 06 Nov 1994 08:49:37 GMT ",
      " Sun, 06 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 1994 8:49:37 GMT",
      "Sun, 06 Nov 1994 24:00:00 GMT",
      "Sun, 06 Nov 1994 08:60:37 GMT",
      "Sun, 06 Nov 1994 08:49:60 GMT",
      "Thu, 29 Feb 2023 10:00:00 GMT",
      "Sun, 31 Nov 1994 08:49:37 GMT",
      "Sun, 00 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 0000 08:49:37 GMT",
      "Sun, 06-Nov-94 08:49:37 GMT",  // the obsolete form names the whole day
      "Sunday, 06 Nov 1994 08:49:37 GMT",
      "Sunday, 6-Nov-94 08:49:37 GMT",
      "Sunday, 06-Nov-1994 08:49:37 GMT",
      "Sunday, 06-Nov-94 08:49:37",
      "Friday, 06-Nov-76 08:49:37 GMT",  // read as 1976, a Saturday
      "Sun Nov 6 08:49:37 1994",
      "Sun Nov  6 08:49:37 94",
      "Sun Nov  6 08:49:37 1994 GMT",
      "Mon Nov  6 08:49:37 1994",
      "Sun, Nov  6 08:49:37 1994",
      "1994-11-06T08:49:37Z",
      "",
  };
  for (const char* text : rejected) {
    DateTime parsed(2000, 1, 1);
    EXPECT_FALSE(DateTime::TryParseHttpDate(text, parsed, now)) << text;
    EXPECT_EQ(parsed, DateTime::MinValue()) << text;
  }
}

// Puts the system clock back whatever a test did.
class ClockCurrentTest : public ::testing::Test {
 protected:
  // The current clock outlives a single test, and TearDown also runs after a fatal assertion.
  // Passing null brings back the system clock.
  void TearDown() override { engine::Clock::SetCurrent(nullptr); }
};

TEST_F(ClockCurrentTest, ManualClockDrivesCurrent) {
  // The test keeps its own pointer, so it can move the clock after installing it and watch the
  // change through Current().
  auto clock = std::make_shared<engine::ManualClock>(DateTime(2024, 2, 28, 23, 0, 0), TimeSpan::FromHours(2));
  engine::Clock::SetCurrent(clock);
  engine::Clock& current = engine::Clock::Current();
  EXPECT_EQ(current.UtcNow(), DateTime(2024, 2, 28, 23, 0, 0));
  EXPECT_EQ(current.UtcNow().Kind(), DateTimeKind::Utc);
  // 23:00 UTC plus the two-hour offset crosses midnight into the leap day.
  EXPECT_EQ(current.LocalNow(), DateTime(2024, 2, 29, 1, 0, 0));
  EXPECT_EQ(current.LocalNow().Kind(), DateTimeKind::Local);
  clock->Advance(TimeSpan::FromDays(1));
  EXPECT_EQ(current.UtcNow(), DateTime(2024, 2, 29, 23, 0, 0));
  clock->SetLocalOffset(TimeSpan::FromHours(-8));
  // Changing the offset leaves UTC at 23:00 and moves only local time: 23:00 - 8 h = 15:00.
  EXPECT_EQ(current.LocalNow(), DateTime(2024, 2, 29, 15, 0, 0));
  clock->SetLocal(DateTime(2024, 3, 1, 9, 0, 0));
  // Setting local time moves UTC by the offset in force: 09:00 - (-8 h) = 17:00.
  EXPECT_EQ(current.UtcNow(), DateTime(2024, 3, 1, 17, 0, 0));
}

TEST_F(ClockCurrentTest, SystemClockIsTheDefaultAndTellsTheTime) {
  // Installs another clock first, so that the null below has something to replace.
  engine::Clock::SetCurrent(std::make_shared<engine::ManualClock>());
  engine::Clock::SetCurrent(nullptr);
  engine::Clock& clock = engine::Clock::Current();
  EXPECT_NE(dynamic_cast<engine::SystemClock*>(&clock), nullptr);
  auto unixNow = static_cast<std::int64_t>(std::time(nullptr));
  // The two times are read one after the other and cut to whole seconds, so they may differ
  // slightly.
  EXPECT_NEAR(static_cast<double>(clock.UtcNow().ToUnixSeconds()), static_cast<double>(unixNow), 2.0);
  TimeSpan offset = clock.LocalOffset();
  // Real time zones reach at most UTC+14.
  EXPECT_LE(std::abs(offset.TotalHours()), 14.0);
  EXPECT_NEAR((clock.LocalNow() - clock.UtcNow()).TotalSeconds(), offset.TotalSeconds(), 2.0);
}

}  // namespace
