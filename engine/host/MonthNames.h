#pragma once
// Month names as the device's language writes them in short dates
// ("Jan 05" in English, "1月 05" in Chinese). Languages without a table of
// their own use the English names.

#include <string>

#include "engine/host/DeviceInfo.h"

namespace engine::host {

// The abbreviated name of the month (1 to 12) in the language; "" for a
// month outside 1 to 12.
std::string AbbreviatedMonthName(int month, SystemLanguage language);
// The same in the device's language (DeviceInfo::Language).
std::string AbbreviatedMonthName(int month);

}  // namespace engine::host
