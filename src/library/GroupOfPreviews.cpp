#include "src/library/GroupOfPreviews.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

void GroupOfPreviews::SetIndex(int index) {
    m_index = index;
    gameObject().SetActive(index >= 0);
}

void GroupOfPreviews::Clear() {
    for (const auto& tile : m_previews) {
        if (ImagePreview* t = tile.Get()) t->gameObject().SetActive(false);
    }
    m_emptyIndex = 0;
}

bool GroupOfPreviews::Loaded() const {
    for (const auto& tile : m_previews) {
        const ImagePreview* t = tile.Get();
        if (!t || !t->Loaded()) return false;
    }
    return !m_previews.empty();
}

void GroupOfPreviews::AddPreview(const ImageInfo& picture) {
    if (!m_subscribed) Subscribe();
    if (m_emptyIndex < 0 || m_emptyIndex >= static_cast<int>(m_previews.size())) {
        engine::Log::Error("GroupOfPreviews: a row holds " + std::to_string(m_previews.size()) + " tiles; " +
                           picture.ToString() + " has no place");
        return;
    }
    if (ImagePreview* tile = m_previews[static_cast<std::size_t>(m_emptyIndex)].Get()) {
        if (!tile->CheckTheSame(picture)) tile->Init(picture);
        tile->gameObject().SetActive(true);
    }
    ++m_emptyIndex;
}

void GroupOfPreviews::Subscribe() {
    m_subscribed = true;
    engine::Ref<GroupOfPreviews> self(this);
    for (const auto& tile : m_previews) {
        if (ImagePreview* t = tile.Get()) {
            t->OnClick = [self](const ImageInfo& picture, ImagePreview& from) {
                if (self) self->OnImageClickHandler(picture, from);
            };
        }
    }
}

void GroupOfPreviews::OnImageClickHandler(const ImageInfo& picture, ImagePreview& tile) {
    if (OnImageClick) OnImageClick(picture, tile, *this);
}

void GroupOfPreviews::LoadIcons() {
    if (!gameObject().ActiveInHierarchy()) return;
    m_loading.Stop();
    m_loading = StartRoutine(LoadIconsRoutine());
}

engine::Routine GroupOfPreviews::LoadIconsRoutine() {
    // One tile a frame; a tile that goes meanwhile is skipped.
    for (std::size_t i = 0; i < m_previews.size(); ++i) {
        if (i > 0) co_await engine::NextFrame{};
        if (ImagePreview* tile = m_previews[i].Get(); tile && tile->Inited()) tile->LoadIcon();
    }
}

void GroupOfPreviews::UnloadIcons() {
    for (const auto& tile : m_previews) {
        if (ImagePreview* t = tile.Get(); t && t->gameObject().ActiveSelf()) t->UnloadIcon();
    }
}

}  // namespace tesselka
