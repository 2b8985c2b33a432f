/*
 * Turns what a camera sees into instanced draw batches, and UI command lists into one vertex and
 * index stream, handing both to GlDevice. RenderCamera culls the enabled renderers, sorts opaque
 * and transparent items separately, merges matching neighbours into batches, and finally draws the
 * camera's canvases through RenderUi on the same target and viewport. Its scratch lists are static
 * to keep their capacity between cameras, so it must not run on two threads at once or call
 * itself. With no active device the culling and counting still happen; only the drawing is left
 * out.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine::detail {
namespace {

// One visible renderer, with pointers borrowed for a single RenderCamera call. The static lists
// still hold them afterwards, so they are cleared before reuse. The distance stays 0 for opaque
// items, whose sort does not use it.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    const Shader* shader;
    const Texture2D* mainTexture;
    const glm::mat4* world;
    int queue;
    int sortingOrder;
    float distance;
    std::uint64_t order;
    std::uint64_t signature;
};

// The normal is not unit length. Only the sign of normal . p + d is used, so the scale does not
// matter, but d is not a true distance.
struct Plane {
    glm::vec3 normal;
    float d;
};

// The six planes of the view volume (inside: normal . p + d >= 0).
std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    // glm indexes by column first, so a row has to be gathered across the four columns.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. Moving everything to one side gives
    // the planes: x <= w becomes (r3 - r0) . p >= 0.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) planes[static_cast<std::size_t>(i)] = {glm::vec3(raw[i]), raw[i].w};
    return planes;
}

bool Visible(const Bounds& b, const std::array<Plane, 6>& planes) {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 far = b.center + glm::vec3(p.normal.x >= 0 ? b.extents.x : -b.extents.x,
                                                   p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                                                   p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        // If even the furthest corner is behind one plane, the whole box is outside. A box near a
        // corner of the volume can pass all six tests without touching it, which costs a draw but
        // loses nothing visible.
        if (glm::dot(p.normal, far) + p.d < 0.0f) return false;
    }
    return true;
}

// Materials are compared by signature and not by pointer, so different materials can share a
// batch. The batch then draws with the first item's material, while each item's own instance data
// is still copied.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.shader == b.shader && a.mesh == b.mesh && a.mainTexture == b.mainTexture && a.queue == b.queue &&
           a.signature == b.signature;
}

// Rounds the edges and not the size, so viewports that share an edge meet exactly. Splitting 101
// pixels at 50.5 gives 0..51 and 51..101; rounding the widths would give 51 twice, one pixel too
// many.
IntRect PixelViewport(const Camera& camera) {
    const Rect r = camera.pixelRect();
    const int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return IntRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void RenderCamera(Camera& camera, FrameStats* stats) {
    RenderTexture* target = camera.targetTexture().get();
    if (target && !target->Create()) return;
    const IntRect viewport = PixelViewport(camera);
    // An empty viewport ends the call before anything is cleared, drawn or counted.
    if (viewport.width <= 0 || viewport.height <= 0) return;

    PassSetup pass;
    pass.target = target;
    pass.viewport = viewport;
    const CameraClearFlags flags = camera.clearFlags();
    // Skybox is handled like SolidColor here: both clear to the background colour.
    pass.clearColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
    pass.clearDepth = flags != CameraClearFlags::Nothing;
    pass.background = camera.backgroundColor();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.targetSize = glm::vec2(camera.TargetSize());
    // Projection times view goes from world to clip space, so the planes come out in world space,
    // like the bounds they are tested against.
    const std::array<Plane, 6> planes = FrustumPlanes(pass.projection * pass.view);
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();
    const bool orthographic = camera.orthographic();
    const int mask = camera.cullingMask();

    static std::vector<DrawItem> opaque, transparent;
    opaque.clear();
    transparent.clear();
    for (Renderer* r : Renderer::Enabled()) {
        // The layer first: it turns away the most (another camera's objects).
        if (!LayerMask::Contains(mask, r->Layer()) || !r->IsActiveAndEnabled()) continue;
        // Fetched once and kept, since this call may rebuild the mesh, as ParticleRenderer does.
        // The validity test and the bounds must see the result of that rebuild.
        const Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->Triangles().empty() || !mesh->IsValid()) continue;
        const Material* material = r->sharedMaterial().get();
        const Shader* shader = material ? material->GetShader() : nullptr;
        if (!shader) continue;
        const glm::mat4* worldMatrix = nullptr;
        // This call also sets worldMatrix through its second argument, so it has to come before
        // the dereference below.
        const Bounds& worldBounds = r->WorldBounds(*mesh, worldMatrix);
        const glm::mat4& world = *worldMatrix;
        if (!Visible(worldBounds, planes)) continue;
        // Comes before the draw cache is read, both for the signature just below and for the
        // instance data in emit.
        PrepareMaterial(*material);
        DrawItem item{mesh,
                      material,
                      shader,
                      r->MainTextureOverride(),
                      &world,
                      material->renderQueue(),
                      r->sortingOrder(),
                      0.0f,
                      r->Order(),
                      material->DrawCache().signature};
        if (item.queue > RenderQueue::kGeometryLast) {
            const glm::vec3 toCenter = worldBounds.center - eye;
            // Perspective uses the squared distance, which sorts the same without a square root: 3
            // and 4 units become 9 and 16. Orthographic uses depth along the view direction, since
            // sideways offset does not affect what covers what.
            item.distance = orthographic ? glm::dot(toCenter, forward) : glm::dot(toCenter, toCenter);
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }
    // Opaque objects: grouped so that objects drawable together sit side by side.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue fixes the drawing order; the pointer and signature comparisons only bring
        // equal items together. The final key settles ties, because std::sort does not keep the
        // order of equal items.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.signature != b.signature) return a.signature < b.signature;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mainTexture != b.mainTexture) return a.mainTexture < b.mainTexture;
        return a.order < b.order;
    });
    // Transparent objects: back to front; neighbours that match still draw together.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        // The sorting order outranks both queue and distance. Batches form only from neighbours,
        // so matching items with a different one between them, as in A, B, A, take three draws.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });

    static std::vector<DrawBatch> batches;
    static std::vector<std::uint8_t> instanceData;
    batches.clear();
    instanceData.clear();
    const bool gl = GlDevice::Active();
    auto emit = [&](const std::vector<DrawItem>& items) {
        std::size_t i = 0;
        while (i < items.size()) {
            // Finds the end of the run that matches item i. Items A, A, B give a batch of two at
            // byte offset 0 and a batch of one at twice A's stride.
            std::size_t j = i + 1;
            while (j < items.size() && SameBatch(items[i], items[j])) ++j;
            DrawBatch b;
            b.shader = items[i].shader;
            b.material = items[i].material;
            b.mesh = items[i].mesh;
            b.mainTexture = items[i].mainTexture;
            b.instanceCount = static_cast<int>(j - i);
            b.instanceOffset = instanceData.size();
            if (gl) {
                const auto stride = static_cast<std::size_t>(b.shader->InstanceStride());
                instanceData.resize(instanceData.size() + stride * (j - i));
                // Taken after the resize, which may move the storage. For the same reason the
                // batch records an offset and not a pointer.
                std::uint8_t* out = instanceData.data() + b.instanceOffset;
                for (std::size_t k = i; k < j; ++k, out += stride) {
                    // The 4x4 float matrix fills the first 64 bytes of an instance and the
                    // material's values follow, so the shader's stride has to cover both.
                    std::memcpy(out, glm::value_ptr(*items[k].world), 64);
                    const auto& extra = items[k].material->DrawCache().instanceData;
                    if (!extra.empty()) std::memcpy(out + 64, extra.data(), extra.size() * sizeof(extra[0]));
                }
            }
            batches.push_back(b);
            i = j;
        }
    };
    // Opaque batches go first, so that transparent ones are drawn over them.
    emit(opaque);
    emit(transparent);
    if (stats) {
        ++stats->cameras;
        stats->drawCalls += static_cast<int>(batches.size());
        stats->instances += static_cast<int>(opaque.size() + transparent.size());
    }
    if (gl) GlDevice::DrawPass(pass, batches, instanceData);

    // The canvases this camera draws go over its objects.
    if (const CameraUiSource& source = GetCameraUiSource()) {
        static UiDrawList cameraUi;
        // The list is reused between cameras; without this the previous camera's commands would be
        // drawn again.
        cameraUi.Clear();
        source(camera, cameraUi);
        if (!cameraUi.commands.empty()) RenderUi(cameraUi, target, viewport, stats);
    }
}

void RenderUi(const UiDrawList& list, int screenWidth, int screenHeight, FrameStats* stats) {
    RenderUi(list, nullptr, IntRect{0, 0, screenWidth, screenHeight}, stats);
}

void RenderUi(const UiDrawList& list, RenderTexture* target, const IntRect& viewport, FrameStats* stats) {
    if (list.commands.empty()) return;
    static Shader* defaultShader = nullptr;
    // Looked up again on each call until it is found, then kept.
    if (!defaultShader) defaultShader = Shader::Find("UI/Default");
    static bool reportedBadCommand = false;
    const bool gl = GlDevice::Active();
    std::vector<GlDevice::UiVertexData> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GlDevice::UiDraw> draws;
    for (const UiDrawCommand& c : list.commands) {
        if (c.vertices.empty() || c.indices.empty()) continue;
        bool valid = c.indices.size() % 3 == 0;
        // Every index must be below this command's own vertex count: with 4 vertices, 0 to 3. The
        // check comes before merging, where a larger index would reach into another command's
        // vertices.
        for (std::uint32_t index : c.indices) valid = valid && index < c.vertices.size();
        if (!valid) {
            if (!reportedBadCommand) {
                Log::Error("UI: a draw command names vertices it does not have; it is skipped");
                reportedBadCommand = true;
            }
            continue;
        }
        const Shader* shader = (c.material && c.material->GetShader()) ? c.material->GetShader() : defaultShader;
        if (!shader) continue;
        // Counted before the device test, so the statistics are the same with or without a device.
        if (stats) ++stats->uiDrawCalls;
        if (!gl) continue;
        GlDevice::UiDraw d;
        d.shader = shader;
        // A material without a shader of its own is dropped, so that the default shader is not
        // paired with it.
        d.material = (c.material && c.material->GetShader() == shader) ? c.material : nullptr;
        d.texture = c.texture;
        d.clip = c.clip;
        d.clipRect = IntRect{c.clipRect.x, c.clipRect.y, c.clipRect.z, c.clipRect.w};
        d.mask = c.maskTexture;
        d.maskRect = c.maskRect;
        d.firstIndex = static_cast<int>(indices.size());
        d.indexCount = static_cast<int>(c.indices.size());
        // Indices are shifted by the vertices already merged: after a first command with 4
        // vertices, index 0 of the second becomes 4.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const UiVertex& v : c.vertices) {
            vertices.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b,
                                v.color.a});
        }
        for (std::uint32_t index : c.indices) indices.push_back(base + index);
        draws.push_back(d);
    }
    if (gl) GlDevice::DrawUi(target, viewport, vertices, indices, draws);
}

}  // namespace engine::detail
