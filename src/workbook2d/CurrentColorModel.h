#pragma once
// The color chosen in the palette for the current workbook visit.

#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"

namespace tesselka {

class CurrentColorModel {
public:
    CurrentColorModel() = default;
    CurrentColorModel(const CurrentColorModel&) = delete;
    CurrentColorModel& operator=(const CurrentColorModel&) = delete;

    const engine::Color& Color() const { return m_color; }
    // Stores without telling anyone.
    void SetColor(const engine::Color& color) { m_color = color; }
    // Stores and raises OnStateChanged (this model, true).
    void UpdateColor(const engine::Color& color);

    engine::Event<CurrentColorModel&, bool> OnStateChanged;

private:
    engine::Color m_color{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tesselka
