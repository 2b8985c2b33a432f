/*
 * Looks up short month names in fixed tables, one for each language or group of languages that
 * writes months alike. The month is checked first, then NamesOf picks the table and the month less
 * one is the index.
 */
#include "engine/host/MonthNames.h"

#include <array>

namespace engine::host {
namespace {

using Names = std::array<const char*, 12>;

// Each table runs from January at index 0 to December at index 11. All twelve entries must be
// given: a shorter list still compiles but leaves null pointers, from which no std::string may be
// built.
constexpr Names kEnglish{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Chinese and Japanese write the month's number with the month sign.
constexpr Names kNumbered{"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"};
// Same pattern as the numbered table, but with the Korean month sign.
constexpr Names kKorean{"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"};
// The full stop marks a shortened name; whole words such as "mars", "mai" and "juin" go without
// it.
constexpr Names kFrench{"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."};
// Here too the names written in full, "März", "Mai", "Juni" and "Juli", have no full stop.
constexpr Names kGerman{"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
constexpr Names kSpanish{"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sept.", "oct.", "nov.", "dic."};
constexpr Names kPortuguese{"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
constexpr Names kItalian{"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
constexpr Names kRussian{"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
// Arabic has no shortened month names; the whole names serve.
constexpr Names kArabic{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو",
                        "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};

// Returns a reference to a constant table, which stays valid for the whole program.
const Names& NamesOf(SystemLanguage language) {
    switch (language) {
        // The three Chinese values share a table because the month sign is the same in both
        // scripts.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
        case SystemLanguage::Japanese: return kNumbered;
        case SystemLanguage::Korean: return kKorean;
        case SystemLanguage::French: return kFrench;
        case SystemLanguage::German: return kGerman;
        case SystemLanguage::Spanish: return kSpanish;
        case SystemLanguage::Portuguese: return kPortuguese;
        case SystemLanguage::Italian: return kItalian;
        case SystemLanguage::Russian: return kRussian;
        case SystemLanguage::Arabic: return kArabic;
        case SystemLanguage::English:
        // Leaves the switch for the English table, as does a value outside the enumerators.
        case SystemLanguage::Unknown: break;
    }
    return kEnglish;
}

}  // namespace

std::string AbbreviatedMonthName(int month, SystemLanguage language) {
    // Must come before the subtraction: month 0 would turn into a huge unsigned index.
    if (month < 1 || month > 12) return {};
    // Month 3 in French reads index 2, "mars".
    return NamesOf(language)[static_cast<std::size_t>(month - 1)];
}

// Asks for the device's language on each call, so a changed setting takes effect at once.
std::string AbbreviatedMonthName(int month) { return AbbreviatedMonthName(month, DeviceInfo::Language()); }

}  // namespace engine::host
