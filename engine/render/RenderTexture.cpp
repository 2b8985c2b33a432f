/*
 * Keeps an off-screen target's settings apart from its GPU objects, so a target can be made,
 * dropped and made again while its size, depth and colour texture object stay. Create and
 * ColorTexture may come in either order: whichever runs second connects the texture to the GPU
 * picture. One target at a time is the active one, held together with its life token.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/GlDevice.h"

namespace engine {
namespace {

RenderTexture* g_active = nullptr;
std::shared_ptr<LifeToken> g_activeLife;

// Other values round up and stop at 24: 8 gives 16, 20 gives 24, and so does 32.
int DepthFromRequest(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    return 24;
}

int ClampSide(int side) { return std::clamp(side, 0, kMaxTextureSize); }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing)
    : m_width(ClampSide(width)),
      m_height(ClampSide(height)),
      m_depthBits(DepthFromRequest(depthBits)),
      m_antiAliasing(std::max(1, antiAliasing)) {
    if (width != m_width || height != m_height) {
        Log::Error("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) + " clamped to " +
                   std::to_string(m_width) + "x" + std::to_string(m_height));
    }
}

RenderTexture::~RenderTexture() {
    Release();
    if (g_active == this) SetActive(nullptr);
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (m_created) {
        Log::Warning("RenderTexture: the samples of a created target change at its next Create");
    }
    m_antiAliasing = std::max(1, samples);
}

bool RenderTexture::IsCreated() const {
    // A target made under an earlier device generation counts as not created, so Create builds it
    // again; with no device the flag alone decides.
    return m_created && (!detail::GlDevice::Active() || m_gpu.generation == detail::GlDevice::Generation());
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (m_width <= 0 || m_height <= 0) {
        Log::Error("RenderTexture: cannot create a target of size " + std::to_string(m_width) + "x" +
                   std::to_string(m_height));
        return false;
    }
    // Powers of two only, and no more than the device offers.
    int samples = 1;
    while (samples * 2 <= m_antiAliasing) samples *= 2;
    // A request for 6 stops at 4 in the loop above, and a device that offers 2 brings it down to
    // 2.
    const int most = detail::GlDevice::MaxSamples();
    if (samples > most) samples = most;
    m_samples = samples;
    if (detail::GlDevice::Active()) {
        if (!detail::GlDevice::CreateTarget(*this, m_samples)) {
            m_created = false;
            return false;
        }
        if (m_colorTexture) detail::GlDevice::SetExternalTexture(m_colorTexture.get(), m_gpu.colorTexture);
    }
    m_created = true;
    return true;
}

void RenderTexture::Release() {
    // The texture lets go of the GL name before the target that owns it is released; the texture
    // object itself stays, and Create reconnects it.
    if (m_colorTexture) detail::GlDevice::SetExternalTexture(m_colorTexture.get(), 0);
    detail::GlDevice::ReleaseTarget(*this);
    m_created = false;
}

const std::shared_ptr<Texture2D>& RenderTexture::ColorTexture() {
    if (!m_colorTexture) {
        m_colorTexture = std::make_shared<Texture2D>(m_width, m_height, TextureFormat::RGBA32, false);
        m_colorTexture->SetName(Name());
        m_colorTexture->SetWrap(WrapMode::Clamp);
        if (IsCreated() && detail::GlDevice::Active()) {
            detail::GlDevice::SetExternalTexture(m_colorTexture.get(), m_gpu.colorTexture);
        }
    }
    return m_colorTexture;
}

RenderTexture* RenderTexture::Active() {
    // The token is asked, not the target, whose pointer may no longer be valid.
    if (g_active && (!g_activeLife || !g_activeLife->alive)) {
        g_active = nullptr;
        g_activeLife.reset();
    }
    return g_active;
}

void RenderTexture::SetActive(RenderTexture* target) {
    g_active = target;
    g_activeLife = target ? target->Life() : nullptr;
}

}  // namespace engine
