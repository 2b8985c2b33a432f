#include "src/core/root/FilterManager.h"

namespace tesselka {

std::vector<FilterInfo> FilterManager::GetFilters() const {
    std::vector<FilterInfo> strip;
    strip.reserve(m_filters.size());
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
        strip.push_back({m_filters[i].texture, m_filters[i].name, static_cast<int>(i)});
    }
    if (strip.size() > 1) {
        FilterInfo second = std::move(strip[1]);
        strip.erase(strip.begin() + 1);
        strip.push_back(std::move(second));
    }
    return strip;
}

std::shared_ptr<engine::Texture2D> FilterManager::GetFilter(std::int32_t filterId) const {
    const std::int64_t count = static_cast<std::int64_t>(m_filters.size());
    if (filterId < 0 || filterId >= count) return nullptr;
    // Strip place -> list place: the last strip place holds the list's
    // second entry, the places from 1 on hold the entries after it.
    std::int64_t index = filterId;
    if (count > 1) {
        if (filterId == count - 1) {
            index = 1;
        } else if (filterId >= 1) {
            index = filterId + 1;
        }
    }
    return m_filters[static_cast<std::size_t>(index)].texture;
}

}  // namespace tesselka
