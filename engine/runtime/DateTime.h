#pragma once
// A calendar date and time with 100-nanosecond ticks counted from
// 0001-01-01 00:00:00, in local time or UTC. Stored dates use one fixed
// text form of our own, "yyyy/M/d H:mm:ss", independent of the device's
// language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks), m_kind(kind) {}
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % kTicksPerDay, m_kind); }
    double ToUnixSeconds() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    // this - other, in seconds.
    double SecondsSince(const DateTime& other) const;
    double DaysSince(const DateTime& other) const { return SecondsSince(other) / 86'400.0; }

    // Conversions use the system's time zone.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // "yyyy/M/d H:mm:ss", for example "2026/12/6 9:05:07".
    std::string ToStoredText() const;
    // Parses the stored form; nothing for any other text.
    static std::optional<DateTime> ParseStored(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace engine
