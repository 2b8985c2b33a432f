#pragma once
// The last step of a finished work: the work shown with its paint, filter
// and framing, and three actions: save the rendered picture into the
// device gallery, share it through the system share sheet, and go back to
// the library (saving a 2D work first, which is how the filter window's
// choice reaches the work's file). The rendered picture is kept as
// Images/<save identifier>.png, a JPEG of 800 x 800 pixels.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/ui/BaseWindow.h"
#include "src/workbook3d/IShareWindow.h"

namespace engine::ui {
class Button;
class Graphic;
class RawImage;
class Text;
}  // namespace engine::ui

namespace tesselka {

class Popup;

class ShareWindow : public BaseWindow, public IShareWindow {
public:
    static constexpr const char* kWindowName = "shareWindow";
    static constexpr int kMessageSeconds = 4;

    std::optional<std::string> WindowName() const override { return kWindowName; }

    // Shows the work with its framing, greys out the social buttons and
    // sets the title. Returns at once.
    void Init(std::shared_ptr<ISavedWorkData> savedWorkData) override;

    // Bound in the template.
    void SaveButtonClick();
    void ShareButtonClick();
    void ReturnToMenu();
    void CloseButtonClick();

    // The file the rendered work is written to; none for a work whose
    // identifier is no plain file name.
    static std::optional<std::string> ImagePath(const ISavedWorkData& work);

    // Set in the template.
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;
    engine::Ref<Popup> m_popup;
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::ui::Button> m_facebookButton;
    engine::Ref<engine::ui::Button> m_instButton;
    std::vector<engine::Ref<engine::ui::Graphic>> m_facebookButtonImages;
    std::vector<engine::Ref<engine::ui::Graphic>> m_instButtonImages;

    const std::shared_ptr<ISavedWorkData>& SavedWork() const { return m_savedWorkData; }
    bool Completed() const { return m_completed; }
    glm::vec2 ImageSize() const { return _imageSize; }
    engine::Material* ImageMaterial() const { return m_imageMaterial.get(); }

    void Awake() override;

private:
    enum class Action { Save, Share };

    void ReinitImage();
    void UpdateSocialButtons();
    void ShowMessage(const std::string& key);
    // Renders the work and writes it; then saves it into the gallery or
    // shares it. Nothing but "error" when the render or the write fails.
    void RenderAndHandOn(Action action);

    std::shared_ptr<ISavedWorkData> m_savedWorkData;
    bool m_completed = false;
    glm::vec2 _imageSize{0.0f, 0.0f};
    std::shared_ptr<engine::Material> m_imageMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progress;
    std::uint64_t m_request = 0;
};

}  // namespace tesselka
