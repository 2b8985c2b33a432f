#pragma once
// What the palette panel asks of the board it serves: the three reports it
// follows (a colour completed, the cells left of a colour, a cell painted),
// the count of a colour, and the palette number the player chose. The grid
// board answers through PaletteBoard2D; the voxel board brings its own.

#include <functional>

#include "engine/render/Texture2D.h"

namespace tesselka {

class PaletteBoard {
public:
    struct Listeners {
        std::function<void(engine::Color)> colorComplete;
        std::function<void(engine::Color, int)> countLeft;
        std::function<void(engine::Color)> paintedPixel;
    };

    virtual ~PaletteBoard() = default;

    // Subscribes the listeners to the board's reports (once; a second call
    // replaces the first). False when there is no board to listen to.
    virtual bool Connect(Listeners listeners) = 0;
    virtual void Disconnect() = 0;
    // Reports the colour's count through the count listener and answers
    // whether any cell of it is left. Without sound the board recounts and
    // stays silent.
    virtual bool CheckColorLeft(const engine::Color& color, int number, bool soundEnabled) = 0;
    // The palette number (from 1) of the colour the player chose.
    virtual void SelectNumber(int number) {}
    // Effects of the board's own for a painted cell, beyond the sound.
    virtual void OnPainted(const engine::Color& color) {}
};

}  // namespace tesselka
