/*
 * Turns dates into fixed texts and reads such texts back, with two integer helpers beside them.
 * Parse trims its input, cuts it at the first space and then at the slashes and colons, and sends
 * each piece through Number, so one bad piece empties the whole result. Nothing here keeps state:
 * apart from Now, which asks the engine's clock, the results follow from the arguments.
 */
#include "src/huegarden/data/HueGardenDates.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "engine/runtime/Time.h"

namespace huegarden::dates {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Digits only, 1 to maxDigits of them.
std::optional<int> Number(std::string_view text, std::size_t maxDigits) {
    // The length limit also keeps the sum below from overflowing: Parse allows at most 4 digits,
    // so the value never passes 9999.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

engine::DateTime Now() { return engine::Time::Now(); }

std::string ToStoredText(const engine::DateTime& date) { return date.ToStoredText(); }

std::string ToShortText(const engine::DateTime& date) {
    return std::to_string(date.Year()) + "/" + std::to_string(date.Month()) + "/" + std::to_string(date.Day());
}

std::string DayKey(const engine::DateTime& date) {
    char text[16];
    // The zero padding keeps month and day apart. 2026/1/25 gives "20260125" and 2026/12/5 gives
    // "20261205"; without padding both would be "2026125" and SameDay would take them for one day.
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year(), date.Month(), date.Day());
    return text;
}

bool SameDay(const engine::DateTime& a, const engine::DateTime& b) { return DayKey(a) == DayKey(b); }

std::optional<engine::DateTime> Parse(std::string_view text) {
    text = Trim(text);
    const std::size_t space = text.find(' ');
    // Without a space the position is npos, and substr then takes the whole text as the date.
    const std::string_view datePart = text.substr(0, space);
    std::string_view timePart = space == std::string_view::npos ? std::string_view{} : Trim(text.substr(space + 1));
    const std::size_t s1 = datePart.find('/');
    // A missing first slash passes npos on to s2, so the single test below covers both slashes.
    const std::size_t s2 = s1 == std::string_view::npos ? s1 : datePart.find('/', s1 + 1);
    if (s2 == std::string_view::npos) return std::nullopt;
    auto year = Number(datePart.substr(0, s1), 4);
    auto month = Number(datePart.substr(s1 + 1, s2 - s1 - 1), 2);
    // Everything after the second slash must be digits, so a third slash makes the text invalid.
    auto day = Number(datePart.substr(s2 + 1), 2);
    if (!year || !month || !day || *year < 1) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (space != std::string_view::npos) {
        const std::size_t c1 = timePart.find(':');
        if (c1 == std::string_view::npos) return std::nullopt;
        const std::size_t c2 = timePart.find(':', c1 + 1);
        auto h = Number(timePart.substr(0, c1), 2);
        // For "9:05:07" c1 is 1 and c2 is 4, so the minute is the 2 characters from index 2. With
        // no second colon the rest is the minute and the second stays 0.
        auto m = Number(timePart.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1), 2);
        std::optional<int> s = 0;
        if (c2 != std::string_view::npos) s = Number(timePart.substr(c2 + 1), 2);
        if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        second = *s;
    }
    // Month and day have passed only the digit check by now; their ranges are left to FromParts.
    return engine::DateTime::FromParts(*year, *month, *day, hour, minute, second, engine::DateTimeKind::Local);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character that does not fit, so the end must
    // be reached as well: "12a" reads 12 but is refused. A number outside 32 bits sets ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Widening before the addition keeps the sum exact: 2147483647 + 1 is 2147483648 in 64 bits
    // and is then cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace huegarden::dates
