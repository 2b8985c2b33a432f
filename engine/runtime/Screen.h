#pragma once
// The screen the application draws on: its size in pixels and density.
// The application loop sets it when the window opens or changes size;
// tests set it directly.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown.
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
