#pragma once
// How every picture tile draws a work: the picture element with the grey
// material (the picture in grey, the work's progress image as "_ResTex"
// over it) and the filter element with the tiling material (the work's
// overlay filter repeated once per cell of the picture).

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
}

namespace tesselka {

class ISavedWorkData;

namespace preview {

inline constexpr const char* kGreyShader = "Custom/GreyTextureShader";
inline constexpr const char* kTilingShader = "Custom/TilingShader";
inline constexpr const char* kResTex = "_ResTex";
inline constexpr const char* kHideMainTex = "_HideMainTex";
inline constexpr const char* kRepeatX = "RepeatX";
inline constexpr const char* kRepeatY = "RepeatY";

inline const engine::Rect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

std::shared_ptr<engine::Material> NewGreyMaterial();
std::shared_ptr<engine::Material> NewTilingMaterial();

// A work's progress image decoded into a new texture (point or bilinear
// sampling); none when the bytes do not decode.
std::shared_ptr<engine::Texture2D> DecodeProgress(std::span<const std::uint8_t> preview, bool point);

// Shows the filter over the picture: the filter element takes the filter
// texture and the picture's texture rectangle, and the filter repeats once
// per cell of a picture `cells` wide and high. Without a filter texture the
// element is disabled.
void ApplyFilter(engine::ui::RawImage& filterImage, engine::Material& filterMaterial,
                 std::shared_ptr<engine::Texture2D> filter, glm::vec2 progressSize, glm::vec2 cells,
                 engine::Rect textureRect);

// The work's view rectangle as a texture rectangle; the whole texture when
// the stored one is not a finite, non-empty part of 0..1.
engine::Rect WorkTextureRect(const ISavedWorkData& work);

// The tile's optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
// The element shows a texture / the texture when it is readable (else none).
bool HasTexture(const engine::ui::RawImage* image);
std::shared_ptr<engine::Texture2D> ReadableTexture(const engine::ui::RawImage* image);

// The scale that fits a photo of w x h pixels into a square tile, keeping
// its proportions: (1, h / w, 1) for a wide photo, else (w / h, 1, 1).
glm::vec3 PhotoAspectScale(int width, int height);

}  // namespace preview
}  // namespace tesselka
