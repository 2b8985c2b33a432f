/*
 * Forwards events unchanged to the engine's analytics and derives the distribution channel from
 * the application identifier or, failing that, the device brand.
 */
#include "src/huegarden/data/UMManger.h"

#include <cctype>

#include "engine/host/Analytics.h"
#include "engine/host/ClassRef.h"
#include "engine/storage/Paths.h"

namespace huegarden {

void UMManger::UMEvent(std::string_view eventId) { engine::host::Analytics::Event(eventId); }

void UMManger::UMEvent(std::string_view eventId, std::string_view value) { engine::host::Analytics::Event(eventId, value); }

void UMManger::UMEvent(std::string_view eventId, const std::map<std::string, std::string>& attributes) {
    engine::host::Analytics::Event(eventId, attributes);
}

std::string UMManger::GetChannel() {
    if (engine::storage::Paths::ApplicationIdentifier().find("haiwai") != std::string::npos) return "Google";
    // A brand that cannot be read gives an empty channel name.
    std::string brand = engine::host::ClassRef("android.os.Build").GetStatic<std::string>("BRAND").value_or("");
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : brand) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return brand;
}

}  // namespace huegarden
