#pragma once
// A date and time as the saved-works index stores it: 100-nanosecond ticks
// since 0001-01-01 and a kind (unspecified, UTC or local).

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>

namespace tesselka {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // Now, in local time.
    static DateTime Now();
    // A moment of the system clock (seconds and nanoseconds since 1970, UTC)
    // as local time.
    static DateTime FromUnixLocal(std::time_t seconds, long nanoseconds);
    // The stored 64-bit form: ticks with the kind in the top two bits (a
    // stored kind 3, local during a daylight-saving overlap, reads as local).
    std::int64_t ToBinaryRaw() const;
    static DateTime FromBinaryRaw(std::int64_t raw);

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    // Ordered by ticks alone.
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
};

}  // namespace tesselka
