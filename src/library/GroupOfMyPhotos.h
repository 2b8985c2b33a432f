#pragma once
// A recycled row of two photo tiles (photos). Clearing the row hides its
// tiles and leaves it bound; hidden tiles drop their pictures.

#include "src/core/catalog/PhotoInfo.h"
#include "src/library/PhotoPreview.h"
#include "src/library/TileRow.h"

namespace tesselka {

class GroupOfMyPhotos : public TileRow<GroupOfMyPhotos, PhotoPreview, PhotoInfo> {
public:
    void AddPreview(const PhotoInfo& photo);
    // Refills the tile when it shows another photo.
    void CheckPreview(int tile, const PhotoInfo& photo);
    // Hides the tile; the row goes when no tile is left.
    void ClearPreview(int tile);
};

}  // namespace tesselka
