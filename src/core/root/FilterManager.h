#pragma once
// The overlay filters of the Tesselka game, kept on the root object: the
// textures set in the scene, each with the name that serves as its
// localization key; an entry without a texture stands for no filter.
//
// A work stores its filter as a place in the strip order, which is the
// list's order with its second entry moved to the end: for (T0, T1, T2,
// T3) the strip is (T0, T2, T3, T1), so filter 3 is T1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"

namespace tesselka {

// One entry of the filter strip: its texture (none for no filter), its
// name and its place in the list before the reordering.
struct FilterInfo {
    std::shared_ptr<engine::Texture2D> Texture;
    std::string Name;
    int FilterIndex = 0;
};

class FilterManager : public engine::Component {
public:
    struct Filter {
        std::shared_ptr<engine::Texture2D> texture;
        std::string name;
    };

    // Set in the scene; at least two entries.
    std::vector<Filter> m_filters;

    // The strip, in strip order.
    std::vector<FilterInfo> GetFilters() const;
    // The texture at that strip place; none for the empty entry or a place
    // outside the strip.
    std::shared_ptr<engine::Texture2D> GetFilter(std::int32_t filterId) const;
};

}  // namespace tesselka
