/*
 * Builds the mesh of a sprite, or of a plain rectangle when there is none, in the shape its type
 * asks for. Setters mark the mesh dirty, and those that can alter the preferred size mark layout
 * too. OnPopulateMesh picks the builder: one quad, up to nine quads for a bordered sprite, or a
 * cut quad or triangle fan for a partial fill. PixelsPerUnit converts sprite pixels to canvas
 * units for preferred sizes, native size and borders alike.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point linearly from the rectangle to the texture range, so cut shapes crop the picture
// and do not squeeze it. A quarter of the way across a range of 0.2 to 0.6 gives 0.3. A side of
// zero length maps to the low end and avoids a division by zero.
glm::vec2 UvAt(glm::vec2 p, const Rect& rect, const glm::vec4& uv) {
    const glm::vec2 t{rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f,
                      rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f};
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

// Where the ray from `from` along `direction` leaves the rectangle.
glm::vec2 ExitPoint(const Rect& rect, glm::vec2 from, glm::vec2 direction) {
    float t = 1e30f;
    for (int i = 0; i < 2; ++i) {
        // An axis the ray hardly moves along is never crossed and would divide by almost zero. The
        // nearer of the remaining crossings wins: from the centre of a 100 by 50 rectangle at 45
        // degrees, the top edge is reached before the side.
        if (std::fabs(direction[i]) < 1e-7f) continue;
        const float edge = direction[i] > 0 ? rect.Max()[i] : rect.Min()[i];
        t = std::min(t, (edge - from[i]) / direction[i]);
    }
    // No axis gave a crossing, so the point stays where it started.
    if (t > 1e29f) t = 0;
    return from + direction * std::max(t, 0.0f);
}

// Texture coordinates of a sprite's rectangle (outer) and of the part
// inside its border (inner): lower-left x, y, upper-right x, y.
glm::vec4 OuterUv(const Sprite& sprite) {
    const engine::Rect uv = sprite.uvRect();
    return {uv.x, uv.y, uv.x + uv.width, uv.y + uv.height};
}

// The border holds left, bottom, right and top in pixels. A sprite at x 64, 32 wide, with side
// borders of 8 in a 256 pixel texture, has inner x from 72 / 256 to 88 / 256. A missing or empty
// texture divides by 1.
glm::vec4 InnerUv(const Sprite& sprite) {
    const auto& texture = sprite.texture();
    const float w = texture && texture->Width() > 0 ? static_cast<float>(texture->Width()) : 1.0f;
    const float h = texture && texture->Height() > 0 ? static_cast<float>(texture->Height()) : 1.0f;
    const engine::Rect r = sprite.rect();
    const glm::vec4 b = sprite.border();
    return {(r.x + b.x) / w, (r.y + b.y) / h, (r.x + r.width - b.z) / w, (r.y + r.height - b.w) / h};
}

}  // namespace

// The sprite and type decide the preferred size, so layout is marked along with the mesh; the fill
// setters change the mesh alone.
void Image::Changed() { SetAllDirty(); }

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    Changed();
}

void Image::SetType(Type type) {
    m_type = type;
    Changed();
}

void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // A NaN would pass through std::clamp and never equal the stored amount, so values that are
    // not finite become 0 first.
    amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    m_fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels take 32 units. Without a canvas the reference is 100.
float Image::PixelsPerUnit() const {
    const float spritePixels = m_sprite ? m_sprite->pixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePixels / reference : 1.0f;
}

float Image::PreferredWidth() const {
    if (!m_sprite) return 0.0f;
    // Sliced and tiled images ask only for their two side borders; the other types ask for the
    // sprite's full width.
    const float pixels = (m_type == Type::Sliced || m_type == Type::Tiled) ? m_sprite->border().x + m_sprite->border().z
                                                                          : m_sprite->rect().width;
    return pixels / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!m_sprite) return 0.0f;
    const float pixels = (m_type == Type::Sliced || m_type == Type::Tiled) ? m_sprite->border().y + m_sprite->border().w
                                                                          : m_sprite->rect().height;
    return pixels / PixelsPerUnit();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const engine::Rect r = m_sprite->rect();
    const float ppu = PixelsPerUnit();
    // Anchors are brought together first, so that the size delta stands for the whole size and not
    // for a difference from the anchored span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({r.width / ppu, r.height / ppu});
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    if (!m_sprite) {
        if (m_type == Type::Filled) {
            PopulateFilled(mesh, rect);
        } else {
            mesh.AddQuad(rect.Min(), rect.Max(), {0, 0}, {1, 1}, VertexColor());
        }
        return;
    }
    switch (m_type) {
        case Type::Sliced:
            // Without borders there is nothing to slice, and a single quad shows the same picture.
            if (m_sprite->border() != glm::vec4(0.0f)) {
                PopulateSliced(mesh, rect);
            } else {
                PopulateSimple(mesh, rect);
            }
            break;
        case Type::Filled:
            PopulateFilled(mesh, rect);
            break;
        case Type::Simple:
        case Type::Tiled:
            PopulateSimple(mesh, rect);
            break;
    }
}

void Image::PopulateSimple(UiMesh& mesh, Rect rect) const {
    if (m_preserveAspect && m_sprite) {
        const engine::Rect s = m_sprite->rect();
        if (s.width > 0 && s.height > 0 && rect.width > 0 && rect.height > 0) {
            const float spriteRatio = s.width / s.height;
            const float rectRatio = rect.width / rect.height;
            const glm::vec2 pivot = GetRectTransform() ? GetRectTransform()->Pivot() : glm::vec2(0.5f);
            // Shrinks the side that is too long and shifts the rectangle so its pivot stays in
            // place. A 2:1 sprite in 100 by 100 becomes 50 high, and a pivot of 0.5 moves it up by
            // 25.
            if (spriteRatio > rectRatio) {
                const float old = rect.height;
                rect.height = rect.width / spriteRatio;
                rect.y += (old - rect.height) * pivot.y;
            } else {
                const float old = rect.width;
                rect.width = rect.height * spriteRatio;
                rect.x += (old - rect.width) * pivot.x;
            }
        }
    }
    const glm::vec4 uv = m_sprite ? OuterUv(*m_sprite) : glm::vec4(0, 0, 1, 1);
    mesh.AddQuad(rect.Min(), rect.Max(), {uv.x, uv.y}, {uv.z, uv.w}, VertexColor());
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect) const {
    const glm::vec4 outer = OuterUv(*m_sprite);
    const glm::vec4 inner = InnerUv(*m_sprite);
    glm::vec4 border = m_sprite->border() / PixelsPerUnit();  // left, bottom, right, top
    // Borders wider than the rectangle shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = border[axis] + border[axis + 2];
        const float size = rect.Size()[axis];
        if (sum > size && sum > 0) {
            // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, which leaves no
            // middle column. The texture coordinates stay as they are, so the border art is
            // squeezed, not cropped.
            const float k = size / sum;
            border[axis] *= k;
            border[axis + 2] *= k;
        }
    }
    // Four lines per axis bound the nine cells, and each position has its texture coordinate at
    // the same index below.
    const float xs[4] = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 color = VertexColor();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_fillCenter && x == 1 && y == 1) continue;
            // Drops cells without area, such as the side of a missing border or a middle squeezed
            // to nothing.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& rect) const {
    // An empty fill adds no vertices; past this point the radial sweep is above zero.
    if (m_fillAmount <= 0.0f) return;
    const glm::vec4 uv = m_sprite ? OuterUv(*m_sprite) : glm::vec4(0, 0, 1, 1);
    const Color32 color = VertexColor();
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 min = rect.Min();
        glm::vec2 max = rect.Max();
        const float cut = rect.Size()[axis] * m_fillAmount;
        // Origin 1 fills from the right or top, and any other value from the left or bottom. A
        // width of 200 filled to 0.25 from the right keeps the last 50 units.
        if (m_fillOrigin == 1) {
            min[axis] = max[axis] - cut;
        } else {
            max[axis] = min[axis] + cut;
        }
        mesh.AddQuad(min, max, UvAt(min, rect, uv), UvAt(max, rect, uv), color);
        return;
    }
    // Radial: a fan from the centre over the swept angle, bounded by the rectangle.
    glm::vec2 centre;
    float inward;  // direction (degrees) into the rectangle from the centre
    float range;   // the full sweep in degrees
    // Wraps any integer into 0 to 3, negatives included (-1 becomes 3), so the table lookups below
    // stay in range.
    const int origin = ((m_fillOrigin % 4) + 4) % 4;
    if (m_fillMethod == FillMethod::Radial90) {
        // The angles follow the order of the corners below: from the lower left the rectangle lies
        // towards 45 degrees, from the upper left towards -45.
        static const float kInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        const glm::vec2 corners[4] = {rect.Min(), {rect.x, rect.YMax()}, rect.Max(), {rect.XMax(), rect.y}};
        centre = corners[origin];
        inward = kInward[origin];
        range = 90.0f;
    } else if (m_fillMethod == FillMethod::Radial180) {
        // Same pairing for edge midpoints, in the order bottom, left, top, right.
        static const float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        const glm::vec2 edges[4] = {{rect.Center().x, rect.y}, {rect.x, rect.Center().y}, {rect.Center().x, rect.YMax()},
                                    {rect.XMax(), rect.Center().y}};
        centre = edges[origin];
        inward = kInward[origin];
        range = 180.0f;
    } else {
        static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        centre = rect.Center();
        range = 360.0f;
        inward = kStart[origin] + (m_fillClockwise ? -180.0f : 180.0f);  // so start = kStart below
    }
    const float direction = m_fillClockwise ? -1.0f : 1.0f;
    // Backs off half the range from the inward direction. A clockwise quarter from the lower left
    // starts at 45 + 45 = 90, straight up, and turns towards 0.
    const float start = inward - direction * range * 0.5f;
    const float sweep = range * m_fillAmount;
    std::vector<std::pair<float, glm::vec2>> points;  // (angle travelled, point)
    auto at = [&](float degrees) {
        const float radians = degrees * kPi / 180.0f;
        return ExitPoint(rect, centre, {std::cos(radians), std::sin(radians)});
    };
    points.emplace_back(0.0f, at(start));
    const glm::vec2 corners[4] = {rect.Min(), {rect.x, rect.YMax()}, rect.Max(), {rect.XMax(), rect.y}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - centre;
        // In a quarter fill the centre is itself a corner, which has no direction from itself.
        if (glm::length(d) < 1e-4f) continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        // Measures the turn from the start in the fill direction. std::fmod keeps the sign of its
        // input, so a negative result is moved up by 360: starting at 90 clockwise, a corner at
        // 180 gives -90 and becomes 270.
        float travelled = std::fmod((angle - start) * direction, 360.0f);
        if (travelled < 0) travelled += 360.0f;
        // Corners passed by the sweep become fan points, so the outline follows the rectangle and
        // does not cut across it. Those at either end are left out, since the end points cover
        // them. Half a clockwise turn of a square from straight down passes the lower left at 45
        // and the upper left at 135.
        if (travelled > 1e-3f && travelled < sweep) points.emplace_back(travelled, corner);
    }
    // Corners were gathered in table order; the fan needs them in sweep order. The end point lies
    // beyond them all, so it can be appended afterwards.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.emplace_back(sweep, at(start + direction * sweep));
    const std::uint32_t c = mesh.AddVertex(centre, UvAt(centre, rect, uv), color);
    std::uint32_t previous = mesh.AddVertex(points[0].second, UvAt(points[0].second, rect, uv), color);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const std::uint32_t next = mesh.AddVertex(points[i].second, UvAt(points[i].second, rect, uv), color);
        // Keep the triangles clockwise on screen.
        if (direction < 0) {
            mesh.AddTriangle(c, previous, next);
        } else {
            // Here the points advance counter-clockwise, so the last two are swapped.
            mesh.AddTriangle(c, next, previous);
        }
        previous = next;
    }
}

}  // namespace engine::ui
