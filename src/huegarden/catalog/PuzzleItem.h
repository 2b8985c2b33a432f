#pragma once
// One puzzle of the Puzzles album: its pictures are the tiles of one
// square card. A puzzle whose event range ("start,end", end included) holds
// the moment it is made is an activity puzzle, releasing one tile a day:
// tile i is covered until i days were received, a day is received by a tap
// on the card's receive mark, and no more than four tiles are ever released.
//
// One card at a time is bound to the puzzle: the strip's and the album
// page's are borrowed from the pool, the activity section's and the
// completion screen's are their own scene nodes. Binding lays the tiles out
// on the card's tile places (a card with fewer places than pictures shows
// the first ones and logs the rest) and starts the card routine, which
// reads every tile's progress and, once the puzzle is finished, shows the
// completion picture and makes the card open the completion screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/BaseItem.h"

namespace huegarden {

class PuzzleItem : public BaseItem, public std::enable_shared_from_this<PuzzleItem> {
public:
    static constexpr const char* kTemplatePath = "SelectionPrefabs/item_Puzzle";
    static constexpr float puzzleSize = 925;
    static constexpr float puzzleSpacing = 20;
    static constexpr float puzzlePadding = 30;
    static constexpr glm::vec2 puzzleAnchors{0.0f, 0.5f};
    static constexpr glm::vec2 puzzleAnchors_showAlone{0.5f, 1.0f};
    // Days an activity puzzle releases at most (receive index 0..3).
    static constexpr std::int32_t kMaxReceiveIndex = 3;

    PuzzleItem(std::string albumName, std::string albumFolderName, std::string puzzleName, std::string puzzleFolderName,
               std::string completionDiagramName, const std::optional<std::string>& eventDate,
               engine::GameObject* puzzleParent);
    ~PuzzleItem() override;

    // The completion picture's address below the default content server,
    // in every edition.
    static std::string CompletionDiagramUrl(std::string_view albumFolder, std::string_view puzzleFolder,
                                            std::string_view diagram);

    // The strip card: borrowed under puzzleParent once the puzzle's list is
    // read, placed; given back (reset) by the hide.
    void PuzzleItemShow();
    void PuzzleItemHide();
    // The card on the Puzzles album's own page, borrowed under parent; bound
    // even before the list is read.
    void AlonePanelToShow(engine::GameObject* parent);
    // The activity section's own card (a scene node, never pooled): covers,
    // the receive mark and its tap.
    void ActivityPuzzleItemShow(engine::GameObject* card);
    void ActivityPuzzleItemHide();
    // The completion screen's card: tiles without taps, covers only for an
    // activity puzzle, no completion picture.
    void PuzzleItemCompletedPanelToShow(engine::GameObject* card);
    void PuzzleItemCompletedPanelHide();

    // Finished: every tile's progress is finished ("100%"); a puzzle without
    // tiles never is. The second form also gives the share of finished
    // tiles, floored, as "66%".
    bool IsCompleted();
    bool IsCompleted(std::string& progress);
    // The first tile in list order that is not finished and, on an activity
    // puzzle, already released; none when there is none.
    std::shared_ptr<TextureItem> GetNext();

    bool isImagesJsonLoaded = false;
    Album::Names List_PuzzleTextureInfoName;
    Album::Dict<TextureItem> Dict_PuzzleTextureItem;
    std::string albumName;
    std::string albumFolderName;
    std::string puzzleName;
    std::string puzzleFolderName;
    std::string completionDiagramName;
    engine::Ref<engine::GameObject> puzzleParent;
    glm::vec2 PuzzleAnchoredPosition{0.0f};
    glm::vec3 PuzzleLocalPosition{0.0f};
    float puzzleRectXMin = -462.5f, puzzleRectXMax = 462.5f, puzzleRectYMin = -462.5f, puzzleRectYMax = 462.5f;
    glm::vec2 AnchoredPosition_ShowAlone{0.0f};
    glm::vec2 LocalPosition_ShowAlone{0.0f};
    bool isPuzzleItemShow = false;
    engine::Ref<engine::GameObject> puzzleItemCard;
    bool IsActivityPuzzle = false;
    engine::DateTime eventStartDate;
    engine::DateTime eventEndDate;
    engine::RoutineHandle cardRoutine;

private:
    enum class TileMode { Playable, Activity, Completed };
    // Marks the puzzle bound to the card, lays out and binds its tiles, and
    // starts the card routine.
    void BindCard(engine::GameObject& card, TileMode mode, bool withCompletionDiagram);
    // Covers the tiles not yet released; whether today's day was received.
    bool CoverTiles(const std::vector<engine::GameObject*>& places);
    // Of an activity puzzle: the receive index (-1: nothing received yet)
    // and whether today's tile came already (or every tile did).
    bool ReceiveState(std::int32_t& index);
    void ReleaseCard(bool giveBack);
    engine::Routine CardRoutine(bool withCompletionDiagram);
    bool m_reportedMissingPlaces = false;
};

}  // namespace huegarden
