#include "src/huegarden/catalog/PuzzleItem.h"

#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {

PuzzleItem::PuzzleItem(std::string albumName_, std::string albumFolderName_, std::string puzzleName_,
                       std::string puzzleFolderName_, std::string completionDiagramName_,
                       const std::optional<std::string>& eventDate, engine::GameObject* puzzleParent_)
    : albumName(std::move(albumName_)),
      albumFolderName(std::move(albumFolderName_)),
      puzzleName(std::move(puzzleName_)),
      puzzleFolderName(std::move(puzzleFolderName_)),
      completionDiagramName(std::move(completionDiagramName_)),
      puzzleParent(puzzleParent_) {
    if (!eventDate || eventDate->empty()) return;
    // A malformed range makes an ordinary puzzle, silently. Unlike a
    // picture's range, the end moment itself still belongs to it.
    auto range = ParseEventRange(*eventDate);
    if (!range) return;
    eventStartDate = range->first;
    eventEndDate = range->second;
    const engine::DateTime now = dates::Now();
    IsActivityPuzzle = now >= eventStartDate && now <= eventEndDate;
}

void PuzzleItem::PuzzleItemShow() {
    if (isPuzzleItemShow || puzzleItemCard || !isImagesJsonLoaded) return;
    GlobalControl* control = GlobalControl::Instance();
    PoolManager* pools = control ? PoolManager::Of(*control) : nullptr;
    if (!pools || !puzzleParent) return;
    engine::GameObject* card = pools->Spawn(kTemplatePath, puzzleParent.Get());
    if (!card) return;
    isPuzzleItemShow = true;
    puzzleItemCard = card;
    if (auto* rect = engine::ui::RectTransform::Of(*card)) {
        rect->SetSizeDelta({puzzleSize, puzzleSize});
        rect->SetAnchors(puzzleAnchors, puzzleAnchors);
        rect->SetAnchoredPosition(PuzzleAnchoredPosition);
    }
}

void PuzzleItem::ActivityPuzzleItemShow(engine::GameObject* card) {
    if (isPuzzleItemShow || !card || !isImagesJsonLoaded) return;
    isPuzzleItemShow = true;
    puzzleItemCard = card;
}

void PuzzleItem::ReleaseCard(bool giveBack) {
    if (!isPuzzleItemShow || !puzzleItemCard) return;
    for (const auto& [name, tile] : Dict_PuzzleTextureItem) tile->PuzzleTextureItemHide();
    cardRoutine.Stop();
    puzzleItemCard->SendMessage(PrefabsObject::kItemRecycling);
    if (giveBack) {
        GlobalControl* control = GlobalControl::Instance();
        if (PoolManager* pools = control ? PoolManager::Of(*control) : nullptr) pools->UnSpawn(puzzleItemCard.Get());
    }
    puzzleItemCard.Reset();
    isPuzzleItemShow = false;
}

void PuzzleItem::PuzzleItemHide() { ReleaseCard(true); }
void PuzzleItem::ActivityPuzzleItemHide() { ReleaseCard(false); }

}  // namespace huegarden
