#pragma once
// What a saved 2D work needs of the 2D board: the number-coloring board
// implements this seam.

#include <memory>

namespace engine {
class Texture2D;
}

namespace tesselka {

class History;

class IWorkbookBoard {
public:
    virtual ~IWorkbookBoard() = default;
    // Restores the board from a saved progress image, its completed flag and
    // its open painting log.
    virtual void ApplyResTexture(std::shared_ptr<engine::Texture2D> texture, bool completed, std::shared_ptr<History> history) = 0;
    // True while nothing has been painted.
    virtual bool IsEmpty() const = 0;
};

}  // namespace tesselka
