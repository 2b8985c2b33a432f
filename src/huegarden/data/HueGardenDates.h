#pragma once
// The date texts of the HueGarden game. Stored dates use one fixed form,
// "yyyy/M/d H:mm:ss" (short: "yyyy/M/d"), whatever the device language, so
// a language change never makes a stored value unreadable; the content
// server writes its dates in the same form, the time being optional.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/DateTime.h"

namespace huegarden::dates {

// Local now, from the engine's clock (tests set it).
engine::DateTime Now();

// "2026/3/7 9:05:07"
std::string ToStoredText(const engine::DateTime& date);
// "2026/3/7"
std::string ToShortText(const engine::DateTime& date);
// "20260307": two moments are on the same day when these are equal.
std::string DayKey(const engine::DateTime& date);
bool SameDay(const engine::DateTime& a, const engine::DateTime& b);

// "yyyy/M/d", optionally followed by " H:mm" or " H:mm:ss" (surrounding
// white space ignored). Nothing for any other text or an impossible date.
std::optional<engine::DateTime> Parse(std::string_view text);

// A decimal 32-bit integer ("-12"), nothing for anything else.
std::optional<std::int32_t> ParseInt(std::string_view text);
// a + b, stopping at the ends of the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace huegarden::dates
