#pragma once
// A tile of a saved work: the work's picture in grey with its paint and
// filter over it, a completed tick and a voxel mark. A photo work shows its
// photo at its own proportions. A failed load keeps the waiting indicator
// and the next LoadIcon asks again; a late answer for a work the tile no
// longer holds is dropped with its texture.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
}

namespace tesselka {

class ISavedWorkData;

class MyWorkPreview : public engine::Component {
public:
    std::function<void(const std::string& saveId, MyWorkPreview& tile)> OnClick;

    // Set in the template.
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::GameObject> m_imageWaiter;
    engine::Ref<engine::GameObject> m_completedTick;
    engine::Ref<engine::ui::RawImage> m_filterImage;
    engine::Ref<engine::GameObject> m_3dMark;

    void Awake() override;

    void Init(const std::string& saveId);
    void LoadIcon();
    void UnloadIcon();
    void Click();

    bool Loaded() const;
    std::shared_ptr<engine::Texture2D> Texture() const;
    const std::string& SaveId() const { return m_saveId; }
    bool IsInited() const { return m_isInited; }
    void SetIsInited(bool value) { m_isInited = value; }
    const std::shared_ptr<ISavedWorkData>& Work() const { return m_swd; }
    engine::Material* GreyMaterial() const { return m_greyMaterial.get(); }
    engine::Material* FilterMaterial() const { return m_filterMaterial.get(); }

private:
    // Handler A answers catalog pictures, handler B photo pictures.
    void OnPictureHandler(std::uint64_t tag, bool photo, bool success, std::shared_ptr<engine::Texture2D> texture);

    std::string m_saveId;
    std::shared_ptr<ISavedWorkData> m_swd;
    bool m_isInited = false;
    std::shared_ptr<engine::Material> m_greyMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progressTexture;
    std::uint64_t m_contentTag = 0;
};

}  // namespace tesselka
