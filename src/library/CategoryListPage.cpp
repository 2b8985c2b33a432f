#include "src/library/CategoryListPage.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/content/DataManager.h"
#include "src/core/services/MainMenuState.h"

namespace tesselka {
namespace {

const std::vector<engine::Ref<GroupOfPreviews>> kNoRows;
const std::vector<ImageInfo> kNoPictures;

}  // namespace

void CategoryListPage::Awake() {
    if (DataManager* data = DataManager::Instance()) {
        m_dataManager = data;
        engine::Ref<CategoryListPage> self(this);
        m_internetToken = data->OnInternetAppeared.AddListener([self] {
            if (self) self->OnInternetAppearedHandler();
        });
    }
}

void CategoryListPage::OnDestroy() {
    if (DataManager* data = m_dataManager.Get()) data->OnInternetAppeared.RemoveListener(m_internetToken);
    m_internetToken = 0;
}

bool CategoryListPage::Inited() const {
    if (m_imageGroups.empty() || m_imageGroups.front().empty()) return false;
    const GroupOfPreviews* first = m_imageGroups.front().front().Get();
    return first && first->Loaded();
}

const std::vector<engine::Ref<GroupOfPreviews>>& CategoryListPage::Rows(int strip) const {
    return ValidStrip(strip) ? m_imageGroups[static_cast<std::size_t>(strip)] : kNoRows;
}

const std::vector<ImageInfo>& CategoryListPage::Pictures(int strip) const {
    return ValidStrip(strip) ? m_images[static_cast<std::size_t>(strip)] : kNoPictures;
}

void CategoryListPage::MakeStripArrays(std::size_t count) {
    // The rows of an earlier build go with it, also those of a category
    // that has no pictures now.
    for (auto& strip : m_imageGroups) {
        for (auto& row : strip) {
            if (row) engine::Destroy(&row->gameObject());
        }
    }
    m_images.assign(count, {});
    m_imageGroups.assign(count, {});
    m_pairsCount.assign(count, -1);
    m_previewSize.assign(count, -1.0f);
    m_currentGroupIndex.assign(count, -1);
    m_pendingShow.assign(count, std::nullopt);
}

void CategoryListPage::MakeRows(int strip, engine::GameObject* parent, const RowTemplate& rowTemplate,
                                glm::vec2 rowSize, engine::ui::ScrollRect* scroll) {
    if (!ValidStrip(strip) || !parent || !rowTemplate) return;
    auto& rows = m_imageGroups[static_cast<std::size_t>(strip)];
    for (auto& row : rows) {
        if (row) engine::Destroy(&row->gameObject());
    }
    rows.clear();
    engine::Ref<CategoryListPage> self(this);
    engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
    for (int i = 0; i < rows::kRowsPerList; ++i) {
        GroupOfPreviews* row = rowTemplate(parent);
        if (!row) continue;
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row->gameObject());
        row->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        row->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (rect) rect->SetSizeDelta(rowSize);
        row->gameObject().SetActive(true);
        row->OnImageClick = [self, strip, scrollRef](const ImageInfo& picture, ImagePreview& tile, GroupOfPreviews& from) {
            if (self && self->onImageClick) self->onImageClick(picture, tile, from, strip, scrollRef.Get());
        };
        row->SetIndex(-1);
        rows.emplace_back(row);
    }
}

int CategoryListPage::StartingRow(const std::vector<ImageInfo>& pictures) {
    if (!MainMenuState::ImageId) return 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].Id == MainMenuState::ImageId) return static_cast<int>(i / 2);
    }
    return 0;
}

float CategoryListPage::ViewportLength(const engine::ui::ScrollRect& scroll) const {
    const engine::ui::RectTransform* view = scroll.Viewport();
    if (!view) view = engine::ui::RectTransform::Of(scroll.gameObject());
    if (!view) return 0.0f;
    const engine::Rect rect = view->GetRect();
    return VerticalList() ? rect.height : rect.width;
}

float CategoryListPage::ContentLength(const engine::ui::ScrollRect& scroll) const {
    const engine::ui::RectTransform* content = scroll.Content();
    if (!content) return 0.0f;
    const engine::Rect rect = content->GetRect();
    return VerticalList() ? rect.height : rect.width;
}

void CategoryListPage::PlaceRow(GroupOfPreviews& row, int strip, int k) const {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row.gameObject());
    if (!rect) return;
    const float along = rows::RowOffset(k, m_previewSize[static_cast<std::size_t>(strip)], m_delta);
    rect->SetAnchoredPosition(VerticalList() ? glm::vec2(0.0f, -along) : glm::vec2(along, 0.0f));
}

void CategoryListPage::OnSelectIndexHandler(int index, int strip, engine::ui::ScrollRect*, bool force) {
    if (!ValidStrip(strip)) return;
    const auto s = static_cast<std::size_t>(strip);
    try {
        std::vector<RecycledRow*> rows;
        rows.reserve(m_imageGroups[s].size());
        for (const auto& row : m_imageGroups[s]) {
            if (GroupOfPreviews* r = row.Get()) rows.push_back(r);
        }
        const std::vector<ImageInfo>& pictures = m_images[s];
        RowPassHooks hooks;
        hooks.fill = [&pictures](RecycledRow& row, int k) {
            auto& group = static_cast<GroupOfPreviews&>(row);
            const auto first = static_cast<std::size_t>(2 * k);
            if (first < pictures.size()) group.AddPreview(pictures[first]);
            if (first + 1 < pictures.size()) group.AddPreview(pictures[first + 1]);
            group.LoadIcons();
        };
        hooks.place = [this, strip](RecycledRow& row, int k) { PlaceRow(static_cast<GroupOfPreviews&>(row), strip, k); };
        RowPassState state{m_pairsCount[s], m_currentGroupIndex[s], m_lock};
        RunRowPass(RowPassVariant::Catalog, rows, index, force, state, hooks);
        m_currentGroupIndex[s] = state.currentGroupIndex;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Library: the row pass failed: ") + e.what());
    }
}

void CategoryListPage::OnScrollRectScrolled(glm::vec2 normalizedPosition, int strip, engine::ui::ScrollRect* scroll) {
    if (m_lock || !ValidStrip(strip) || !scroll) return;
    const auto& rows = m_imageGroups[static_cast<std::size_t>(strip)];
    if (rows.empty() || !rows.front()) return;
    curCatIndex = strip;
    curScrollRect = scroll;
    // Vertical positions run from 1 at the top.
    const float normalized = VerticalList() ? 1.0f - normalizedPosition.y : normalizedPosition.x;
    const float offset = rows::OffsetOfNormalized(normalized, ContentLength(*scroll), ViewportLength(*scroll));
    const engine::ui::RectTransform* first = engine::ui::RectTransform::Of(rows.front()->gameObject());
    const engine::Rect rowRect = first ? first->GetRect() : engine::Rect{};
    const float rowLength = VerticalList() ? rowRect.height : rowRect.width;
    OnSelectIndexHandler(rows::IndexAtOffset(offset, rowLength, m_delta), strip, scroll, false);
}

int CategoryListPage::ScrollRowIndex(int strip) const {
    engine::ui::ScrollRect* scroll = StripScroll(strip);
    if (!scroll || !ValidStrip(strip) || m_previewSize[static_cast<std::size_t>(strip)] < 0.0f) return -1;
    const float normalized = VerticalList() ? 1.0f - scroll->VerticalNormalizedPosition()
                                            : scroll->HorizontalNormalizedPosition();
    const float offset = rows::OffsetOfNormalized(normalized, ContentLength(*scroll), ViewportLength(*scroll));
    return rows::IndexAtOffset(offset, m_previewSize[static_cast<std::size_t>(strip)], m_delta);
}

void CategoryListPage::ShowGroupIndex(int index, int strip, engine::ui::ScrollRect*, bool force) {
    if (!ValidStrip(strip)) return;
    if (IsActiveAndEnabled()) {
        StartRoutine(ShowGroupIndexRoutine(index, strip, force));
        return;
    }
    m_needShowGroupIndex = true;
    m_pendingShow[static_cast<std::size_t>(strip)] = std::make_pair(index, force);
}

engine::Routine CategoryListPage::ShowGroupIndexRoutine(int index, int strip, bool force) {
    co_await engine::NextFrame{};
    if (!ValidStrip(strip)) co_return;
    engine::ui::ScrollRect* scroll = StripScroll(strip);
    if (scroll && scroll->Content()) {
        engine::ui::RectTransform* content = scroll->Content();
        scroll->StopMovement();
        const float offset = rows::ShowOffset(index, m_previewSize[static_cast<std::size_t>(strip)], m_delta);
        const glm::vec2 at = content->AnchoredPosition();
        content->SetAnchoredPosition(VerticalList() ? glm::vec2(at.x, offset) : glm::vec2(-offset, at.y));
    }
    OnSelectIndexHandler(index, strip, scroll, force);
}

void CategoryListPage::Update() {
    if (!m_needShowGroupIndex) return;
    m_needShowGroupIndex = false;
    for (std::size_t s = 0; s < m_pendingShow.size(); ++s) {
        if (!m_pendingShow[s]) continue;
        const int strip = static_cast<int>(s);
        // The strip may have been scrolled since the request: its rows
        // follow where it stands now.
        const int now = ScrollRowIndex(strip);
        const auto [index, force] = *m_pendingShow[s];
        m_pendingShow[s].reset();
        ShowGroupIndex(m_currentGroupIndex[s] >= 0 && now >= 0 ? now : index, strip, StripScroll(strip), force);
    }
}

void CategoryListPage::OnInternetAppearedHandler() {
    if (curCatIndex < 0 || !ValidStrip(curCatIndex)) return;
    OnSelectIndexHandler(ScrollRowIndex(curCatIndex), curCatIndex, curScrollRect.Get(), true);
}

void CategoryListPage::ActivateWindowElement(engine::Component* element) {
    if (auto* row = dynamic_cast<GroupOfPreviews*>(element)) row->LoadIcons();
}

void CategoryListPage::DesactivateWindowElement(engine::Component* element) {
    if (auto* row = dynamic_cast<GroupOfPreviews*>(element)) row->UnloadIcons();
}

}  // namespace tesselka
