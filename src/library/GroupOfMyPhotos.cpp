#include "src/library/GroupOfMyPhotos.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

void GroupOfMyPhotos::SetIndex(int index) {
    m_index = index;
    gameObject().SetActive(index >= 0);
}

void GroupOfMyPhotos::Clear() {
    for (const auto& tile : m_previews) {
        if (PhotoPreview* t = tile.Get()) t->gameObject().SetActive(false);
    }
    m_emptyIndex = 0;
}

bool GroupOfMyPhotos::Loaded() const {
    for (const auto& tile : m_previews) {
        const PhotoPreview* t = tile.Get();
        if (!t || !t->Loaded()) return false;
    }
    return !m_previews.empty();
}

void GroupOfMyPhotos::AddPreview(const PhotoInfo& photo) {
    if (!m_subscribed) Subscribe();
    if (m_emptyIndex < 0 || m_emptyIndex >= static_cast<int>(m_previews.size())) {
        engine::Log::Error("GroupOfMyPhotos: a row holds " + std::to_string(m_previews.size()) + " tiles; the photo " +
                           photo.Id + " has no place");
        return;
    }
    if (PhotoPreview* tile = m_previews[static_cast<std::size_t>(m_emptyIndex)].Get()) {
        tile->Init(photo);
        tile->gameObject().SetActive(true);
    }
    ++m_emptyIndex;
}

void GroupOfMyPhotos::Subscribe() {
    m_subscribed = true;
    engine::Ref<GroupOfMyPhotos> self(this);
    for (const auto& tile : m_previews) {
        if (PhotoPreview* t = tile.Get()) {
            t->OnClick = [self](const PhotoInfo& photo, PhotoPreview& from) {
                if (self) self->OnImageClickHandler(photo, from);
            };
        }
    }
}

void GroupOfMyPhotos::OnImageClickHandler(const PhotoInfo& photo, PhotoPreview& tile) {
    if (OnImageClick) OnImageClick(photo, tile, *this);
}

void GroupOfMyPhotos::CheckPreview(int tile, const PhotoInfo& photo) {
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
    for (const auto& each : m_previews) {
        if (each && each->gameObject().ActiveSelf()) return;
    }
    SetIndex(-1);
}

void GroupOfMyPhotos::LoadIcons() {
    if (!gameObject().ActiveInHierarchy()) return;
    m_loading.Stop();
    m_loading = StartRoutine(LoadIconsRoutine());
}

engine::Routine GroupOfMyPhotos::LoadIconsRoutine() {
    // One tile a frame.
    for (std::size_t i = 0; i < m_previews.size(); ++i) {
        if (i > 0) co_await engine::NextFrame{};
        if (PhotoPreview* tile = m_previews[i].Get(); tile && tile->Inited()) tile->LoadIcon();
    }
}

}  // namespace tesselka

namespace tesselka {

void GroupOfMyPhotos::UnloadIcons() {
    for (const auto& tile : m_previews) {
        if (PhotoPreview* t = tile.Get(); t && t->gameObject().ActiveSelf()) t->UnloadIcon();
    }
}

}  // namespace tesselka
