#pragma once
// The built-in table of the Tesselka screens, loaded into the localization
// manager for a test, with the locale the test asks for.

#include <string>

#include <fstream>
#include <iterator>
#include "src/core/services/LocalizationManager.h"

namespace tesselka::testing {

inline std::string BuiltinTableText() {
    std::string text;
    std::ifstream in(std::string(TESSELKA_ASSETS_DIR) + "/strings/localization.xml", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

class ScopedLocalization {
public:
    explicit ScopedLocalization(const std::string& locale = "en-US") {
        LocalizationManager::Instance().ResetForTesting();
        LocalizationManager::Instance().Init(BuiltinTableText());
        LocalizationManager::Instance().SetLocaleForTesting(locale);
    }
    ~ScopedLocalization() { LocalizationManager::Instance().ResetForTesting(); }
    void SetLocale(const std::string& locale) { LocalizationManager::Instance().SetLocaleForTesting(locale); }
};

}  // namespace tesselka::testing
