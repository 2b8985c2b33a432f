#pragma once
// Pages that hold many small textures, so that a draw sampling any of them
// binds one texture. A page is a square of kPageSide texels divided into
// square cells of one power-of-two side; a texture takes a cell of the
// smallest side that holds it, in the cell's lower-left corner. Cells are
// aligned to their side, so the page's mipmaps of a cell are those the
// texture would have on its own, down to the cell's 1 x 1 level. A packed
// texture keeps its pixels and becomes a region of its page
// (Texture2D::Region); textures larger than kMaxCellSide stay on their own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMinCellSide = 16;
    static constexpr int kMaxCellSide = 256;

    // Pages are named "<name> <cell side> #<index>".
    explicit TextureAtlas(std::string name) : m_name(std::move(name)) {}

    // Copies the texture's pixels into a free cell and makes the texture a
    // region of that page. False (the texture untouched) when it is empty,
    // unreadable or larger than a cell may be.
    bool Pack(Texture2D& texture);

    // Every page made so far, in the order they were opened.
    const std::vector<std::shared_ptr<Texture2D>>& Pages() const { return m_pages; }

    // The cell side a texture of that size takes; 0 when it is not packed.
    static int CellSideFor(int width, int height);

private:
    struct CellPages {
        std::vector<std::shared_ptr<Texture2D>> pages;
        int used = 0;  // cells taken in the last page
    };
    std::string m_name;
    std::map<int, CellPages> m_bySide;
    std::vector<std::shared_ptr<Texture2D>> m_pages;
};

}  // namespace engine
