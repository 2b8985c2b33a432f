/*
 * Passes the palette's calls on to the voxel controller and the controller's reports back to the
 * palette. Connect stores one token per report and Disconnect returns them; the controller is held
 * by engine::Ref, so each call first checks that it still exists.
 */
#include "src/workbook3d/PaletteBoard3D.h"

#include "src/workbook3d/PaintParticles.h"

namespace tesselka {

PaletteBoard3D::PaletteBoard3D() : PaletteBoard3D(GameController::Instance()) {
    // Only this constructor sets a player. A board built with an explicit controller has an empty
    // m_particle, and OnPainted does nothing until SetParticlePlayer is called.
    m_particle = [](const engine::Color& color) {
        if (PaintParticles* particles = PaintParticles::Instance()) particles->PlayAtPointer(color);
    };
}

PaletteBoard3D::PaletteBoard3D(GameController* controller) : m_controller(controller) {}

PaletteBoard3D::~PaletteBoard3D() { Disconnect(); }

bool PaletteBoard3D::Connect(Listeners listeners) {
    // Connecting again replaces the old listeners instead of doubling them.
    Disconnect();
    GameController* controller = m_controller.Get();
    if (!controller) return false;
    m_completeToken = controller->OnColorComplete.AddListener(std::move(listeners.colorComplete));
    auto countLeft = std::move(listeners.countLeft);
    if (countLeft) {
        m_countToken = controller->OnCountLeft.AddListener([this, countLeft](engine::Color color, int count) {
            // m_selected is read at each report, so SelectNumber changes the filter without a new
            // Connect. With 3 selected, a count in number 5's colour is dropped; at 0 no count
            // passes.
            GameController* c = m_controller.Get();
            // Exact colours: each number has its own.
            if (c && m_selected > 0 && color == c->ColorOfNumber(m_selected)) countLeft(color, count);
        });
    }
    m_paintedToken = controller->OnPaintedPixel.AddListener(std::move(listeners.paintedPixel));
    controller->UpdateColors();
    return true;
}

void PaletteBoard3D::Disconnect() {
    if (GameController* controller = m_controller.Get()) {
        controller->OnColorComplete.RemoveListener(m_completeToken);
        controller->OnCountLeft.RemoveListener(m_countToken);
        controller->OnPaintedPixel.RemoveListener(m_paintedToken);
    }
    m_completeToken = m_countToken = m_paintedToken = 0;
}

bool PaletteBoard3D::CheckColorLeft(const engine::Color& /*color*/, int number, bool soundEnabled) {
    GameController* controller = m_controller.Get();
    return controller && controller->CheckColorLeft(number, soundEnabled);
}

void PaletteBoard3D::SelectNumber(int number) {
    m_selected = number;
    if (GameController* controller = m_controller.Get()) controller->SetCurrentIndexCollorPallete(number);
}

void PaletteBoard3D::OnPainted(const engine::Color& color) {
    if (m_particle) m_particle(color);
}

}  // namespace tesselka
