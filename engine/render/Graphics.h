#pragma once
// The renderer's entry for the application loop, and read-back.
//
// The application calls Init once its GL ES 3 context is current (or with
// gl = false for the null back end, which runs cameras, sorting and
// batching but draws nothing), registers RenderFrame as its render-phase
// system, tells SetScreenSize about size changes and calls Shutdown before
// the context goes. Without Init the null back end is in use.
//
// Read-back happens at the end of a frame, after drawing (an end-of-frame
// routine), or right after Camera::Render: rows come bottom row first.

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class PixelFormat { RGB, RGBA };

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;   // camera draws (one per batch of instances)
    int instances = 0;   // objects drawn by the cameras
    int uiDrawCalls = 0;
};

struct PixelReadback {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA;
    std::vector<std::uint8_t> bytes;  // 3 or 4 bytes per pixel, bottom row first
    // The pixels as RGBA (alpha 255 for RGB).
    std::vector<Color32> Pixels32() const;
};

class Graphics {
public:
    // gl: a GL ES 3.0 context is current and stays current on this thread.
    // False (logged) when the context lacks what the renderer needs; the
    // null back end is then in use.
    static bool Init(int screenWidth, int screenHeight, bool gl);
    // Frees every GPU object; the null back end is in use afterwards.
    static void Shutdown();
    static bool IsGl();

    static void SetScreenSize(int width, int height);

    // Draws every enabled camera in order, then the UI draw list over the
    // screen. The application's render-phase system.
    static void RenderFrame();
    static const FrameStats& LastFrameStats();

    // The most samples a render target may have (1 on the null back end).
    static int MaxSamples();

    // The screen, the whole of it.
    static PixelReadback ReadScreen(PixelFormat format = PixelFormat::RGBA);
    // A render target, the whole of it.
    static PixelReadback ReadTarget(RenderTexture& target, PixelFormat format = PixelFormat::RGBA);
    // A rectangle of the active target (RenderTexture::Active) or, with
    // none, of the screen; clipped to it. The null back end reads black.
    static PixelReadback ReadPixels(const IntRect& rect, PixelFormat format = PixelFormat::RGBA);
    // Reads the source rectangle (pixels, truncated to whole pixels) of the
    // active target or the screen into the texture at (destX, destY); the
    // part outside the source or the texture is skipped. The texture's
    // pixels change at once (call Apply as after any pixel write).
    static bool ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY);
};

}  // namespace engine
