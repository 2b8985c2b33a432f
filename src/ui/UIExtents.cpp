/*
 * Rewrites a graphic's alpha and judges a colour's darkness from its weighted channels.
 */
#include "src/ui/UIExtents.h"

#include "engine/ui/Graphic.h"

namespace tesselka {

void UIExtents::SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

bool UIExtents::IsDark(const engine::Color& color) {
    const double luma = 0.299 * static_cast<double>(color.r) + 0.587 * static_cast<double>(color.g) +
                        0.114 * static_cast<double>(color.b);
    // Pure red has luma 0.299 and darkness 0.701, so it is dark; pure green has darkness 0.413, so
    // it is not.
    return 1.0 - luma >= 0.5;
}

}  // namespace tesselka
