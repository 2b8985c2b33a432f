#pragma once
// A tile of a catalog picture: the picture in grey with its last saved
// work's paint and filter over it, a completed mark and a voxel mark. The
// picture loads lazily when the tile's row asks (LoadIcon).
//
// Every load is tagged with the content it was asked for: a row that is
// rebound while a fetch is under way drops the late answer (and its
// texture) instead of showing another picture's image. A picture that
// arrives while its tile is hidden keeps its work's paint pending and
// shows it at the next LoadIcon. A work whose record cannot be read shows
// the picture unstarted.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImageInfo.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace tesselka {

class ImagePreview : public engine::Component {
public:
    std::function<void(const ImageInfo& picture, ImagePreview& tile)> OnClick;

    // Set in the template.
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;
    engine::Ref<engine::ui::Text> m_title;  // optional
    engine::Ref<engine::GameObject> m_imageWaiter;
    engine::Ref<engine::GameObject> m_completedMark;
    engine::Ref<engine::GameObject> m_3dMark;
    bool m_isTodayArt = false;  // the daily tile only

    void Awake() override;

    void Init(const ImageInfo& picture);
    void LoadIcon();
    void UnloadIcon();
    void Click();

    // The picture element has a texture.
    bool Loaded() const;
    // The picture element's texture when it is readable.
    std::shared_ptr<engine::Texture2D> Texture() const;
    bool Inited() const { return m_imageInfo.has_value(); }
    bool CheckTheSame(const ImageInfo& picture) const;
    bool TodayArt() const { return m_isTodayArt; }
    void RecheckShaker(bool enabled);

    const std::optional<ImageInfo>& Picture() const { return m_imageInfo; }
    // The progress texture shown as "_ResTex"; none without paint.
    const std::shared_ptr<engine::Texture2D>& ProgressTexture() const { return m_progressTexture; }
    engine::Material* GreyMaterial() const { return m_greyMaterial.get(); }
    engine::Material* FilterMaterial() const { return m_filterMaterial.get(); }
    bool IsLoading() const { return m_loadIcon; }

private:
    void OnPictureHandler(std::uint64_t tag, bool success, std::shared_ptr<engine::Texture2D> texture);
    engine::Routine ProgressRoutine(std::uint64_t tag);
    void ShowProgress();
    void ShowUnstarted();
    void ClearProgress();

    std::optional<ImageInfo> m_imageInfo;
    bool m_loadIcon = false;
    bool m_loadedIcon = false;
    bool m_materialInited = false;
    std::optional<std::string> m_saveId;

    std::shared_ptr<engine::Material> m_greyMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progressTexture;
    // Changes with every fill; an answer carries the value of its request.
    std::uint64_t m_contentTag = 0;
    bool m_progressPending = false;
};

}  // namespace tesselka
