/*
 * Puts a picture into the tile TakeTile returns, calling Init only when CheckTheSame reports a
 * different one.
 */
#include "src/library/GroupOfPreviews.h"

namespace tesselka {

void GroupOfPreviews::AddPreview(const ImageInfo& picture) {
    if (ImagePreview* tile = TakeTile("GroupOfPreviews", picture.ToString())) {
        if (!tile->CheckTheSame(picture)) tile->Init(picture);
        tile->gameObject().SetActive(true);
    }
}

}  // namespace tesselka
