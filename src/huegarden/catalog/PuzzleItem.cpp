/*
 * Binds a puzzle to one card at a time and takes it off again. The show methods check their
 * preconditions, obtain or accept a card and meet in BindCard, which lays out the tiles, puts the
 * pictures on their places and starts CardRoutine; the hides meet in ReleaseCard, which undoes
 * that. isPuzzleItemShow and puzzleItemCard are the shared state: set before any tile is bound,
 * cleared last, and a second show is ignored until a hide. The object must be owned by a
 * shared_ptr, as its click listeners reach it through weak_from_this.
 */
#include "src/huegarden/catalog/PuzzleItem.h"

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {
namespace {

engine::GameObject* Child(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetActive(engine::GameObject& root, const char* path, bool active) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(active);
}

PoolManager* Pools() {
    GlobalControl* control = GlobalControl::Instance();
    return control ? PoolManager::Of(*control) : nullptr;
}

}  // namespace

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
    // Decided once, at construction: IsActivityPuzzle is not recomputed here when the range begins
    // or ends later. The dates are kept even when the flag stays off.
    const engine::DateTime now = dates::Now();
    IsActivityPuzzle = now >= eventStartDate && now <= eventEndDate;
}

PuzzleItem::~PuzzleItem() {
    // The card routine must not wake up on a puzzle that is gone.
    cardRoutine.Stop();
}

// The parts are joined as given, with no escaping and no slash added after the server: folders a
// and b with diagram c end in a/b/c.png.
std::string PuzzleItem::CompletionDiagramUrl(std::string_view albumFolder, std::string_view puzzleFolder,
                                             std::string_view diagram) {
    std::string url = GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/";
    url.append(albumFolder).append("/").append(puzzleFolder).append("/").append(diagram).append(".png");
    return url;
}

void PuzzleItem::PuzzleItemShow() {
    if (isPuzzleItemShow || puzzleItemCard || !isImagesJsonLoaded) return;
    PoolManager* pools = Pools();
    if (!pools || !puzzleParent) return;
    engine::GameObject* card = pools->Spawn(kTemplatePath, puzzleParent.Get());
    if (!card) return;
    if (auto* rect = engine::ui::RectTransform::Of(*card)) {
        rect->SetSizeDelta({puzzleSize, puzzleSize});
        rect->SetAnchors(puzzleAnchors, puzzleAnchors);
        rect->SetAnchoredPosition(PuzzleAnchoredPosition);
    }
    BindCard(*card, TileMode::Playable, true);
}

void PuzzleItem::AlonePanelToShow(engine::GameObject* parent) {
    if (isPuzzleItemShow || puzzleItemCard || !parent) return;
    PoolManager* pools = Pools();
    if (!pools) return;
    engine::GameObject* card = pools->Spawn(kTemplatePath, parent);
    if (!card) return;
    if (auto* rect = engine::ui::RectTransform::Of(*card)) {
        rect->SetSizeDelta({puzzleSize, puzzleSize});
        rect->SetAnchors(puzzleAnchors_showAlone, puzzleAnchors_showAlone);
        rect->SetAnchoredPosition(AnchoredPosition_ShowAlone);
    }
    BindCard(*card, TileMode::Playable, true);
}

void PuzzleItem::ActivityPuzzleItemShow(engine::GameObject* card) {
    if (isPuzzleItemShow || !card || !isImagesJsonLoaded) return;
    std::int32_t index = -1;
    ReceiveState(index);
    // Index 3 is the fourth and last release, so the completion picture is allowed from there: at
    // index 2 tiles 0 to 2 are open, tile 3 is still covered and the card goes without it.
    BindCard(*card, TileMode::Activity, index > 2);
}

void PuzzleItem::PuzzleItemCompletedPanelToShow(engine::GameObject* card) {
    if (isPuzzleItemShow || !card || !isImagesJsonLoaded) return;
    BindCard(*card, TileMode::Completed, false);
}

// Without the root object the answer is index -1 and received: the tiles stay covered, yet no
// receive mark is offered, as a tap could not be recorded.
bool PuzzleItem::ReceiveState(std::int32_t& index) {
    index = -1;
    GlobalControl* control = GlobalControl::Instance();
    if (!control) return true;
    return control->IsReceivePuzzle(eventStartDate, eventEndDate, index);
}

bool PuzzleItem::CoverTiles(const std::vector<engine::GameObject*>& places) {
    std::int32_t index = -1;
    const bool received = ReceiveState(index);
    // A tile is covered while index is below its position: -1 covers them all, 1 opens tiles 0 and
    // 1. The cast keeps the comparison signed; against an unsigned i, -1 would turn into a huge
    // number and nothing would be covered.
    for (std::size_t i = 0; i < places.size(); ++i) SetActive(*places[i], "node_puzzle", index < static_cast<std::int32_t>(i));
    return received;
}

void PuzzleItem::BindCard(engine::GameObject& card, TileMode mode, bool withCompletionDiagram) {
    isPuzzleItemShow = true;
    puzzleItemCard = &card;

    const std::vector<engine::GameObject*> places = CatalogTemplates::PuzzleTilePlaces(card);
    const int pictures = static_cast<int>(List_PuzzleTextureInfoName.size());
    // used bounds the loops below, which index both places and the name list with it, so it must
    // not exceed either.
    const int used = CatalogTemplates::ArrangePuzzleTiles(card, pictures);
    if (used < pictures && !m_reportedMissingPlaces) {
        // The card binds what it has room for; the rest stay off the card
        // (they still count for the puzzle and come up as its next tile).
        m_reportedMissingPlaces = true;
        engine::Log::Warning("PuzzleItem: the card of " + puzzleName + " has " + std::to_string(places.size()) +
                             " tile places for " + std::to_string(pictures) + " pictures; the pictures after the " +
                             std::to_string(places.size()) + "th have no tile");
    }

    const bool covered = mode == TileMode::Activity || (mode == TileMode::Completed && IsActivityPuzzle);
    bool received = true;
    if (covered) received = CoverTiles({places.begin(), places.begin() + used});

    for (int i = 0; i < used; ++i) {
        auto it = Dict_PuzzleTextureItem.find(List_PuzzleTextureInfoName[static_cast<std::size_t>(i)]);
        // A name without an item leaves its place unbound rather than shifting later tiles, so
        // list position, place and receive index keep matching.
        if (it == Dict_PuzzleTextureItem.end() || !it->second) continue;
        engine::GameObject* place = places[static_cast<std::size_t>(i)];
        switch (mode) {
            case TileMode::Playable: it->second->PuzzleTextureItemShow(place); break;
            case TileMode::Activity: it->second->ActivityPuzzleItemShow(place); break;
            case TileMode::Completed: it->second->PuzzleItemCompletedPanelToShow(place, IsActivityPuzzle); break;
        }
    }

    if (mode == TileMode::Activity && !received) {
        SetActive(card, "mask/node_receive", true);
        if (auto* button = card.GetComponent<engine::ui::Button>()) {
            // Today's tile: recorded, then the card is bound afresh, which
            // uncovers the tile and drops the mark until tomorrow.
            button->OnClick().AddListener([weak = weak_from_this(), cardRef = engine::Ref<engine::GameObject>(&card)] {
                auto self = weak.lock();
                GlobalControl* control = GlobalControl::Instance();
                // A tap counts only while this very card is still bound to this puzzle; the puzzle
                // is held weakly, so the button does not keep it alive.
                if (!self || !control || !cardRef || self->puzzleItemCard.Get() != cardRef.Get()) return;
                // The order matters: the day is recorded first because the new bind reads the
                // receive state again, and the hide precedes the show because a show returns at
                // once while isPuzzleItemShow is set.
                control->ReceivePuzzle(self->eventStartDate, self->eventEndDate);
                self->ActivityPuzzleItemHide();
                self->ActivityPuzzleItemShow(cardRef.Get());
            });
        }
    }

    // Ends the routine of an earlier bind before the handle is overwritten, so that two do not
    // work on the card. The new one starts after puzzleItemCard is set, as it reads the card from
    // there.
    cardRoutine.Stop();
    if (GlobalControl* control = GlobalControl::Instance()) cardRoutine = control->StartRoutine(CardRoutine(withCompletionDiagram));
}

engine::Routine PuzzleItem::CardRoutine(bool withCompletionDiagram) {
    // The answer lands in shared state: a routine stopped by a hide leaves
    // the loader running, and its late answer must find something alive.
    struct Answer {
        std::optional<std::string> error;
        std::shared_ptr<engine::Texture2D> texture;
    };
    GlobalControl* control = GlobalControl::Instance();
    if (!control) co_return;
    for (auto& [name, tile] : Dict_PuzzleTextureItem)
        if (tile) tile->HistoricalObj();

    if (withCompletionDiagram && IsCompleted()) {
        auto answer = std::make_shared<Answer>();
        // Named, not a temporary of the co_await expression (see the
        // picture cells' thumbnail routine).
        ResourceLoaderManager::TextureCallback onDiagram = [answer](const ResourceLoaderManager::Error& error,
                                                                    std::shared_ptr<engine::Texture2D> texture) {
            if (error && !error->empty()) answer->error = *error;
            else answer->texture = std::move(texture);
        };
        engine::Routine load = control->LoadTexture2DIEnumerator(
            "", CompletionDiagramUrl(albumFolderName, puzzleFolderName, completionDiagramName), std::move(onDiagram));
        co_await std::move(load);
        // A failed download is logged and the routine goes on: the card then lacks the picture but
        // still opens the completion screen and loses its loading mark.
        if (answer->error) engine::Log::Error(*answer->error);
        if (!puzzleItemCard) co_return;
        if (answer->texture) {
            if (engine::GameObject* diagram = Child(*puzzleItemCard, "mask/rawImg_completionDiagram")) {
                diagram->SetActive(true);
                if (auto* image = diagram->GetComponent<engine::ui::RawImage>()) image->SetTexture(answer->texture);
            }
        }
        if (auto* button = puzzleItemCard->GetComponent<engine::ui::Button>()) {
            button->OnClick().AddListener([weak = weak_from_this()] {
                GlobalControl* hub = GlobalControl::Instance();
                // self travels as a shared_ptr to PuzzleItem, one of the exact types
                // SelectionPanel's ItemOf looks for.
                if (auto self = weak.lock(); self && hub) hub->SendEvent(MethodName::ShowCompletedPanel, {self});
            });
        }
    }
    if (puzzleItemCard) SetActive(*puzzleItemCard, "mask/node_loading", false);
}

bool PuzzleItem::IsCompleted() {
    std::string progress;
    return IsCompleted(progress);
}

bool PuzzleItem::IsCompleted(std::string& progress) {
    const std::size_t tiles = Dict_PuzzleTextureItem.size();
    if (tiles == 0) {
        progress = "0%";
        return false;
    }
    std::size_t done = 0;
    // A null entry counts as a tile but not as done, which keeps the puzzle unfinished.
    for (auto& [name, tile] : Dict_PuzzleTextureItem)
        if (tile && tile->HistoricalObj()->IsCompleted()) ++done;
    // Floored, so that 2 of 3 tiles give 66% and 199 of 200 give 99%, not 100%.
    const float share = std::floor(static_cast<float>(done) / static_cast<float>(tiles) * 100.0f);
    progress = std::to_string(static_cast<int>(share)) + "%";
    return progress == "100%";
}

std::shared_ptr<TextureItem> PuzzleItem::GetNext() {
    std::int32_t index = -1;
    if (IsActivityPuzzle) ReceiveState(index);
    for (std::size_t i = 0; i < List_PuzzleTextureInfoName.size(); ++i) {
        auto it = Dict_PuzzleTextureItem.find(List_PuzzleTextureInfoName[i]);
        if (it == Dict_PuzzleTextureItem.end() || !it->second) continue;
        // Tiles come in release order, so the first one beyond index ends the search: at index 1
        // tiles 0 and 1 are candidates, at -1 none is.
        if (IsActivityPuzzle && static_cast<std::int32_t>(i) > index) break;
        if (!it->second->HistoricalObj()->IsCompleted()) return it->second;
    }
    return nullptr;
}

// Does nothing when no card is bound. The tiles let go first, then the routine stops so that it
// cannot write to a card already reset, then the reset message goes out, and the pool gets the
// card while the reference still names it.
void PuzzleItem::ReleaseCard(bool giveBack) {
    if (!isPuzzleItemShow || !puzzleItemCard) return;
    for (const auto& [name, tile] : Dict_PuzzleTextureItem) tile->PuzzleTextureItemHide();
    cardRoutine.Stop();
    puzzleItemCard->SendMessage(PrefabsObject::kItemRecycling);
    if (giveBack) {
        if (PoolManager* pools = Pools()) pools->UnSpawn(puzzleItemCard.Get());
    }
    puzzleItemCard.Reset();
    isPuzzleItemShow = false;
}

// PuzzleItemShow and AlonePanelToShow pair with this hide; the two below are for scene cards,
// which the pool did not make and would refuse.
void PuzzleItem::PuzzleItemHide() { ReleaseCard(true); }
void PuzzleItem::ActivityPuzzleItemHide() { ReleaseCard(false); }
void PuzzleItem::PuzzleItemCompletedPanelHide() { ReleaseCard(false); }

}  // namespace huegarden
