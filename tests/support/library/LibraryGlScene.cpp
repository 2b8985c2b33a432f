/*
 * Prepares what the library's GL tests draw: sample pictures decoded into textures, a canvas
 * scaled to the test screen, and the menu scene built at a fixed time. The screen size and the
 * clock are global engine state, so each is set before the objects that depend on it are created.
 */
#include "tests/support/library/LibraryGlScene.h"

#include "engine/codec/Image.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UiTemplates.h"
#include "tests/library/library_fakes.h"

namespace testsupport {

std::filesystem::path GeneratedFolder() { return TESSELKA_GENERATED_DIR; }

std::shared_ptr<engine::Texture2D> LoadSamplePicture(const std::filesystem::path& file, engine::FilterMode filter) {
    const auto bytes = engine::storage::ReadFile(file);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    // The 1 x 1 texture is a starting point for LoadImage; if decoding fails it is dropped and the
    // caller gets null, as for a missing file.
    if (!engine::codec::LoadImage(*texture, *bytes)) return nullptr;
    texture->SetFilter(filter);
    return texture;
}

engine::GameObject* CreateLibraryCanvas() {
    engine::Screen::SetSize(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight);
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({tesselka::UiTemplates::kReferenceWidth, tesselka::UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<engine::ui::Canvas>();
    return canvasObject;
}

void BuildLibraryMenu(std::initializer_list<tesselka::ImageTheme> themes, const engine::DateTime& utcNow) {
    // Set before the build, so anything that reads the time while the menu is built already sees
    // utcNow.
    engine::Time::clock().SetUtcNow(utcNow);
    librarytest::BuildMenuScene(themes);
}

}  // namespace testsupport
