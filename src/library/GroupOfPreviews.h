#pragma once
// A recycled row of two catalog picture tiles (library strips and category
// pages). A tile refilled with the picture it already shows keeps its
// loaded icon.

#include "src/core/catalog/ImageInfo.h"
#include "src/library/ImagePreview.h"
#include "src/library/TileRow.h"

namespace tesselka {

class GroupOfPreviews : public TileRow<GroupOfPreviews, ImagePreview, ImageInfo> {
public:
    void AddPreview(const ImageInfo& picture);
};

}  // namespace tesselka
