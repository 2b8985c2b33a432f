#pragma once
// The HueGarden game's analytics events, passed to the platform's service.

#include <map>
#include <string>
#include <string_view>

#include "src/huegarden/data/BaseManager.h"

namespace huegarden {

class UMManger : public BaseManager {
public:
    static constexpr const char* item = "item";
    static constexpr const char* Sign = "Sign";
    static constexpr const char* puzzle = "puzzle";
    static constexpr const char* free_amount = "free_amount";
    static constexpr const char* subject = "subject";
    static constexpr const char* class_id = "class_id";
    static constexpr const char* Diamonds = "Diamonds";
    static constexpr const char* video = "video";
    static constexpr const char* point_amount = "point_amount";
    static constexpr const char* banner_click = "banner_click";
    static constexpr const char* picture = "picture";

    using BaseManager::BaseManager;

    void UMEvent(std::string_view eventId);
    void UMEvent(std::string_view eventId, std::string_view value);
    void UMEvent(std::string_view eventId, const std::map<std::string, std::string>& attributes);

    // The distribution channel: "Google" for an overseas build, otherwise
    // the device brand in lower case.
    static std::string GetChannel();
};

}  // namespace huegarden
