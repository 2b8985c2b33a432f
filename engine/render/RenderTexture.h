#pragma once
// An off-screen render target: a colour picture with a depth buffer (24
// bits unless asked otherwise) and optional multisampling. A request for
// more samples than the device offers is clamped to its largest count.
// Cameras draw into it (Camera::SetTargetTexture); ColorTexture() is a
// texture that materials and UI images can show; Graphics::ReadPixels
// reads it back while it is the active target (SetActive).

#include <cstdint>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"

namespace engine {

namespace detail {
struct GpuTarget {
    std::uint64_t generation = 0;
    unsigned framebuffer = 0;         // what cameras draw into
    unsigned colorTexture = 0;        // what is sampled and read back
    unsigned resolveFramebuffer = 0;  // multisampled: the framebuffer of colorTexture
    unsigned colorBuffer = 0;         // multisampled colour
    unsigned depthBuffer = 0;
};
}  // namespace detail

class RenderTexture : public Object {
public:
    // depthBits: 0, 16 or 24 (other values take the next of these above);
    // antiAliasing: the samples asked for, 1 for none.
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1);
    ~RenderTexture() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int DepthBits() const { return m_depthBits; }
    // The samples asked for.
    int AntiAliasing() const { return m_antiAliasing; }
    // Before Create: the samples to ask for (1 when below 1).
    void SetAntiAliasing(int samples);
    // The samples the target has once created: the request rounded down to
    // a power of two and clamped to the device's largest count.
    int Samples() const { return m_samples; }

    // Makes the GPU target (also done by the first camera that draws into
    // it). False (logged) when the device refuses it.
    bool Create();
    bool IsCreated() const;
    // Frees the GPU target; Create or the next draw makes it again.
    void Release();

    // A texture showing the target's picture (its filter and wrap settings
    // apply to the target). Its CPU pixels are not the picture: read the
    // target back with Graphics::ReadPixels.
    const std::shared_ptr<Texture2D>& ColorTexture();

    // The target ReadPixels reads from; none: the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    // Internal: the GPU objects.
    detail::GpuTarget& Gpu() { return m_gpu; }
    // Internal: counts draws into the target (to resolve multisampling once).
    std::uint64_t& DrawStamp() { return m_drawStamp; }

private:
    int m_width;
    int m_height;
    int m_depthBits;
    int m_antiAliasing;
    int m_samples = 1;
    bool m_created = false;
    std::shared_ptr<Texture2D> m_colorTexture;
    detail::GpuTarget m_gpu;
    std::uint64_t m_drawStamp = 0;
};

}  // namespace engine
