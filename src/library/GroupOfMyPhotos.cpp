/*
 * Fills, refills and hides the photo tiles of one row, either in turn through TakeTile or by tile
 * position.
 */
#include "src/library/GroupOfMyPhotos.h"

namespace tesselka {

void GroupOfMyPhotos::AddPreview(const PhotoInfo& photo) {
    if (PhotoPreview* tile = TakeTile("GroupOfMyPhotos", "the photo " + photo.Id)) {
        tile->Init(photo);
        tile->gameObject().SetActive(true);
    }
}

void GroupOfMyPhotos::CheckPreview(int tile, const PhotoInfo& photo) {
    // A position outside the row is ignored, so callers may pass one without a tile.
    if (tile < 0 || tile >= static_cast<int>(m_previews.size())) return;
    PhotoPreview* preview = m_previews[static_cast<std::size_t>(tile)].Get();
    if (!preview || preview->PhotoId() == photo.Id) return;
    if (!m_subscribed) Subscribe();
    preview->Init(photo);
    preview->gameObject().SetActive(true);
}

void GroupOfMyPhotos::ClearPreview(int tile) {
    if (tile < 0 || tile >= static_cast<int>(m_previews.size())) return;
    if (PhotoPreview* preview = m_previews[static_cast<std::size_t>(tile)].Get()) preview->gameObject().SetActive(false);
    // One tile still active keeps the row's index: clearing tile 0 while tile 1 shows returns
    // here.
    for (const auto& each : m_previews) {
        if (each && each->gameObject().ActiveSelf()) return;
    }
    SetIndex(-1);
}

}  // namespace tesselka
