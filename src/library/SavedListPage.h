#pragma once
// What the my works page and the photos page share: one vertical list of
// ten recycled rows of two tiles, bound by the saved variant of the row
// pass, the list's geometry, the scroll mapping and the refresh when the
// page is shown again.
//
// The row a scroll position stands for is taken from the content's real
// offset (the normalized position times the length the content can move).
// A page shown again refreshes the rows around where its list stands, not
// those at its top: the list keeps its scroll position, and rows moved to
// the top would leave the view blank until the next scroll.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Object.h"
#include "src/library/RowPass.h"
#include "src/ui/BaseWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace tesselka {

class BigPreview;

class SavedListPage : public BaseWindow {
public:
    static constexpr float kDelta = rows::kSavedDelta;

    // Set in the scene.
    engine::Ref<engine::ui::ScrollRect> m_scrollRect;
    engine::Ref<engine::ui::RectTransform> m_groupOfPreviewsParent;
    engine::Ref<BigPreview> m_bigPreview;

    void Awake() override;

    void OnSelectIndexHandler(int index, bool force);
    void OnScrollRectScrolled(glm::vec2 normalizedPosition);
    // The row index at the top of the list's view now, within the list's
    // rows; 0 for a list without rows.
    int ScrollRowIndex() const;

    int PairsCount() const { return m_pairsCount; }
    float PreviewSize() const { return m_previewSize; }
    int CurrentGroupIndex() const { return m_currentGroupIndex; }
    bool Locked() const { return m_lock; }
    void SetLock(bool lock) { m_lock = lock; }
    bool NeedsReinit() const { return m_needReinit; }

protected:
    virtual int ItemCount() const = 0;
    virtual std::vector<RecycledRow*> RowList() const = 0;
    // Adds the row's items and starts loading their icons.
    virtual void FillRow(RecycledRow& row, int k) = 0;
    // A forced pass over a row already bound to k.
    virtual void RecheckRow(RecycledRow& row, int k) = 0;
    virtual bool HasRows() const = 0;
    // Makes the ten rows under the list's content, sized rowSize.
    virtual void MakeRows(glm::vec2 rowSize) = 0;

    // The geometry of a fill: tile side, content size, the rows made once,
    // the pass for row 0 and the list at its top.
    void Layout();
    void PlaceRow(RecycledRow& row, int k) const;
    // The place (0 to 9) of a row among the page's rows; -1 when not one.
    int PlaceOf(const RecycledRow& row) const;
    void CloseBigPreview();
    // Sets up a made row: parent, position, scale, size, hidden, unbound.
    void SetUpRow(engine::Component& row, glm::vec2 rowSize) const;

    int m_currentGroupIndex = -1;
    bool m_inited = false;
    bool m_lock = false;
    bool m_needReinit = false;
    float m_delta = -1.0f;
    float m_previewSize = -1.0f;
    int m_pairsCount = -1;

private:
    float ViewportLength() const;
    float ContentLength() const;
};

}  // namespace tesselka
