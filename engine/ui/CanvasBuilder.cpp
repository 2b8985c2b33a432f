/*
 * Walks a canvas's Transform tree depth first, parent before children, for three purposes. Build
 * turns graphics into vertices and batched commands in the canvas's cache, IsUpToDate repeats the
 * walk against the nodes that Build recorded, and Raycast tests the live tree without using the
 * cache. The walks must skip and stop at the same objects, because recorded nodes are matched
 * purely by their position in the list. Inherited settings such as alpha, clip and mask are passed
 * by value, so they reach an object's subtree but not its siblings. IsUpToDate answers false until
 * a Build has run.
 */
#include "engine/ui/CanvasBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {

// What one object contributes to a walk, reduced to the parts that are in effect. A null pointer
// means absent, dead or, for the graphic and the mask, disabled. The canvas is kept even when
// disabled, since StopsWalk has to see that.
struct Parts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool hasGroup = false;
    float groupAlpha = 1.0f;
    bool groupBlocks = true;
    bool groupIgnoresParents = false;
    bool rectMask = false;
    Mask* mask = nullptr;
};

// Build and Raycast both read objects through this function, so they agree on which graphic,
// groups and masks count.
Parts Scan(const GameObject& object) {
    Parts parts;
    const UiParts& ui = PartsOf(object);
    if (ui.rect && ui.rect->IsAlive()) parts.rect = ui.rect;
    if (ui.canvas && ui.canvas->IsAlive()) parts.canvas = ui.canvas;
    if (ui.graphic && ui.graphic->IsAlive() && ui.graphic->Enabled()) {
        parts.graphic = ui.graphic;
    } else if (ui.graphic) {
        // The first graphic is off: another enabled one may draw.
        for (const auto& c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic && graphic->IsAlive() && graphic->Enabled()) {
                parts.graphic = graphic;
                break;
            }
        }
    }
    // Several groups on one object combine: alphas of 0.5 and 0.5 give 0.25, one group that does
    // not block turns blocking off, and one that ignores its parents does so for the whole object.
    for (CanvasGroup* group : ui.groups) {
        if (!group->IsAlive() || !group->Enabled()) continue;
        parts.hasGroup = true;
        parts.groupAlpha *= group->Alpha();
        parts.groupBlocks = parts.groupBlocks && group->BlocksRaycasts();
        parts.groupIgnoresParents = parts.groupIgnoresParents || group->IgnoreParentGroups();
    }
    parts.rectMask = ui.rectMask && ui.rectMask->IsAlive() && ui.rectMask->Enabled();
    if (ui.mask && ui.mask->IsAlive() && ui.mask->Enabled()) parts.mask = ui.mask;
    return parts;
}

// A child canvas that draws on its own (or not at all) ends this canvas's walk.
bool StopsWalk(const Parts& parts, const Canvas& walking) {
    // The walk starts at the canvas's own object, which must not stop it. An enabled child canvas
    // that does not override sorting is drawn into this canvas's commands.
    if (!parts.canvas || parts.canvas == &walking) return false;
    return !parts.canvas->Enabled() || parts.canvas->OverrideSorting();
}

// An axis-aligned box. While set is false it means no limit at all, which is different from a set
// box of zero size, where nothing is visible.
struct ScreenBox {
    bool set = false;
    glm::vec2 min{0.0f}, max{0.0f};
};

// Transforms all four corners and takes their bounds, so a rotated rectangle yields the larger
// upright box around it rather than its exact outline.
ScreenBox BoxOf(const RectTransform& rect, const glm::mat4& world) {
    ScreenBox box;
    const Rect r = rect.GetRect();
    const glm::vec2 corners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
    box.set = true;
    // Starts inside out, so the first corner replaces both limits.
    box.min = glm::vec2(1e30f);
    box.max = glm::vec2(-1e30f);
    for (const glm::vec2& c : corners) {
        const glm::vec2 p{world[0][0] * c.x + world[1][0] * c.y + world[3][0], world[0][1] * c.x + world[1][1] * c.y + world[3][1]};
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

ScreenBox Intersect(const ScreenBox& a, const ScreenBox& b) {
    if (!a.set) return b;
    if (!b.set) return a;
    ScreenBox box;
    box.set = true;
    box.min = glm::max(a.min, b.min);
    // Keeps max from falling below min when the boxes are apart: spans 0 to 10 and 20 to 30 give
    // 20 to 20, an empty box that still counts as set and so still clips.
    box.max = glm::max(box.min, glm::min(a.max, b.max));
    return box;
}

// Rounds outwards to x, y, width, height, so partly covered pixels stay in: a span from 10.2 to
// 20.1 becomes start 10 and width 11.
glm::ivec4 ToPixels(const ScreenBox& box) {
    const int x0 = static_cast<int>(std::floor(box.min.x));
    const int y0 = static_cast<int>(std::floor(box.min.y));
    const int x1 = static_cast<int>(std::ceil(box.max.x));
    const int y1 = static_cast<int>(std::ceil(box.max.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::uint8_t Scale(std::uint8_t value, float factor) {
    const float v = static_cast<float>(value) * factor;
    // Clamped before the narrowing cast, which would otherwise wrap: 200 times 2 gives 255, not
    // 144.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

// What a parent hands down to its children. The clip is the intersection of the masks above, while
// the mask texture and its box come from the nearest mask above that has a texture.
struct DrawState {
    float alpha = 1.0f;
    ScreenBox clip;
    const Texture2D* maskTexture = nullptr;
    ScreenBox maskBox;
};

class Builder {
public:
    // Meshes are requested at the root canvas's scale, even when a nested canvas is built; without
    // a root the scale is 1.
    Builder(Canvas& canvas) : m_canvas(canvas), m_cache(canvas.Cache()) {
        const Canvas* root = canvas.RootCanvas();
        m_pixelScale = root ? root->ScaleFactor() : 1.0f;
    }

    void Run() {
        m_cache.nodes.clear();
        // Old commands are overwritten from the front instead of being freed, so their vertex and
        // index storage is used again. Until Run trims the list, only the first m_used entries
        // belong to this build.
        m_used = 0;
        Transform& top = m_canvas.transform();
        // The walk starts at the canvas's own Transform, so whatever lies above it has to come in
        // as a matrix.
        const glm::mat4 parentWorld = top.Parent() ? top.Parent()->LocalToWorldMatrix() : glm::mat4(1.0f);
        Visit(top, parentWorld, DrawState{});
        // Drops commands left over from a longer earlier build.
        m_cache.commands.resize(m_used);
        GlyphAtlas::Shared().ApplyIfChanged();
        // Read after the walk, so changes counted while the meshes were being made do not by
        // themselves mark this build as stale.
        m_cache.generation = UiGeneration();
        m_cache.valid = true;
    }

private:
    // Records the object, draws its graphic and then its children, so children land on top of
    // their parent and later siblings on top of earlier ones.
    void Visit(Transform& t, const glm::mat4& parentWorld, DrawState state) {
        GameObject& object = t.gameObject();
        if (!object.IsAlive() || !object.ActiveSelf()) return;
        const Parts parts = Scan(object);
        if (parts.rect) parts.rect->GetRect();  // brings the Transform up to date
        const bool stops = StopsWalk(parts, m_canvas);
        // Recorded after GetRect, so the stored revision is that of the updated Transform. A
        // stopping canvas is recorded too, so that a change in whether it stops can be noticed
        // without looking below it.
        m_cache.nodes.push_back(CanvasCache::Node{&t, t.Revision(), t.ChildCount(), stops});
        if (stops) return;
        const glm::mat4 world = parentWorld * t.LocalMatrix();
        // A group that ignores its parents replaces the inherited alpha: under 0.5, a group of 0.8
        // gives 0.4 normally and 0.8 when it ignores them.
        if (parts.hasGroup) state.alpha = parts.groupIgnoresParents ? parts.groupAlpha : state.alpha * parts.groupAlpha;
        const bool showGraphic = !(parts.mask && !parts.mask->ShowMaskGraphic());
        // Zero alpha skips only this graphic. The children are still visited, because a group
        // further down may ignore the groups above and be visible again.
        if (parts.graphic && showGraphic && state.alpha > 0.0f) Emit(*parts.graphic, world, state);
        // Applied after Emit, so a mask limits what is below it but not its own graphic. A hidden
        // mask graphic still supplies its texture here.
        if (parts.rect && (parts.rectMask || parts.mask)) {
            const ScreenBox box = BoxOf(*parts.rect, world);
            state.clip = Intersect(state.clip, box);
            if (parts.mask && parts.graphic && parts.graphic->MainTexture()) {
                state.maskTexture = parts.graphic->MainTexture();
                state.maskBox = box;
            }
        }
        // Loops over a copy, so a change to the child list during the walk cannot invalidate the
        // iteration.
        const std::vector<Transform*> children = t.Children();
        for (Transform* child : children) Visit(*child, world, state);
    }

    // Returns the command to append to, opening a new one when any draw setting differs. The
    // reference holds only until the next call, which may grow the command list and move its
    // elements.
    UiDrawCommand& CommandFor(const Graphic& graphic, const DrawState& state) {
        const Texture2D* texture = graphic.MainTexture();
        Material* material = graphic.GetMaterial();
        const glm::ivec4 clip = state.clip.set ? ToPixels(state.clip) : glm::ivec4(0);
        const glm::vec4 maskRect = state.maskTexture ? glm::vec4(state.maskBox.min, state.maskBox.max - state.maskBox.min)
                                                     : glm::vec4(0.0f);
        // Only the last command may be extended. Joining an earlier match would break drawing
        // order, so textures A, B, A make three commands.
        if (m_used > 0) {
            UiDrawCommand& last = m_cache.commands[m_used - 1];
            if (last.texture == texture && last.material == material && last.clip == state.clip.set &&
                last.clipRect == clip && last.maskTexture == state.maskTexture && last.maskRect == maskRect)
                return last;
        }
        if (m_used == m_cache.commands.size()) m_cache.commands.emplace_back();
        UiDrawCommand& command = m_cache.commands[m_used++];
        command.texture = texture;
        command.material = material;
        command.clip = state.clip.set;
        command.clipRect = clip;
        command.maskTexture = state.maskTexture;
        command.maskRect = maskRect;
        // A reused slot still holds the previous build's geometry; clearing empties it but keeps
        // its capacity.
        command.vertices.clear();
        command.indices.clear();
        return command;
    }

    // Transforms the mesh into m_scratch first and asks for a command only once something is known
    // to be visible, so culled graphics neither open a command nor split a batch.
    void Emit(Graphic& graphic, const glm::mat4& world, const DrawState& state) {
        const UiMesh& mesh = graphic.GetMesh(m_pixelScale);
        if (mesh.vertices.empty() || mesh.indices.empty()) return;
        m_scratch.resize(mesh.vertices.size());
        glm::vec2 min(1e30f), max(-1e30f);
        const Color tint = graphic.Tint();
        const Color factor{tint.r, tint.g, tint.b, tint.a * state.alpha};
        const bool plain = factor == Color{1, 1, 1, 1};
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const UiVertex& v = mesh.vertices[i];
            UiVertex& out = m_scratch[i];
            out.position = {world[0][0] * v.position.x + world[1][0] * v.position.y + world[3][0],
                            world[0][1] * v.position.x + world[1][1] * v.position.y + world[3][1]};
            out.uv = v.uv;
            out.color = plain ? v.color
                              : Color32{Scale(v.color.r, factor.r), Scale(v.color.g, factor.g), Scale(v.color.b, factor.b),
                                        Scale(v.color.a, factor.a)};
            min = glm::min(min, out.position);
            max = glm::max(max, out.position);
        }
        // Boxes that merely touch count as outside. This is a test on bounds only; a partly
        // covered graphic keeps all its triangles and relies on the command's clip rectangle.
        if (state.clip.set && (max.x <= state.clip.min.x || min.x >= state.clip.max.x || max.y <= state.clip.min.y ||
                               min.y >= state.clip.max.y))
            return;  // wholly clipped away
        UiDrawCommand& command = CommandFor(graphic, state);
        const auto base = static_cast<std::uint32_t>(command.vertices.size());
        command.vertices.insert(command.vertices.end(), m_scratch.begin(), m_scratch.end());
        command.indices.reserve(command.indices.size() + mesh.indices.size());
        // Mesh indices start at zero, so they are shifted past the vertices already in the batch:
        // after one quad of 4 vertices, 0, 1, 2 become 4, 5, 6.
        for (std::uint32_t index : mesh.indices) command.indices.push_back(base + index);
    }

    Canvas& m_canvas;
    CanvasCache& m_cache;
    float m_pixelScale = 1.0f;
    std::size_t m_used = 0;
    std::vector<UiVertex> m_scratch;
};

// Consumes nodes in the order Visit recorded them, with index shared across the recursion. An
// object switched on or off shifts the sequence, so a later comparison fails or the final count in
// IsUpToDate does.
bool Matches(const Transform& t, const std::vector<CanvasCache::Node>& nodes, std::size_t& index) {
    const GameObject& object = t.gameObject();
    if (!object.IsAlive() || !object.ActiveSelf()) return true;  // not recorded, not visited
    if (index >= nodes.size()) return false;
    const CanvasCache::Node& node = nodes[index++];
    if (node.transform != &t || node.revision != t.Revision() || node.childCount != t.ChildCount()) return false;
    if (node.stops) return true;
    for (const Transform* child : t.Children()) {
        if (!Matches(*child, nodes, index)) return false;
    }
    return true;
}

struct RaycastState {
    bool blocks = true;
    bool inside = true;
};

// State is copied for each subtree while depth is shared, so depth numbers run through the whole
// canvas.
void RaycastVisit(Transform& t, Canvas& canvas, glm::vec2 point, RaycastState state, int& depth,
                  std::vector<UiRaycastHit>& hits) {
    GameObject& object = t.gameObject();
    if (!object.IsAlive() || !object.ActiveSelf()) return;
    const Parts parts = Scan(object);
    if (StopsWalk(parts, canvas)) return;
    if (parts.hasGroup) state.blocks = parts.groupIgnoresParents ? parts.groupBlocks : state.blocks && parts.groupBlocks;
    if (parts.graphic) {
        // Counted before the hit test, so graphics that are missed, or that Build leaves undrawn,
        // also take a number and the order does not depend on the point.
        const int order = depth++;
        if (state.blocks && state.inside && parts.graphic->RaycastTarget() && parts.graphic->Raycast(point, nullptr)) {
            UiRaycastHit hit;
            hit.graphic = parts.graphic;
            hit.object = &object;
            hit.canvas = &canvas;
            hit.depth = order;
            hit.screenPosition = point;
            if (parts.rect) {
                if (auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*parts.rect, point, nullptr))
                    hit.worldPosition = *world;
            }
            hits.push_back(hit);
        }
    }
    // Follows the graphic's own test, as in Visit: a mask restricts hits on its descendants, not
    // on itself. Unlike the clip box, this tests the rectangle itself.
    if (parts.rect && (parts.rectMask || parts.mask))
        state.inside = state.inside && RectTransformUtility::RectangleContainsScreenPoint(*parts.rect, point, nullptr);
    const std::vector<Transform*> children = t.Children();
    for (Transform* child : children) RaycastVisit(*child, canvas, point, state, depth, hits);
}

}  // namespace

bool CanvasBuilder::IsUpToDate(Canvas& canvas) {
    CanvasCache& cache = canvas.Cache();
    // The cheap test comes first; the tree is compared only when no UI change has been counted
    // since the build.
    if (!cache.valid || cache.generation != UiGeneration()) return false;
    std::size_t index = 0;
    if (!Matches(canvas.transform(), cache.nodes, index)) return false;
    // Leftover nodes mean that objects at the end of the recorded walk are gone or inactive.
    return index == cache.nodes.size();
}

void CanvasBuilder::Build(Canvas& canvas) { Builder(canvas).Run(); }

void CanvasBuilder::Raycast(Canvas& canvas, glm::vec2 screenPoint, std::vector<UiRaycastHit>& hits) {
    int depth = 0;
    // Hits are appended, so a caller can gather several canvases in one list; depth restarts at 0
    // for each.
    RaycastVisit(canvas.transform(), canvas, screenPoint, RaycastState{}, depth, hits);
}

}  // namespace engine::ui
