/*
 * Packs small textures into shared pages, with a separate set of pages for each cell side. Pack
 * picks the cell side, opens a page when the last one of that side is full, copies the pixels, and
 * then ties the texture to its rectangle. Cells are handed out in order and not taken back.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

int TextureAtlas::CellSideFor(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const int side = std::max(width, height);
    if (side > kMaxCellSide) return 0;
    // Doubles from the smallest cell until the longer side fits: 200 x 30 takes a 256 cell, 16 x
    // 16 a 16 cell.
    int cell = kMinCellSide;
    while (cell < side) cell *= 2;
    return cell;
}

bool TextureAtlas::Pack(Texture2D& texture) {
    const int cell = CellSideFor(texture.Width(), texture.Height());
    if (cell == 0 || !texture.IsReadable()) return false;
    CellPages& set = m_bySide[cell];
    const int perRow = kPageSide / cell;
    const int perPage = perRow * perRow;
    if (set.pages.empty() || set.used >= perPage) {
        auto page = std::make_shared<Texture2D>(kPageSide, kPageSide, TextureFormat::RGBA32, true);
        page->SetName(m_name + " " + std::to_string(cell) + " #" + std::to_string(set.pages.size()));
        // As the loose textures it replaces: bilinear, repeating (the cells'
        // neighbours stand where a texture alone would wrap around).
        page->SetFilter(texture.Filter());
        page->SetWrap(WrapMode::Repeat);
        set.pages.push_back(page);
        m_pages.push_back(page);
        set.used = 0;
    }
    const std::shared_ptr<Texture2D>& page = set.pages.back();
    const int index = set.used++;
    // Cells fill row by row from the bottom left. With 64-texel cells a row holds 16, so index 17
    // lands at (64, 64).
    const int x0 = (index % perRow) * cell, y0 = (index / perRow) * cell;
    // Both bottom row first, so rows copy straight across.
    std::span<const Color32> from = texture.Pixels32();
    std::span<Color32> to = page->MutablePixels32();
    const int w = texture.Width(), h = texture.Height();
    for (int y = 0; y < h; ++y) {
        std::copy_n(from.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), w,
                    to.data() + static_cast<std::size_t>(y0 + y) * kPageSide + static_cast<std::size_t>(x0));
    }
    page->Apply();
    constexpr float side = static_cast<float>(kPageSide);
    // Comes last and records the texture's present revision; any later change to the texture
    // cancels the region.
    texture.SetRegion(page, Rect(static_cast<float>(x0) / side, static_cast<float>(y0) / side,
                                 static_cast<float>(w) / side, static_cast<float>(h) / side));
    return true;
}

}  // namespace engine
