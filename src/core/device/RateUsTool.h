#pragma once
// The store page of this application.

#include <string>

namespace tesselka {

class RateUsTool {
public:
    // "market://details?id=" followed by the application identifier.
    static std::string StorePageUrl();
    // Opens the store page with the platform's address handler; false
    // (logged) when the platform could not take it.
    static bool OpenRateUs();
};

}  // namespace tesselka
