#pragma once
// The board of the 2D workbook: a small picture turned into a grid of
// numbered cells. Every pixel is a cell: pure white stays white and is not
// part of the game, (1, 1, 1, 0) is an empty cell, every other pixel is a
// cell whose right colour is the pixel's colour. The board keeps the
// player's progress in an image of the picture's size, decides what a tap
// does (right colour, wrong colour, lasso, bomb), counts the cells left per
// palette colour, raises the events the palette and the completion plate
// follow, and appends every right paint to the work's painting log.
//
// The board reads the picture into a copy of its own: a pixel of alpha 0 is
// an empty cell and every other pixel is made opaque, so a picture with a
// transparent background or half-transparent pixels can be completed and
// saved like any other. Palette, counts, tiles, highlight and the full
// texture all use that copy.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/works/History.h"
#include "src/core/works/IWorkbookBoard.h"
#include "src/workbook2d/NumberTiles.h"

namespace tesselka {

class CameraManager;

class NumberColoring : public engine::Component, public IWorkbookBoard {
public:
    // Tile pixels per cell: 50, or 20 on devices reported as small-memory;
    // set by every tile build.
    static inline int CELL_SIZE = tiles::kCellLarge;

    // Grid lines drawn into the number tiles.
    engine::Color borderColor{0.5f, 0.5f, 0.5f, 1.0f};
    int borderWidth = 1;

    engine::Event<> OnComplete;
    engine::Event<engine::Color> OnColorComplete;
    engine::Event<engine::Color, int> OnCountLeft;
    engine::Event<engine::Color> OnPaintedPixel;

    // Set in the scene (NumberColoringHelper makes them).
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<CameraManager> m_cameraManager;
    engine::Ref<engine::MeshRenderer> m_grayRenderer;
    engine::Ref<engine::MeshRenderer> m_gridRenderer;
    engine::Ref<engine::MeshRenderer> m_highlightedGridRenderer;
    engine::Ref<engine::GameObject> m_numbersContent;
    std::shared_ptr<engine::Material> m_resMaterial;
    engine::Ref<engine::GameObject> m_content;

    // The bomb's blast: [column offset + 3][row offset + 3], 1 inside.
    static constexpr int m_bombMatrix[7][7] = {
        {0, 0, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0, 0},
    };
    static constexpr engine::Color transparent{1.0f, 1.0f, 1.0f, 0.0f};

    // Fills the scene references from the board objects under this
    // component's object (made when missing), with the highlighted grid.
    void InitObject();
    void CreateHighLightedGrid();

    // Builds the board for one picture; nothing (logged) without a usable
    // texture. The open type is not used.
    void Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType openType, std::shared_ptr<engine::Texture2D> texture);

    // The palette, in order of first appearance from the bottom row up;
    // the number of a colour is its position + 1.
    std::vector<engine::Color> GetColors() const;

    // Paints the cell under a screen point with the current colour.
    void TryClickPixel(glm::vec2 screenPosition);
    // The rule of one cell; the position is in cells (fractional). A
    // position outside the picture (its right and top edges included) is a miss.
    void SetPixelColor(glm::vec2 position, engine::Color color);

    int CheckColor(engine::Color color, std::span<const engine::Color32> colored,
                   std::span<const engine::Color32> right, bool soundEnabled);
    bool CheckColorLeft(engine::Color color, bool soundEnabled);

    void AddHistoryStep(const HistoryStep& step);

    // The lasso: paints the 4-connected area of cells of the colour's exact
    // red, green and blue that are not painted that colour yet, from (x, y).
    void CheckLassoNeighbours(std::span<const engine::Color32> right, std::span<engine::Color32> colored, int x, int y,
                              engine::Color color);
    // The bomb: the disc of the bomb's mask around (x, y), inside the picture.
    void CheckBombNeighbours(std::span<const engine::Color32> right, std::span<engine::Color32> colored, int x, int y);

    // The progress image as PNG, every alpha below 1 set to 0; none
    // without a progress image.
    std::vector<std::uint8_t> GetRes() const;
    // The board's copy of the picture.
    std::shared_ptr<engine::Texture2D> GetFullTexture() const { return m_picture; }
    std::shared_ptr<engine::Texture2D> GetResTexture() const { return m_resTexture; }

    // IWorkbookBoard: restores a saved work. A texture that is missing or
    // not exactly the picture's size is not used (logged): the board stays
    // blank and not completed, and the log is still taken.
    void ApplyResTexture(std::shared_ptr<engine::Texture2D> texture, bool completed,
                         std::shared_ptr<History> history) override;
    bool IsEmpty() const override;

    // Passes the current colour to the highlighted grid.
    void SetColor(engine::Color color);

    bool Completed() const { return m_completed; }
    void SetCompleted(bool completed) { m_completed = completed; }
    void CheatComplete();
    // Writes "1.png" (the picture) and "2.png" (the progress) into the working folder.
    void SaveImages() const;
    const std::shared_ptr<History>& GetHistory() const { return m_history; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Inited() const { return m_inited; }
    // The cells of a colour not painted right (its stored count), -1 for a
    // colour outside the palette.
    int CountOf(engine::Color color) const;
    int TotalNumbers() const { return m_totalNumbers; }
    // True once every number tile exists.
    bool TilesReady() const { return m_tilesReady; }
    const std::vector<engine::Ref<engine::GameObject>>& Tiles() const { return m_tiles; }

    void Update() override;

private:
    engine::Routine DeferredEnableRoutine();
    engine::Routine GenerateNumbersRoutine(std::function<void()> endAction);
    bool LoadDigits(bool small, tiles::DigitArt& digits, tiles::DigitArt& threeDigits) const;
    engine::GameObject* MakeTileObject(const tiles::Tile& tile, int fullWidth, int fullHeight,
                                       std::shared_ptr<engine::Texture2D> texture);
    // The stored count of a colour, by its bytes.
    int& CountSlot(engine::Color32 color);
    void Recount();

    std::shared_ptr<ImageInfo> m_imageInfo;
    std::shared_ptr<engine::Texture2D> m_picture;      // the board's copy
    std::shared_ptr<engine::Texture2D> m_resTexture;   // the progress image
    std::vector<engine::Color32> m_pixels;             // the copy's pixels
    std::vector<engine::Color32> m_colors;             // the palette
    std::vector<int> m_numbers;                        // per cell: colour number, 0 for none
    int m_width = -1;
    int m_height = -1;
    bool m_inited = false;
    mutable bool m_isEmpty = true;
    std::shared_ptr<History> m_history;
    bool m_completed = false;
    int m_totalNumbers = 0;
    std::unordered_map<std::uint32_t, int> m_colorsCount;
    std::vector<engine::Ref<engine::GameObject>> m_tiles;
    bool m_tilesReady = false;
    bool m_reportedNoLog = false;
    engine::RoutineHandle m_tilesRoutine;
    engine::RoutineHandle m_enableRoutine;
};

}  // namespace tesselka
