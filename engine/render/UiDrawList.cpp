/*
 * Keeps the process-wide UI draw list and camera canvas source in function-local statics, so each
 * is constructed on first use.
 */
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

CameraUiSource& Source() {
    static CameraUiSource source;
    return source;
}

}  // namespace

UiDrawList& CurrentUiDrawList() {
    static UiDrawList list;
    return list;
}

void SetCameraUiSource(CameraUiSource source) { Source() = std::move(source); }

const CameraUiSource& GetCameraUiSource() { return Source(); }

}  // namespace engine
