/*
 * Converts between a 64-bit tick count and calendar fields, Unix seconds, local time and the
 * stored text. FromParts checks the fields and goes through DaysFromCivil, the date getters
 * reverse that with CivilFromDays, and ParseStored scans text and leaves range checks to
 * FromParts. Results computed in floating point pass through ClampTicks, which keeps them within
 * years 1 to 9999; the constructor taking ticks checks nothing.
 */
#include "engine/runtime/DateTime.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 2024-02-29 belongs to year 2023
    // here.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * n + 2) / 5 is the number of days before the nth month after March: 31 for April (n =
    // 1), 61 for May (n = 2).
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years are 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080;
    // their sum, 719468, is the shift that makes that day 0.
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// The inverse of DaysFromCivil, through the same March-based years.
void CivilFromDays(std::int64_t days0001, int& year, int& month, int& day) {
    std::int64_t z = days0001 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. Day 1460 is the 29 February ending the fourth year:
    // (1460 - 1) / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula: day 31 gives (155 + 2) / 153 = 1, April, and the line below
    // makes it day 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // `month` must be 1 to 12, as it indexes the table. 1900 is no leap year, 2000 is.
    return month == 2 && leap ? 29 : days[month - 1];
}

constexpr std::int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;
// 9999-12-31 23:59:59.9999999
constexpr std::int64_t kMaxTicks = 3'652'059LL * DateTime::kTicksPerDay - 1;

// The bounds are tested before the cast because converting a floating value too large for the
// integer is undefined. Fractions of a tick are dropped.
std::int64_t ClampTicks(long double ticks) {
    if (ticks < 0) return 0;
    if (ticks > static_cast<long double>(kMaxTicks)) return kMaxTicks;
    return static_cast<std::int64_t>(ticks);
}

// Seconds east of UTC for the given UTC instant, from the system's zone.
long LocalOffsetSeconds(std::time_t utc) {
    std::tm local{};
    // Without an answer from the system, local time equals UTC.
    if (!localtime_r(&utc, &local)) return 0;
    return local.tm_gmtoff;
}

// Takes the whole run of digits at the front of `text`, with no sign or space allowed. A run that
// is too long fails rather than being split: "123" with at most 2 digits is refused. `text`
// advances only on success.
bool ParseInt(std::string_view& text, int& value, int minDigits, int maxDigits) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits < static_cast<std::size_t>(minDigits) || digits > static_cast<std::size_t>(maxDigits)) return false;
    auto result = std::from_chars(text.data(), text.data() + digits, value);
    if (result.ec != std::errc()) return false;
    text.remove_prefix(digits);
    return true;
}

bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                         (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return DateTime(ClampTicks(static_cast<long double>(kUnixEpochTicks) +
                               static_cast<long double>(seconds) * kTicksPerSecond),
                    kind);
}

double DateTime::ToUnixSeconds() const {
    // Subtracting as integers first keeps the difference exact until the conversion to double.
    return static_cast<double>(m_ticks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(m_ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>((m_ticks % kTicksPerDay) / (3600 * kTicksPerSecond)); }
// Tick 0 is a midnight, so remainders peel off the larger units: 9:05:07 is 32707 seconds, 307
// past the hour, and 307 / 60 = 5.
int DateTime::Minute() const { return static_cast<int>((m_ticks % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((m_ticks % (60 * kTicksPerSecond)) / kTicksPerSecond); }

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(ClampTicks(static_cast<long double>(m_ticks) + static_cast<long double>(seconds) * kTicksPerSecond),
                    m_kind);
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(m_ticks - other.m_ticks) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    // floor rounds times before 1970 down too: -0.5 becomes -1, not 0. An Unspecified time is
    // taken as UTC here, but as local in ToUniversalTime.
    std::time_t utc = static_cast<std::time_t>(std::floor(ToUnixSeconds()));
    return DateTime(ClampTicks(static_cast<long double>(m_ticks) +
                               static_cast<long double>(LocalOffsetSeconds(utc)) * kTicksPerSecond),
                    DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // The offset of the instant itself; near a zone change the offset of the
    // local reading taken as UTC is close enough and never off by more than it.
    std::time_t approx = static_cast<std::time_t>(std::floor(ToUnixSeconds()));
    // The inner call estimates the offset, the outer one asks again at the corrected instant. Two
    // hours east of UTC, a local 12:00 is first looked up as 12:00 UTC, then as 10:00 UTC.
    long offset = LocalOffsetSeconds(approx - LocalOffsetSeconds(approx));
    return DateTime(ClampTicks(static_cast<long double>(m_ticks) - static_cast<long double>(offset) * kTicksPerSecond),
                    DateTimeKind::Utc);
}

std::string DateTime::ToStoredText() const {
    char buffer[40];
    // Fractions of a second and the kind are not written, so they do not survive a round trip.
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text, DateTimeKind kind) {
    int year, month, day, hour, minute, second;
    // Each step consumes its part of `text`, so the order is the format, and the final empty()
    // refuses trailing characters. "2026/2/30 0:00:00" passes here but is refused by FromParts.
    if (!ParseInt(text, year, 1, 4) || !Expect(text, '/') || !ParseInt(text, month, 1, 2) || !Expect(text, '/') ||
        !ParseInt(text, day, 1, 2) || !Expect(text, ' ') || !ParseInt(text, hour, 1, 2) || !Expect(text, ':') ||
        !ParseInt(text, minute, 2, 2) || !Expect(text, ':') || !ParseInt(text, second, 2, 2) || !text.empty()) {
        return std::nullopt;
    }
    return FromParts(year, month, day, hour, minute, second, kind);
}

}  // namespace engine
