#pragma once
// One puzzle of the Puzzles album: its pictures are the tiles of one
// square card. A puzzle whose event range ("start,end", end included) holds
// the moment it is made is an activity puzzle, releasing one tile a day.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/BaseItem.h"

namespace huegarden {

class PuzzleItem : public BaseItem {
public:
    static constexpr const char* kTemplatePath = "SelectionPrefabs/item_Puzzle";
    static constexpr float puzzleSize = 925;
    static constexpr float puzzleSpacing = 20;
    static constexpr float puzzlePadding = 30;
    static constexpr glm::vec2 puzzleAnchors{0.0f, 0.5f};
    static constexpr glm::vec2 puzzleAnchors_showAlone{0.5f, 1.0f};

    PuzzleItem(std::string albumName, std::string albumFolderName, std::string puzzleName, std::string puzzleFolderName,
               std::string completionDiagramName, const std::optional<std::string>& eventDate,
               engine::GameObject* puzzleParent);

    // The strip card: borrowed under puzzleParent once the puzzle's list is
    // read, placed; given back (reset) by the hide.
    void PuzzleItemShow();
    void PuzzleItemHide();
    // The activity section's own card (a scene node, never pooled).
    void ActivityPuzzleItemShow(engine::GameObject* card);
    void ActivityPuzzleItemHide();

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
    void ReleaseCard(bool giveBack);
};

}  // namespace huegarden
