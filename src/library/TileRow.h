#pragma once
// What the recycled rows of two tiles have in common, the catalog picture
// rows (GroupOfPreviews) and the photo rows (GroupOfMyPhotos): the row's
// index, its tiles in order, a tile's click passed on with the row, and
// loading the tiles' pictures one a frame. Each row fills its tiles in its
// own way.

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/library/RowPass.h"

namespace tesselka {

// Row: the row class itself; Tile: its tile component, with OnClick (item,
// tile), Loaded, Inited, LoadIcon and UnloadIcon; Item: what a tile shows.
template <class Row, class Tile, class Item>
class TileRow : public engine::Component, public RecycledRow {
public:
    std::function<void(const Item& item, Tile& tile, Row& row)> OnImageClick;

    // Set in the template: the row's tiles in order.
    std::vector<engine::Ref<Tile>> m_previews;

    int Index() const override { return m_index; }
    void SetIndex(int index) override {
        m_index = index;
        gameObject().SetActive(index >= 0);
    }
    void Clear() override {
        for (const auto& tile : m_previews) {
            if (Tile* t = tile.Get()) t->gameObject().SetActive(false);
        }
        m_emptyIndex = 0;
    }

    bool Loaded() const {
        for (const auto& tile : m_previews) {
            const Tile* t = tile.Get();
            if (!t || !t->Loaded()) return false;
        }
        return !m_previews.empty();
    }

    void Subscribe() {
        m_subscribed = true;
        engine::Ref<Row> self(static_cast<Row*>(this));
        for (const auto& tile : m_previews) {
            if (Tile* t = tile.Get()) {
                t->OnClick = [self](const Item& item, Tile& from) {
                    if (self) self->OnImageClickHandler(item, from);
                };
            }
        }
    }

    void OnImageClickHandler(const Item& item, Tile& tile) {
        if (OnImageClick) OnImageClick(item, tile, static_cast<Row&>(*this));
    }

    void LoadIcons() {
        if (!gameObject().ActiveInHierarchy()) return;
        m_loading.Stop();
        m_loading = StartRoutine(LoadIconsRoutine());
    }

    void UnloadIcons() {
        for (const auto& tile : m_previews) {
            if (Tile* t = tile.Get(); t && t->gameObject().ActiveSelf()) t->UnloadIcon();
        }
    }

protected:
    // The tile the next added item goes to, counted as taken; nothing when
    // the row is full (logged with `item`, what was to be added).
    Tile* TakeTile(const char* rowName, const std::string& item) {
        if (!m_subscribed) Subscribe();
        if (m_emptyIndex < 0 || m_emptyIndex >= static_cast<int>(m_previews.size())) {
            engine::Log::Error(std::string(rowName) + ": a row holds " + std::to_string(m_previews.size()) + " tiles; " +
                               item + " has no place");
            return nullptr;
        }
        return m_previews[static_cast<std::size_t>(m_emptyIndex++)].Get();
    }

    bool m_subscribed = false;

private:
    engine::Routine LoadIconsRoutine() {
        // One tile a frame; a tile that goes meanwhile is skipped.
        for (std::size_t i = 0; i < m_previews.size(); ++i) {
            if (i > 0) co_await engine::NextFrame{};
            if (Tile* tile = m_previews[i].Get(); tile && tile->Inited()) tile->LoadIcon();
        }
    }

    int m_index = -1;
    int m_emptyIndex = 0;
    engine::RoutineHandle m_loading;
};

}  // namespace tesselka
