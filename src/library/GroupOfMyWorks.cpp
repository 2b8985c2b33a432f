/*
 * Binds saved works to the tiles of one row, passes their clicks on and loads their icons.
 * AddPreview fills tiles in order from a running position, while CheckPreview and ClearPreview
 * address one by number and leave that position alone. Both filling paths hook up the clicks on
 * first use.
 */
#include "src/library/GroupOfMyWorks.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

void GroupOfMyWorks::SetIndex(int index) {
    m_index = index;
    gameObject().SetActive(index >= 0);
}

void GroupOfMyWorks::Clear() {
    for (const auto& tile : m_previews) {
        if (MyWorkPreview* t = tile.Get()) t->gameObject().SetActive(false);
    }
    // Only this rewinds the fill position, so clear a used row before filling it again with
    // AddPreview.
    m_emptyIndex = 0;
    SetIndex(-1);
}

bool GroupOfMyWorks::Loaded() const {
    for (const auto& tile : m_previews) {
        const MyWorkPreview* t = tile.Get();
        if (!t || !t->Loaded()) return false;
    }
    // A row without tiles never counts as loaded.
    return !m_previews.empty();
}

void GroupOfMyWorks::AddPreview(const std::string& saveId) {
    if (!m_subscribed) Subscribe();
    // With two tiles, a third call finds the position at 2, logs the work and drops it.
    if (m_emptyIndex < 0 || m_emptyIndex >= static_cast<int>(m_previews.size())) {
        engine::Log::Error("GroupOfMyWorks: a row holds " + std::to_string(m_previews.size()) + " tiles; the work " +
                           saveId + " has no place");
        return;
    }
    if (MyWorkPreview* tile = m_previews[static_cast<std::size_t>(m_emptyIndex)].Get()) {
        tile->Init(saveId);
        tile->gameObject().SetActive(true);
    }
    // Advances even when the tile reference is empty, so later works keep their places.
    ++m_emptyIndex;
}

void GroupOfMyWorks::Subscribe() {
    m_subscribed = true;
    // The handlers hold a Ref and test it, so a click after the row is gone does nothing.
    engine::Ref<GroupOfMyWorks> self(this);
    for (const auto& tile : m_previews) {
        if (MyWorkPreview* t = tile.Get()) {
            t->OnClick = [self](const std::string& saveId, MyWorkPreview& from) {
                if (self) self->OnImageClickHandler(saveId, from);
            };
        }
    }
}

void GroupOfMyWorks::OnImageClickHandler(const std::string& saveId, MyWorkPreview& tile) {
    if (OnImageClick) OnImageClick(saveId, tile, *this);
}

void GroupOfMyWorks::CheckPreview(int tile, const std::string& saveId) {
    if (tile < 0 || tile >= static_cast<int>(m_previews.size())) return;
    MyWorkPreview* preview = m_previews[static_cast<std::size_t>(tile)].Get();
    if (!preview || (preview->IsInited() && preview->SaveId() == saveId)) return;
    if (!m_subscribed) Subscribe();
    preview->Init(saveId);
    preview->gameObject().SetActive(true);
}

void GroupOfMyWorks::ClearPreview(int tile) {
    if (tile < 0 || tile >= static_cast<int>(m_previews.size())) return;
    if (MyWorkPreview* preview = m_previews[static_cast<std::size_t>(tile)].Get()) preview->gameObject().SetActive(false);
    for (const auto& each : m_previews) {
        if (each && each->gameObject().ActiveSelf()) return;
    }
    SetIndex(-1);
}

void GroupOfMyWorks::LoadIcons() {
    if (!gameObject().ActiveInHierarchy()) return;
    // Ends the previous pass first, so two never run over the same tiles.
    m_loading.Stop();
    m_loading = StartRoutine(LoadIconsRoutine());
}

engine::Routine GroupOfMyWorks::LoadIconsRoutine() {
    // One tile a frame.
    for (std::size_t i = 0; i < m_previews.size(); ++i) {
        // The first tile loads without waiting; each later one waits a frame, spreading the work.
        if (i > 0) co_await engine::NextFrame{};
        if (MyWorkPreview* tile = m_previews[i].Get(); tile && tile->IsInited()) tile->LoadIcon();
    }
}

}  // namespace tesselka
