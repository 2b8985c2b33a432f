#pragma once
// The window that finishes a 2D work before it is shared: the work (the
// picture in grey with its paint) under an overlay filter chosen from a
// paging strip of thumbnails, framed by panning and zooming the picture.
// The filter is kept in the work as its place in the strip (FilterId), the
// framing as its texture rectangle (UvRect); both change the work in memory
// only, and reach its file with the next save.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "src/core/root/FilterManager.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/ui/BaseWindow.h"
#include "src/workbook2d/IFilterWindow.h"

namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace tesselka {

class FilterElement;
class FilterWIndowInputReceiver;
class PositScrollRect;

class FilterWindow : public BaseWindow, public IFilterWindow {
public:
    static constexpr const char* kWindowName = "filtersWindow";
    // The thumbnail template each entry of the strip is made from.
    static constexpr const char* kFilterElementTemplate = "filter_element";
    // A wheel notch zooms by this factor.
    static constexpr float kScrollZoomStep = 1.1f;

    std::optional<std::string> WindowName() const override { return kWindowName; }
    // Keeps the selected filter in the work (not the framing), then closes.
    bool Close() override;
    using BaseWindow::Close;

    void Init(std::shared_ptr<ISavedWorkData> savedWorkData, float maxZoom, engine::Rect uvRect) override;

    // Bound in the template.
    void OkButtonClick();
    void CloseButtonClick();

    // The strip's events and the picture's gestures.
    void OnSelectIndexHandler(int index);
    void OnScaleHandler(int index, float scale, float maxScale);
    void OnFilterClickHandler(FilterElement* element);
    void OnScrolledImageHandler(float delta);
    void OnZoomedImageHandler(float factor);
    void OnImageDraggedHandler(glm::vec2 delta);

    // Set in the template.
    engine::Ref<PositScrollRect> m_positScrollRect;
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;
    engine::Ref<engine::ui::Text> m_filterName;
    // An inactive thumbnail inside the strip's content: the copies go beside it.
    engine::Ref<FilterElement> m_filterElementTemplate;
    std::shared_ptr<engine::Texture2D> m_emptyFilter;
    // The tint of that icon (a one-colour mark).
    engine::Color m_emptyFilterColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<FilterWIndowInputReceiver> m_inputReceiver;

    const std::shared_ptr<ISavedWorkData>& SavedWork() const { return m_savedWorkData; }
    int CurrentIndex() const { return m_currentIndex; }
    float MaxZoom() const { return m_maxZoom; }
    float CurrentZoom() const { return m_currentImageZoom; }
    const std::vector<engine::Ref<FilterElement>>& FilterElements() const { return m_filterElements; }
    glm::vec2 ImageSize() const { return _imageSize; }
    // The picture's texture rectangle (the framing).
    engine::Rect Framing() const;

    void Awake() override;

private:
    void ReinitImage(engine::Rect rect);
    void BuildStrip();
    // Zoom by the factor around the framing's centre.
    void Zoom(float factor);
    // Keeps the rectangle inside the picture and shows it on both elements.
    void CheckBorders(engine::Rect rect);
    void ShowFilterName(const std::shared_ptr<engine::Texture2D>& filter);
    float CanvasPixelWidth() const;

    std::shared_ptr<ISavedWorkData> m_savedWorkData;
    std::optional<std::vector<FilterInfo>> m_filters;
    std::vector<engine::Ref<FilterElement>> m_filterElements;
    int m_currentIndex = -1;
    float m_maxZoom = 1.0f;
    float m_currentImageZoom = 1.0f;
    glm::vec2 _imageSize{0.0f, 0.0f};
    std::shared_ptr<engine::Material> m_imageMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progress;
    // Counts picture requests: an answer for an earlier work is dropped.
    std::uint64_t m_request = 0;
};

}  // namespace tesselka
