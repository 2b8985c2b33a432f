#pragma once
// The templates of the windows that finish a work, as builders registered
// by name: the filter window ("filter_window") with its thumbnail
// ("filter_element"), and the share window ("share_window"). Sizes are at
// the canvas reference resolution; colours come from the theme.

namespace engine {
class GameObject;
}

namespace tesselka {

class FilterWindow;
class ShareWindow;

class FinishingTemplates {
public:
    // The side of the work's picture in the two windows.
    static constexpr float kFilterPictureSide = 960.0f;
    static constexpr float kSharePictureSide = 880.0f;
    // The strip's largest thumbnail scale and the distance over which it falls to 1.
    static constexpr float kStripScale = 1.4f;
    static constexpr float kStripScaleDistance = 200.0f;

    static void Register();

    // Hidden windows over the whole parent.
    static engine::GameObject* BuildFilterWindow(engine::GameObject* parent);
    static engine::GameObject* BuildShareWindow(engine::GameObject* parent);
    // One thumbnail, hidden.
    static engine::GameObject* BuildFilterElement(engine::GameObject* parent);
};

}  // namespace tesselka
