/*
 * Chooses how a work's picture is fetched: by its Url when that is present and not empty,
 * otherwise by its Id.
 */
#include "src/library/WorkPicture.h"

#include "engine/log/Log.h"

namespace tesselka {

void RequestWorkPicture(const ISavedWorkData& work, PictureHandler handler) {
    const std::shared_ptr<ImageInfo>& picture = work.GetImageInfo();
    if (!picture) {
        engine::Log::Error("The work " + work.Id() + " names no picture");
        // Answered before returning; an empty handler is tolerated here.
        if (handler) handler(false, nullptr);
        return;
    }
    LibraryServices& services = LibraryServices::Current();
    if (picture->Url && !picture->Url->empty()) {
        services.GetImageAsset(*picture, std::move(handler));
    } else {
        services.GetPhotoAsset(picture->Id.value_or(""), std::move(handler));
    }
}

}  // namespace tesselka
