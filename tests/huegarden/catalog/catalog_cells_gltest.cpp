// The catalog's cell templates as a player sees them: an album page of
// thumbnails (line art, saved coloring, progress, marks, calendar days) and
// a theme row above a puzzle card, drawn on the phone-sized offscreen
// window and compared with their reference pictures.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "tests/ui/UiGlScreen.h"

namespace {

using engine::GameObject;
using huegarden::CatalogTemplates;
using huegarden::HueGardenTheme;

// A flower in line art (dark strokes on a clear ground) and the saved
// coloring of some of its regions (white elsewhere), 256 x 256.
std::shared_ptr<engine::Texture2D> Flower(bool coloring, int variant) {
    constexpr int kSide = 256;
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    std::vector<engine::Color32> pixels(kSide * kSide);
    // The petals take entry variant % 4 and the disc (variant + 2) % 4, so the two always differ:
    // variant 0 has petals of entry 0 around a disc of entry 2. The variant must not be negative,
    // or the index would be too.
    const engine::Color32 palette[] = {{255, 140, 110, 255}, {120, 200, 150, 255}, {250, 205, 90, 255}, {130, 170, 240, 255}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x - 128), dy = static_cast<float>(y - 136);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // The edge swings between radius 44 and 96, five times round the circle, which makes
            // five petals. The variant shifts the phase, so variant 1 is the same flower turned by
            // a fifth of a radian.
            const float petal = 70.0f + 26.0f * std::cos(5.0f * angle + static_cast<float>(variant));
            const bool stem = std::abs(x - 128) < 4 && y < 60;
            // Each round stroke is the band within 2.5 pixels on either side of its radius, so
            // about 5 pixels thick. The stem is columns 125 to 131 of the rows below 60.
            const bool line = std::abs(r - petal) < 2.5f || std::abs(r - 26.0f) < 2.5f || stem;
            // Off its strokes the line art keeps alpha 0, so it hides nothing beneath it. The
            // coloring is opaque everywhere.
            engine::Color32 c{255, 255, 255, coloring ? std::uint8_t{255} : std::uint8_t{0}};
            if (coloring) {
                // The disc is tested first because its pixels also lie inside the petal edge. Odd
                // variants fill petals only where x is over 128, which leaves a half-finished
                // coloring.
                if (r < 26.0f) c = palette[(variant + 2) % 4];
                else if (r < petal && (variant % 2 == 0 || dx > 0)) c = palette[variant % 4];
            } else if (line) {
                c = {58, 46, 42, 255};
            }
            pixels[static_cast<std::size_t>(x + y * kSide)] = c;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// The path is a chain of child names joined by slashes and must exist under root, since the result
// of Find is used at once.
GameObject* Child(GameObject* root, const char* path) { return &root->transform().Find(path)->gameObject(); }
// Switches on the named node alone. A nested mark needs a call for each hidden level above it, as
// the event date below does.
void Show(GameObject* root, const char* path) { Child(root, path)->SetActive(true); }
void SetText(GameObject* root, const char* path, const std::string& text) {
    Child(root, path)->GetComponent<engine::ui::Text>()->SetText(text);
}

// A test calls Screen() first and hangs its cells on the content it returns. Textures and marks
// are set by hand, so no server or loader takes part in these pictures.
class CatalogCells : public tesselka::testing::UiGlTest {
protected:
    // The catalog's canvas at the reference resolution with its background.
    GameObject* Screen() {
        GameObject* root = engine::ui::CreateUiObject("Canvas");
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Halfway between matching the width (0) and the height (1), so a window of another shape
        // than 1080 x 1920 is scaled by both.
        scaler->SetMatchWidthOrHeight(0.5f);
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::Image>()->SetColor(HueGardenTheme::Get().background);
        GameObject* content = engine::ui::CreateUiObject("content", root);
        auto* rect = engine::ui::RectTransform::Of(*content);
        // With anchors and pivot at the top left, the content's corner sits on the canvas's
        // corner. Cells anchored the same way then go down the page with negative y.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({1080, 1920});
        return content;
    }
    // A picture cell at the album page's place i, its thumbnail loaded.
    GameObject* Cell(GameObject* content, std::size_t i, bool colored) {
        GameObject* cell = CatalogTemplates::BuildTextureItem(content);
        auto* rect = engine::ui::RectTransform::Of(*cell);
        rect->SetAnchors({0, 1}, {0, 1});
        glm::vec2 at = huegarden::JsonParserManager::AlbumCellPosition(i);
        // Moves the whole page of cells down by 60 units and keeps the spacing that
        // AlbumCellPosition gives.
        rect->SetAnchoredPosition({at.x, at.y - 60});
        // The place number is also the flower's variant, so neighbouring cells differ and a
        // swapped pair would show in the comparison. The coloring uses the same number to fit its
        // line art.
        Child(cell, "mask/rawImg_lineDraft")->GetComponent<engine::ui::RawImage>()->SetTexture(Flower(false, static_cast<int>(i)));
        if (colored)
            Child(cell, "mask/rawImg_historicalColoring")->GetComponent<engine::ui::RawImage>()->SetTexture(Flower(true, static_cast<int>(i)));
        Child(cell, "node_loading")->SetActive(false);
        return cell;
    }
};

TEST_F(CatalogCells, AnAlbumPageOfThumbnailsWithTheirMarks) {
    GameObject* content = Screen();
    GameObject* hot = Cell(content, 0, true);
    Show(hot, "node_hot");
    GameObject* progress = Cell(content, 1, true);
    Show(progress, "node_coloringProgress");
    SetText(progress, "node_coloringProgress/text_coloringProgress", "45%");
    // The bar and its label are separate nodes, so the fill is set to 0.45 to agree with the "45%"
    // text.
    Child(progress, "node_coloringProgress/img_coloringProgress")->GetComponent<engine::ui::Image>()->SetFillAmount(0.45f);
    GameObject* done = Cell(content, 2, true);
    Show(done, "node_completed");
    Show(done, "node_newIcon");
    GameObject* priced = Cell(content, 3, false);
    Show(priced, "node_price");
    SetText(priced, "node_price/Text", "30");
    GameObject* future = Cell(content, 4, false);
    Show(future, "node_eventDate");
    Show(future, "node_eventDate/node_date");
    Show(future, "node_eventDate/node_date/node_lock");
    SetText(future, "node_eventDate/node_date/text_date", "9.7");
    GameObject* loading = Cell(content, 5, false);
    // Cell() has already given this one a picture and hidden its loading node. Both are undone
    // here to show a thumbnail still on its way.
    Child(loading, "mask/rawImg_lineDraft")->GetComponent<engine::ui::RawImage>()->SetTexture(nullptr);
    Show(loading, "node_loading");
    // The calls above only change the scene. Frames have to run before Grab() can find the result
    // in the window.
    Frames(2);
    ExpectMatchesReference(Grab(), "huegarden_album_page");
}

TEST_F(CatalogCells, AThemeRowAboveAPuzzleCard) {
    GameObject* content = Screen();
    GameObject* theme = CatalogTemplates::BuildThemeItem(content);
    auto* themeRect = engine::ui::RectTransform::Of(*theme);
    themeRect->SetAnchors({0, 1}, {0, 1});
    // Half of the 1080 width across and 296 units down from the top of the content.
    themeRect->SetAnchoredPosition({540, -60 - 236});
    Show(theme, "img_themeBanner");
    Child(theme, "img_themeBanner")->GetComponent<engine::ui::RawImage>()->SetTexture(Flower(true, 1));
    SetText(theme, "img_themeDescriptionBg/text_themeName", "Spring garden");
    SetText(theme, "img_themeDescriptionBg/node_onlineUser/Text", "1300");

    GameObject* puzzle = CatalogTemplates::BuildPuzzleItem(content);
    auto* puzzleRect = engine::ui::RectTransform::Of(*puzzle);
    puzzleRect->SetAnchors({0, 1}, {0, 1});
    // Adds up to -995.5, which puts the card 699.5 units below the theme row's position. A change
    // to the row's place or height has to be carried into this sum.
    puzzleRect->SetAnchoredPosition({540, -60 - 453 - 20 - 462.5f});
    Child(puzzle, "mask/node_loading")->SetActive(false);
    for (int i = 0; i < CatalogTemplates::kPuzzleTiles; ++i) {
        // Tiles are taken by child index, so they must be the first children of the mask, ahead of
        // nodes such as node_loading and node_receive.
        GameObject* tile = &Child(puzzle, "mask")->transform().GetChild(i)->gameObject();
        Child(tile, "node_loading")->SetActive(false);
        Child(tile, "mask/rawImg_lineDraft")->GetComponent<engine::ui::RawImage>()->SetTexture(Flower(false, i));
        // Tiles 0 and 1 are colored and marked completed, while tile 2 is colored without the
        // mark, so the card shows both states side by side.
        if (i < 3) Child(tile, "mask/rawImg_historicalColoring")->GetComponent<engine::ui::RawImage>()->SetTexture(Flower(true, i));
        if (i < 2) Show(tile, "node_completed");
        if (i >= 4) Show(tile, "node_puzzle");
    }
    Show(puzzle, "mask/node_receive");
    Frames(2);
    ExpectMatchesReference(Grab(), "huegarden_theme_and_puzzle");
}

}  // namespace
