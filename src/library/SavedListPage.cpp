/*
 * Keeps a vertical list of saved items bound to a small set of recycled rows. Layout works out the
 * sizes from the page's width, has the rows made if there are none and binds those around row 0.
 * From then on a scroll event becomes a row index in ScrollRowIndex and goes to
 * OnSelectIndexHandler, whose row pass calls back into the page to fill, place or recheck rows.
 * The index mapping and the placing both use m_previewSize and m_delta, so Layout has to run
 * first.
 */
#include "src/library/SavedListPage.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/library/BigPreview.h"

namespace tesselka {

void SavedListPage::Awake() {
    if (engine::ui::ScrollRect* scroll = m_scrollRect.Get()) {
        // The listener tests the Ref first, so a scroll event that comes after the page is gone
        // does nothing.
        engine::Ref<SavedListPage> self(this);
        scroll->OnValueChanged().AddListener([self](glm::vec2 position) {
            if (self) self->OnScrollRectScrolled(position);
        });
    }
}

void SavedListPage::OnSelectIndexHandler(int index, bool force) {
    const std::vector<RecycledRow*> rows = RowList();
    RowPassHooks hooks;
    hooks.fill = [this](RecycledRow& row, int k) { FillRow(row, k); };
    hooks.place = [this](RecycledRow& row, int k) { PlaceRow(row, k); };
    hooks.recheck = [this](RecycledRow& row, int k) { RecheckRow(row, k); };
    // The pass works on a copy of the page's fields, so the index it ends on has to be written
    // back below, or the next pass would start from an old one.
    RowPassState state{m_pairsCount, m_currentGroupIndex, m_lock};
    RunRowPass(RowPassVariant::Saved, rows, index, force, state, hooks);
    m_currentGroupIndex = state.currentGroupIndex;
}

float SavedListPage::ViewportLength() const {
    const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
    if (!scroll) return 0.0f;
    const engine::ui::RectTransform* view = scroll->Viewport();
    if (!view) view = engine::ui::RectTransform::Of(scroll->gameObject());
    return view ? view->GetRect().height : 0.0f;
}

float SavedListPage::ContentLength() const {
    const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
    const engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    return content ? content->GetRect().height : 0.0f;
}

int SavedListPage::ScrollRowIndex() const {
    const engine::ui::ScrollRect* scroll = m_scrollRect.Get();
    if (!scroll || m_pairsCount <= 0 || m_previewSize < 0.0f) return 0;
    const float offset =
        rows::OffsetOfNormalized(1.0f - scroll->VerticalNormalizedPosition(), ContentLength(), ViewportLength());
    // With tiles of 510 and a gap of 20, offset 320 gives (320 - 20) / 530 = 0.57, so row 1. The
    // clamp keeps overscroll on real rows and relies on the m_pairsCount check above, since its
    // upper bound must not fall below 0.
    return std::clamp(rows::IndexAtOffset(offset, m_previewSize, m_delta), 0, m_pairsCount - 1);
}

void SavedListPage::OnScrollRectScrolled(glm::vec2) {
    if (m_lock || !HasRows()) return;
    OnSelectIndexHandler(ScrollRowIndex(), false);
}

void SavedListPage::SetUpRow(engine::Component& row, glm::vec2 rowSize) const {
    if (engine::ui::RectTransform* parent = m_groupOfPreviewsParent.Get()) {
        row.transform().SetParent(&parent->transform(), false);
    }
    row.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    row.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row.gameObject())) rect->SetSizeDelta(rowSize);
    row.gameObject().SetActive(false);
}

void SavedListPage::Layout() {
    m_pairsCount = rows::PairsCount(ItemCount());
    m_delta = kDelta;
    const engine::ui::RectTransform* own = rectTransform();
    const float width = own ? own->GetRect().width : 0.0f;
    m_previewSize = rows::PreviewSize(width, m_delta);
    if (engine::ui::RectTransform* content = m_groupOfPreviewsParent.Get()) {
        // A page 1080 wide gives tiles of (1080 - 60) / 2 = 510 and content 1040 wide; 7 items
        // make 4 rows and a length of 20 + 4 * 530 = 2140.
        content->SetSizeDelta({width - 2.0f * m_delta, rows::ContentLength(m_pairsCount, m_previewSize, m_delta)});
    }
    if (!HasRows()) MakeRows({width - 2.0f * m_delta, m_previewSize});
    // A forced pass still stops at the index of the last one.
    m_currentGroupIndex = -1;
    OnSelectIndexHandler(0, true);
    if (engine::ui::ScrollRect* scroll = m_scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void SavedListPage::PlaceRow(RecycledRow& row, int k) const {
    auto* component = dynamic_cast<engine::Component*>(&row);
    engine::ui::RectTransform* rect = component ? engine::ui::RectTransform::Of(component->gameObject()) : nullptr;
    // Negative because the content runs down from its top: with tiles of 510, row 2 lies at -(20 +
    // 2 * 530) = -1080.
    if (rect) rect->SetAnchoredPosition({0.0f, -rows::RowOffset(k, m_previewSize, m_delta)});
}

int SavedListPage::PlaceOf(const RecycledRow& row) const {
    const std::vector<RecycledRow*> rows = RowList();
    for (std::size_t place = 0; place < rows.size(); ++place) {
        if (rows[place] == &row) return static_cast<int>(place);
    }
    return -1;
}

void SavedListPage::CloseBigPreview() {
    if (BigPreview* preview = m_bigPreview.Get()) preview->Close();
}

}  // namespace tesselka
