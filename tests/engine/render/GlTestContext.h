#pragma once
// For GL tests: an offscreen SDL window with an OpenGL ES 3.0 context,
// opened once per process and kept until it ends (closing it would unload
// Mesa's drivers, which LeakSanitizer then reports as leaks).

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

// The largest screen a GL test may use.
inline constexpr int kGlTestMaxSize = 256;

// Opens the context on first use; false (with the reason in `error`) when
// no GL ES 3 context can be had.
bool OpenGlTestContext(std::string* error);

// A runtime test with the GL back end on a screen of the given size.
class GlTest : public RuntimeTest {
protected:
    explicit GlTest(int width = 64, int height = 64) : m_width(width), m_height(height) {}
    void SetUp() override;
    void TearDown() override;
    int ScreenWidth() const { return m_width; }
    int ScreenHeight() const { return m_height; }

private:
    int m_width;
    int m_height;
};

}  // namespace testsupport
