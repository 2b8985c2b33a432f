#pragma once
// The OpenGL ES 3 side of the renderer: limits, the GPU copies of
// textures, meshes, programs and targets, and the drawing of batches.
// Internal to engine/render. Every function is a no-op (or answers
// nothing) while the null back end is in use.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {

// One instanced draw: objects that share mesh, shader and batch values.
struct DrawBatch {
    const Shader* shader = nullptr;
    const Material* material = nullptr;  // the first object's; supplies the shared values
    const Mesh* mesh = nullptr;
    const Texture2D* mainTexture = nullptr;  // replaces "_MainTex" when set
    int instanceCount = 0;
    std::size_t instanceOffset = 0;  // bytes into the pass's instance data
};

struct PassSetup {
    RenderTexture* target = nullptr;  // none: the screen
    IntRect viewport;
    bool clearColor = false;
    bool clearDepth = false;
    Color background;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec2 targetSize{1.0f};
};

class GlDevice {
public:
    static bool Active();
    static std::uint64_t Generation();

    // With a current context; false when it lacks what is needed.
    static bool Init();
    static void Shutdown();

    static int MaxSamples();
    static int StencilBits();

    // Called at the start of each frame and of each out-of-frame camera
    // draw: forgets cached state, frees textures that are gone.
    static void BeginWork();

    static void DrawPass(const PassSetup& pass, const std::vector<DrawBatch>& batches,
                         const std::vector<std::uint8_t>& instanceData);
    static void ClearScreen();

    // Render targets.
    static bool CreateTarget(RenderTexture& target, int samples);
    static void ReleaseTarget(RenderTexture& target);
    // Makes the texture sample the GL texture `name` (a target's picture)
    // instead of its own pixels; 0 ends that.
    static void SetExternalTexture(const Texture2D* proxy, unsigned name);

    // Read-back of a framebuffer rectangle as RGBA bytes, bottom row first.
    static std::vector<std::uint8_t> Read(RenderTexture* source, const IntRect& rect);

    // UI: a batch of screen-space vertices (position, uv, colour) drawn with
    // a material (or the default UI one), a texture for "_MainTex", an
    // optional clip and mask.
    struct UiVertexData {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct UiDraw {
        const Shader* shader = nullptr;
        const Material* material = nullptr;  // may be none: the shader's defaults
        const Texture2D* texture = nullptr;  // none: white
        bool clip = false;
        IntRect clipRect;
        const Texture2D* mask = nullptr;
        glm::vec4 maskRect{0.0f};
        int firstIndex = 0;
        int indexCount = 0;
    };
    // Into a viewport of a target (none: the screen); vertex positions and
    // clip rectangles count from the viewport's lower-left corner. Masks
    // need the screen's stencil: into a target they draw unmasked.
    static void DrawUi(RenderTexture* target, const IntRect& viewport, const std::vector<UiVertexData>& vertices,
                       const std::vector<std::uint32_t>& indices, const std::vector<UiDraw>& draws);

    // Brings the texture's GPU copy up to date now rather than at its first
    // draw; false when there is no context or the texture cannot go there.
    static bool Upload(const Texture2D& texture);

    // Whether the shader's program compiles (false on the null back end).
    static bool PrepareProgram(const Shader& shader);
};

// Fills the material's draw cache for its current shader. Two materials
// whose caches hold the same signature share every value a batch shares.
void PrepareMaterial(const Material& material);

}  // namespace engine::detail
