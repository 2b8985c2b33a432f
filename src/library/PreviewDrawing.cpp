/*
 * Holds the drawing steps that picture tiles share: making the two materials, decoding a work's
 * progress image, laying the filter over the picture, and turning stored sizes and rectangles into
 * values fit to draw with. The functions keep no state of their own. Bad input yields a null
 * texture, a disabled element or a neutral default instead of an error.
 */
#include "src/library/PreviewDrawing.h"

#include <cmath>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RawImage.h"
#include "src/core/content/DataManager.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka::preview {

std::shared_ptr<engine::Material> NewGreyMaterial() { return std::make_shared<engine::Material>(kGreyShader); }

std::shared_ptr<engine::Material> NewTilingMaterial() { return std::make_shared<engine::Material>(kTilingShader); }

std::shared_ptr<engine::Texture2D> DecodeProgress(std::span<const std::uint8_t> preview, bool point) {
    if (preview.empty()) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false);
    // A progress image is a picture's size; one larger than any picture is
    // refused before it is decoded.
    engine::codec::ImageLimits limits;
    limits.maxSide = DataManager::kMaxPictureSide;
    if (!engine::codec::LoadImage(*texture, preview, limits)) return nullptr;
    texture->SetFilter(point ? engine::FilterMode::Point : engine::FilterMode::Bilinear);
    return texture;
}

void ApplyFilter(engine::ui::RawImage& filterImage, engine::Material& filterMaterial,
                 std::shared_ptr<engine::Texture2D> filter, glm::vec2 progressSize, glm::vec2 cells,
                 engine::Rect textureRect) {
    if (!filter) {
        filterImage.SetEnabled(false);
        return;
    }
    // The filter is one small pattern drawn many times; without repeat wrapping, coordinates past
    // 1 would smear its edge. The mode is set on the texture itself, so other holders of the same
    // texture see it too.
    filter->SetWrap(engine::WrapMode::Repeat);
    filterImage.SetTexture(std::move(filter));
    filterImage.SetUvRect(textureRect);
    filterMaterial.SetMainTextureScale(progressSize);
    filterMaterial.SetFloat(kRepeatX, cells.x);
    filterMaterial.SetFloat(kRepeatY, cells.y);
    filterImage.SetEnabled(true);
}

engine::Rect WorkTextureRect(const ISavedWorkData& work) {
    const RectF r = work.UvRect1();
    // Comparisons with NaN are false, so the range tests below would let it through; it has to be
    // caught here.
    const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    // Allows for rounding in stored values: x 0.5 with width 0.50005 ends at 1.00005 and is kept,
    // while width 0.6 ends at 1.1 and gives the whole texture.
    constexpr float kSlack = 1e-4f;
    if (!finite || r.width <= 0.0f || r.height <= 0.0f || r.x < -kSlack || r.y < -kSlack ||
        r.x + r.width > 1.0f + kSlack || r.y + r.height > 1.0f + kSlack) {
        return kWholeTexture;
    }
    return {r.x, r.y, r.width, r.height};
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool HasTexture(const engine::ui::RawImage* image) { return image && image->GetTexture(); }

std::shared_ptr<engine::Texture2D> ReadableTexture(const engine::ui::RawImage* image) {
    if (!HasTexture(image) || !image->GetTexture()->IsReadable()) return nullptr;
    return image->GetTexture();
}

// The longer side fills the tile: 400 x 300 gives (1, 0.75, 1), 300 x 400 gives (0.75, 1, 1), and
// a square gives 1 throughout. Sizes of zero or less give 1 as well, which avoids a division by
// zero.
glm::vec3 PhotoAspectScale(int width, int height) {
    if (width <= 0 || height <= 0) return {1.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (height < width) return {1.0f, h / w, 1.0f};
    return {w / h, 1.0f, 1.0f};
}

}  // namespace tesselka::preview
