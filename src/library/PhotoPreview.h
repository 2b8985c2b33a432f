#pragma once
// A tile of a user photo, at the photo's own proportions, with the paint
// and filter of the photo's last saved work; or, for an empty identifier,
// the tile that creates a new picture from a photo (the plus mark only).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "src/core/catalog/PhotoInfo.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace tesselka {

class PhotoPreview : public engine::Component {
public:
    std::function<void(const PhotoInfo& photo, PhotoPreview& tile)> OnClick;

    // Set in the template.
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;
    engine::Ref<engine::ui::Text> m_title;  // optional
    engine::Ref<engine::GameObject> m_imageWaiter;
    engine::Ref<engine::GameObject> m_completedMark;
    engine::Ref<engine::GameObject> m_plus;  // has a child "plus" with an image
    std::shared_ptr<engine::Sprite> m_enabledPlusSprite;

    void Awake() override;

    void Init(const PhotoInfo& photo);
    void LoadIcon();
    void UnloadIcon();
    void Click();

    bool Loaded() const;
    std::shared_ptr<engine::Texture2D> Texture() const;
    bool Inited() const { return m_photoInfo.has_value(); }
    std::optional<std::string> PhotoId() const;
    engine::Material* GreyMaterial() const { return m_greyMaterial.get(); }

private:
    void OnPhotoHandler(std::uint64_t tag, bool success, std::shared_ptr<engine::Texture2D> texture);

    std::optional<PhotoInfo> m_photoInfo;
    bool m_loadIcon = false;
    bool m_loadedIcon = false;
    bool m_materialInited = false;
    std::shared_ptr<engine::Material> m_greyMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progressTexture;
    std::uint64_t m_contentTag = 0;
};

}  // namespace tesselka
