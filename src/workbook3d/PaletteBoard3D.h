#pragma once
// The palette's view of the voxel board (GameController): the controller's
// three reports, its counts by number, the chosen number, and the paint
// particle at the touch for every colored cube.
//
// The count label speaks of the selected number only: a count reported for
// any other number (another number's cube colored by a brush stroke) does
// not reach the panel's label.
// Numbers are told apart by their exact colours, which are distinct, not by
// the panel's colour test, which ignores alpha (transparent and opaque
// black are two numbers of a model).

#include <functional>

#include "engine/runtime/Object.h"
#include "src/workbook2d/PaletteBoard.h"
#include "src/workbook3d/GameController.h"

namespace tesselka {

class PaletteBoard3D : public PaletteBoard {
public:
    // Plays the paint particle for a colored cube in its colour.
    using ParticlePlayer = std::function<void(const engine::Color&)>;

    // The scene's controller (found or created), with the paint particle at
    // the pointer (PaintParticles).
    PaletteBoard3D();
    explicit PaletteBoard3D(GameController* controller);
    ~PaletteBoard3D() override;

    void SetParticlePlayer(ParticlePlayer player) { m_particle = std::move(player); }

    // Subscribes to the controller's reports, then has it restore the saved
    // progress (which reports through them) and start the autosave.
    bool Connect(Listeners listeners) override;
    void Disconnect() override;
    bool CheckColorLeft(const engine::Color& color, int number, bool soundEnabled) override;
    void SelectNumber(int number) override;
    void OnPainted(const engine::Color& color) override;

    int SelectedNumber() const { return m_selected; }

private:
    engine::Ref<GameController> m_controller;
    ParticlePlayer m_particle;
    int m_selected = 0;
    int m_completeToken = 0;
    int m_countToken = 0;
    int m_paintedToken = 0;
};

}  // namespace tesselka
