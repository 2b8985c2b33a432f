/*
 * Brings up the shared offscreen context at the largest allowed size, then starts and shuts down
 * the graphics back end around each test at that test's own screen size.
 */
#include "tests/engine/render/GlTestContext.h"

#include <string>

#include "tests/support/GlContext.h"

namespace testsupport {

bool OpenGlTestContext(std::string* error) { return OpenOffscreenGlContext(kGlTestMaxSize, kGlTestMaxSize, error); }

void GlTest::SetUp() {
    std::string error;
    ASSERT_TRUE(OpenGlTestContext(&error)) << "no GL ES 3 context: " << error;
    // A larger screen would not fit the surface opened above.
    ASSERT_LE(m_width, kGlTestMaxSize);
    ASSERT_LE(m_height, kGlTestMaxSize);
    ASSERT_TRUE(engine::Graphics::Init(m_width, m_height, true));
}

void GlTest::TearDown() { engine::Graphics::Shutdown(); }

}  // namespace testsupport
