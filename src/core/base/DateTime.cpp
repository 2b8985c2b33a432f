/*
 * Converts between clock time, the stored 64-bit form and text, with Ticks as the common unit.
 * Local values carry wall-clock ticks, so the zone offset goes in when a value is made and is not
 * applied again when it is printed.
 */
#include "src/core/base/DateTime.h"

#include <chrono>
#include <cstdio>

#include "engine/runtime/Time.h"

namespace tesselka {
namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
}  // namespace

// From the engine's clock, which tests can set and step.
DateTime DateTime::Now() {
    DateTime value;
    value.Ticks = engine::Time::Now().Ticks();
    value.Kind = DateTimeKind::Local;
    return value;
}

DateTime DateTime::FromUnixLocal(std::time_t seconds, long nanoseconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    std::int64_t offset = local.tm_gmtoff;
    DateTime value;
    // The offset is in seconds, so it is added before scaling: one second past the epoch at UTC+1
    // gives kUnixEpochTicks + 3601 * 10,000,000. Nanoseconds below 100 are dropped.
    value.Ticks = kUnixEpochTicks + (static_cast<std::int64_t>(seconds) + offset) * kTicksPerSecond + nanoseconds / 100;
    value.Kind = DateTimeKind::Local;
    return value;
}

std::int64_t DateTime::ToBinaryRaw() const {
    // Shifting as unsigned avoids signed overflow; Local (2) sets the top bit, so such a raw value
    // is negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Ticks) | (static_cast<std::uint64_t>(Kind) << 62));
}

DateTime DateTime::FromBinaryRaw(std::int64_t raw) {
    DateTime value;
    value.Ticks = raw & 0x3FFFFFFFFFFFFFFFLL;
    // The unsigned cast makes the shift fill with zeros, keeping kind within 0 to 3.
    unsigned kind = static_cast<unsigned>(static_cast<std::uint64_t>(raw) >> 62);
    value.Kind = kind == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kind);
    return value;
}

std::string DateTime::ToString() const {
    std::time_t seconds = static_cast<std::time_t>((Ticks - kUnixEpochTicks) / kTicksPerSecond);
    // Division rounds toward zero, so a partial second before 1970 must step down: half a second
    // before the epoch divides to 0 and becomes -1, printed as 23:59:59.
    if (Ticks < kUnixEpochTicks && (Ticks - kUnixEpochTicks) % kTicksPerSecond != 0) --seconds;
    std::tm parts{};
    // Splits the ticks with no zone conversion, since they already hold the time to show.
    gmtime_r(&seconds, &parts);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace tesselka
