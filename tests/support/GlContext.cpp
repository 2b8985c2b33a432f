/*
 * Makes a single SDL attempt per process at a hidden window with a GL context and keeps the
 * outcome in function-local statics. Later calls skip the setup and hand back the stored result,
 * so a failed first attempt is not retried.
 */
#include "tests/support/GlContext.h"

#include <SDL.h>

#include <cstdlib>

namespace testsupport {

bool OpenOffscreenGlContext(int width, int height, std::string* error) {
    static bool tried = false;
    static bool ok = false;
    static std::string reason;
    if (!tried) {
        tried = true;
        // The 0 leaves a driver already chosen in the environment alone; SDL_Init reads the
        // variable, so it is set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            reason = std::string("SDL_Init: ") + SDL_GetError();
        } else {
            // Attributes count only for windows and contexts created after them.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_Window* window =
                SDL_CreateWindow("gl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!window) {
                reason = std::string("SDL_CreateWindow: ") + SDL_GetError();
            } else if (!SDL_GL_CreateContext(window)) {
                reason = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            } else {
                ok = true;
            }
        }
    }
    if (error) *error = reason;
    return ok;
}

}  // namespace testsupport
