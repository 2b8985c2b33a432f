#pragma once
// The picture a finished work is drawn on, asked for the way every screen
// that finishes a work asks: a catalog picture by its asset path, a photo
// picture (no asset path) by its identifier in the download folder.

#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"

namespace tesselka {

// Answers once (perhaps before it returns); (false, none) for a work
// without a picture.
void RequestWorkPicture(const ISavedWorkData& work, PictureHandler handler);

}  // namespace tesselka
