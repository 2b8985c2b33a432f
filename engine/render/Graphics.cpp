/*
 * Runs a frame in a fixed order (device set-up, clear, cameras, UI) and copies drawn pixels back
 * into memory. The read-backs all end in ReadFrom, which clips the rectangle and takes the pixels
 * from the GL device or fills in black. The Texture2D variant trims against the texture first,
 * then writes the result into it. Frame counts gather in a local and replace the published ones
 * when the frame is done.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Screen.h"

namespace engine {
namespace {

FrameStats g_lastStats;

// The part of the rectangle inside a w x h picture.
IntRect ClipTo(const IntRect& r, int w, int h) {
    // Both edges are clamped and the size follows from them, so {-2, 0, 5, 4} in a 10 x 10 picture
    // becomes {0, 0, 3, 4}. A rectangle wholly outside, or of negative size, comes out empty.
    const int x0 = std::clamp(r.x, 0, w), y0 = std::clamp(r.y, 0, h);
    const int x1 = std::clamp(r.x + std::max(r.width, 0), 0, w), y1 = std::clamp(r.y + std::max(r.height, 0), 0, h);
    return IntRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelReadback ReadFrom(RenderTexture* source, const IntRect& rect, PixelFormat format) {
    int w = Screen::Width(), h = Screen::Height();
    if (source) {
        w = source->Width();
        h = source->Height();
        // A target that cannot be created gives a 0 x 0 result with no bytes, which the Texture2D
        // variant of ReadPixels tests for.
        if (!source->Create()) return {};  // made now, or again for a new context
    }
    const IntRect clipped = ClipTo(rect, w, h);
    if (clipped != rect) {
        Log::Warning("ReadPixels: the rectangle reaches outside the " + std::string(source ? "target" : "screen") +
                     "; only the part inside is read");
    }
    PixelReadback out;
    out.width = clipped.width;
    out.height = clipped.height;
    out.format = format;
    std::vector<std::uint8_t> rgba;
    if (detail::GlDevice::Active()) {
        rgba = detail::GlDevice::Read(source, clipped);
    } else {
        // Nothing is drawn: opaque black.
        rgba.assign(static_cast<std::size_t>(clipped.width) * static_cast<std::size_t>(clipped.height) * 4, 0);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    if (format == PixelFormat::RGBA) {
        out.bytes = std::move(rgba);
    } else {
        out.bytes.resize(rgba.size() / 4 * 3);
        for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
            out.bytes[o] = rgba[i];
            out.bytes[o + 1] = rgba[i + 1];
            out.bytes[o + 2] = rgba[i + 2];
        }
    }
    return out;
}

}  // namespace

std::vector<Color32> PixelReadback::Pixels32() const {
    const std::size_t step = format == PixelFormat::RGBA ? 4 : 3;
    // The count comes from the bytes held, not from width and height, so an empty read-back gives
    // an empty list.
    std::vector<Color32> pixels(bytes.size() / step);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = bytes.data() + i * step;
        pixels[i] = Color32{p[0], p[1], p[2], step == 4 ? p[3] : std::uint8_t(255)};
    }
    return pixels;
}

bool Graphics::Init(int screenWidth, int screenHeight, bool gl) {
    // Shutting down first makes a repeated Init start from the null back end, which is also what
    // stays when gl is false.
    detail::GlDevice::Shutdown();
    Screen::SetSize(screenWidth, screenHeight);
    if (!gl) return true;
    return detail::GlDevice::Init();
}

void Graphics::Shutdown() { detail::GlDevice::Shutdown(); }

bool Graphics::IsGl() { return detail::GlDevice::Active(); }

void Graphics::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

void Graphics::RenderFrame() {
    FrameStats stats;
    detail::GlDevice::BeginWork();
    // The clear must come before the cameras or it would wipe their pictures; the UI is drawn last
    // to lie on top.
    detail::GlDevice::ClearScreen();
    for (Camera* camera : Camera::allCameras()) detail::RenderCamera(*camera, &stats);
    detail::RenderUi(CurrentUiDrawList(), Screen::Width(), Screen::Height(), &stats);
    g_lastStats = stats;
}

const FrameStats& Graphics::LastFrameStats() { return g_lastStats; }

int Graphics::MaxSamples() { return detail::GlDevice::MaxSamples(); }

PixelReadback Graphics::ReadScreen(PixelFormat format) {
    return ReadFrom(nullptr, IntRect{0, 0, Screen::Width(), Screen::Height()}, format);
}

PixelReadback Graphics::ReadTarget(RenderTexture& target, PixelFormat format) {
    return ReadFrom(&target, IntRect{0, 0, target.Width(), target.Height()}, format);
}

PixelReadback Graphics::ReadPixels(const IntRect& rect, PixelFormat format) {
    return ReadFrom(RenderTexture::Active(), rect, format);
}

bool Graphics::ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY) {
    // std::clamp lets NaN through and converting NaN to int is undefined, so such values are
    // turned away before whole() runs.
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        Log::Error("ReadPixels: the source rectangle is not a number");
        return false;
    }
    auto whole = [](float v) {
        // The bounds keep the value where conversion to int is defined; trunc cuts towards zero,
        // so -2.7 becomes -2.
        return static_cast<int>(std::clamp(std::trunc(v), -1.0e9f, 1.0e9f));
    };
    IntRect rect{whole(source.x), whole(source.y), whole(source.width), whole(source.height)};
    // Keep only what also fits into the destination.
    if (destX < 0) {
        // Columns left of the texture are dropped from the source too: destX -3 with width 10
        // reads 7 columns, starting 3 further right.
        rect.x -= destX;
        rect.width += destX;
        destX = 0;
    }
    if (destY < 0) {
        rect.y -= destY;
        rect.height += destY;
        destY = 0;
    }
    rect.width = std::min(rect.width, destination.Width() - destX);
    rect.height = std::min(rect.height, destination.Height() - destY);
    if (rect.width <= 0 || rect.height <= 0) {
        Log::Warning("ReadPixels: nothing of the rectangle fits into the texture");
        return false;
    }
    RenderTexture* active = RenderTexture::Active();
    const int sourceW = active ? active->Width() : Screen::Width();
    const int sourceH = active ? active->Height() : Screen::Height();
    // Clipping here gives the shift needed below, and ReadFrom then has nothing left to warn
    // about. With x -2 and width 5, columns 0 to 2 are read and destX grows by 2.
    const IntRect clipped = ClipTo(rect, sourceW, sourceH);
    // A part of the rectangle outside the source moves the destination along.
    destX += clipped.x - rect.x;
    destY += clipped.y - rect.y;
    if (clipped.width <= 0 || clipped.height <= 0) return false;
    const PixelReadback read = ReadFrom(active, clipped, PixelFormat::RGBA);
    if (read.width <= 0 || read.height <= 0) return false;
    // Fetched only once the read has succeeded, so the earlier returns leave the texture
    // unchanged.
    std::span<Color32> pixels = destination.MutablePixels32();
    const bool alpha = FormatHasAlpha(destination.Format());
    for (int y = 0; y < read.height; ++y) {
        for (int x = 0; x < read.width; ++x) {
            const std::uint8_t* p = read.bytes.data() + (static_cast<std::size_t>(y) * read.width + x) * 4;
            // Rows are copied without flipping. In a texture 8 wide, destX 1 and destY 2 put pixel
            // (3, 1) of the read at 3 * 8 + 4 = 28.
            const auto index = static_cast<std::size_t>(destY + y) * static_cast<std::size_t>(destination.Width()) +
                               static_cast<std::size_t>(destX + x);
            pixels[index] = Color32{p[0], p[1], p[2], alpha ? p[3] : std::uint8_t(255)};
        }
    }
    return true;
}

}  // namespace engine
