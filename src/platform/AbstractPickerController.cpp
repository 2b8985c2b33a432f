/*
 * Forwards picker results to subscribers, and supplies a picker for platforms without one that
 * only logs a warning. The OnGet methods are the raising side: an implementation calls them with
 * its result, and each passes it on when somebody listens.
 */
#include "src/platform/AbstractPickerController.h"

#include "src/core/base/DebugLogger.h"

namespace tesselka {
namespace {
constexpr const char* kNotSupported = "Current platform not supported";
}

void AbstractPickerController::OnGetImagePathComplete(const std::string& path) {
    if (GetImagePathComplete.HasListeners()) GetImagePathComplete.Invoke(path);
}

void AbstractPickerController::OnGetImageListPathComplete(const std::vector<std::string>& paths) {
    if (GetImageListPathComplete.HasListeners()) GetImageListPathComplete.Invoke(paths);
}

void AbstractPickerController::OnGetImagePathError(const std::string& error) {
    if (GetImagePathError.HasListeners()) GetImagePathError.Invoke(error);
}

void AbstractPickerController::OnGetImageListPathError() {
    if (GetImageListPathError.HasListeners()) GetImageListPathError.Invoke();
}

void PickerUnsupported::GetAllGalleryImagePaths() { DebugLogger::LogWarning(kNotSupported); }

// The handler is dropped without being called, so callers get no answer, not even false.
void PickerUnsupported::Init(std::function<void(bool)>) { DebugLogger::LogWarning(kNotSupported); }

void PickerUnsupported::OpenGallery() { DebugLogger::LogWarning(kNotSupported); }

}  // namespace tesselka
