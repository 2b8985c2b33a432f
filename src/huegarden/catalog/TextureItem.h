#pragma once
// The catalog record of one HueGarden picture: what the catalog files say
// of it, the list that owns it (album, theme or puzzle), the other record
// of the same name, where its cells stand on each page, and its three cell
// slots (the main one, the Newest page's and the Hot page's), so one record
// can show on its album page, the Newest page and the Hot page at once.
//
// An album picture whose event range ("start,end", end excluded) holds the
// moment the record is made is a day of the activity calendar.
//
// All records of one picture name share one progress record: whichever of
// them asks first loads (or makes) it and hands it to the others, and a
// delete or restart reaches every record of the name, so no record can
// write back work another one forgot.
//
// A slot's cell exists only while its page shows it: borrowed from the
// pool, its thumbnail loaded by a routine on the root object (line art from
// the download cache or the server, then the saved coloring over it), and
// given back on hide. Taps count only once both thumbnail steps are done.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/render/Texture2D.h"
#include "src/huegarden/catalog/BaseItem.h"
#include "src/huegarden/data/HistoricalObject.h"
#include "src/huegarden/data/MethodName.h"
#include "src/huegarden/data/TextureInfo.h"

namespace huegarden {

class Album;
class PuzzleItem;
class ThemeItem;

class TextureItem : public BaseItem, public std::enable_shared_from_this<TextureItem> {
public:
    static constexpr const char* kTemplatePath = "SelectionPrefabs/item_Texture";

    static constexpr float normalAlbumSize = 500;
    static constexpr float normalAlbumSpacing = 20;
    static constexpr float normalAlbumPaddingTB = 0;
    static constexpr float normalAlbumPaddingLR = 30;
    static constexpr float historicalSize = 500;
    static constexpr float historicalSpacing_completed = 20;
    static constexpr float historicalSpacing_undone = 35;
    static constexpr float historicalPadding = 30;
    static constexpr float featuredAlbumSize = 480;
    static constexpr float featuredAlbumSpacing = 0;
    static constexpr float featuredAlbumPadding = 30;
    static constexpr float activityAlbumSize0 = 925;
    static constexpr float activityAlbumSize = 460;
    static constexpr float activityAlbumSpacing = 20;
    static constexpr float activityAlbumPadding = 30;

    static constexpr glm::vec2 normalAlbumAnchors{0.0f, 1.0f};
    static constexpr glm::vec2 historicalAnchors{0.0f, 1.0f};
    static constexpr glm::vec2 featuredAlbumAnchors{0.0f, 0.5f};
    static constexpr glm::vec2 activityAlbumAnchors{0.0f, 0.5f};
    static constexpr glm::vec2 activityAlbumAnchors_showAlone{0.5f, 1.0f};

    // A picture of an album's list; eventDate and currentDate may be absent or empty.
    TextureItem(std::string albumName, std::string textureInfoFolderName, std::string textureInfoName, bool islock,
                std::int32_t price, bool isNew, bool isPureVector, bool isColorful, bool isNewest, bool isHot,
                const std::optional<std::string>& eventDate, const std::optional<std::string>& currentDate);
    // A picture of a theme's, a puzzle's or the featured album's list.
    TextureItem(std::string albumName, std::string textureInfoFolderName, std::string textureInfoName, bool islock,
                std::int32_t price, bool isNew, bool isPureVector, bool isColorful);

    void SetThisAlbum(Album* album) { ThisAlbum = album; }
    void SetThisTheme(ThemeItem* theme) { ThisTheme = theme; }
    void SetThisPuzzle(PuzzleItem* puzzle) { ThisPuzzle = puzzle; }
    // The extent on the activity calendar: the first day is the large cell.
    void ActivityAlbumTextureItemInit(std::int32_t index);

    // Give a slot's cell back to its pool (reset first by "ItemRecycling");
    // nothing when the slot shows no cell.
    void TextureItemHide();
    void NewestAlbumTextureItemHide();
    void HotAlbumTextureItemHide();
    void ActivityAlbumTextureItemHide() { TextureItemHide(); }
    // A puzzle tile belongs to its card: released, neither reset nor given back.
    void PuzzleTextureItemHide();

    ~TextureItem() override;

    // The show family: a cell borrowed under parent (a puzzle tile is given),
    // placed, bound to its click and its thumbnail started. Nothing while
    // the slot already shows. isShowAlone 1: the cell stands on the own
    // page of its featured album or calendar.
    void NormalAlbumTextureItemShow(engine::GameObject* parent, std::int32_t isShowAlone = 0);
    void NewestAlbumTextureItemShow(engine::GameObject* parent);
    void HotAlbumTextureItemShow(engine::GameObject* parent);
    void FeaturedAlbumTextureItemShow(engine::GameObject* parent);
    void AlonePanelToShow(engine::GameObject* parent);
    void HistoricalTextureItemShow(engine::GameObject* parent);
    void ActivityAlbumTextureItemShow(engine::GameObject* parent, std::int32_t isShowAlone = 0);
    void PuzzleTextureItemShow(engine::GameObject* tile);
    void ActivityPuzzleItemShow(engine::GameObject* tile);
    void PuzzleItemCompletedPanelToShow(engine::GameObject* tile, bool isActivityPuzzle);

    // Taps on the cells.
    void TextureItemClick();
    void NewestAlbumTextureItemClick();
    void HotAlbumTextureItemClick();
    void HistoricalTextureItemClick();

    // The progress record shared by every record of the name; never null.
    std::shared_ptr<HistoricalObject> HistoricalObj();
    // Forgets the progress (the next HistoricalObj makes a new one) on
    // every record of the name; the files are the caller's.
    void DeleteHistoricalObject(bool isJointLiability = false);
    // Empties the coloring order ("0%") seen by every record of the name.
    void Replay(bool isJointLiability = false);

    // A priced picture stays locked until finished or bought.
    bool GetIsLock();
    void UnlockItem() override;

    // Opening the board or the completion screen: the model is fetched on
    // the first open, then the bus message PlayGame or ShowCompletedPanel
    // carries this record (a std::shared_ptr<TextureItem>). onFailed runs
    // when the model could not be fetched (the overlay is hidden then).
    void PlayGame(std::function<void()> onFailed = {});
    void ShowCompletedPanel();
    // The record a PlayGame or ShowCompletedPanel message carries, or none.
    static std::shared_ptr<TextureItem> FromMessage(const std::vector<std::any>& args);

    // Where the slot's line art and saved coloring come from.
    std::string LineDraftLocalPath() const;
    std::string LineDraftUrl() const;

    // Positions (anchored, and in the page content's own coordinates).
    glm::vec2 NormalAlbumAnchoredPosition{0.0f};
    glm::vec3 NormalAlbumLocalPosition{0.0f};
    glm::vec2 NewestAlbumAnchoredPosition{0.0f};
    glm::vec3 NewestAlbumLocalPosition{0.0f};
    glm::vec2 HotAlbumAnchoredPosition{0.0f};
    glm::vec3 HotAlbumLocalPosition{0.0f};
    float normalAlbumRectXMin = -250, normalAlbumRectXMax = 250, normalAlbumRectYMin = -250, normalAlbumRectYMax = 250;
    glm::vec2 HistoricalAnchoredPosition{0.0f};
    glm::vec3 HistoricalLocalPosition{0.0f};
    float historicalRectXMin = -250, historicalRectXMax = 250, historicalRectYMin = -250, historicalRectYMax = 250;
    glm::vec2 FeaturedAlbumAnchoredPosition{0.0f};
    glm::vec3 FeaturedAlbumLocalPosition{0.0f};
    float featuredAlbumRectXMin = -240, featuredAlbumRectXMax = 240, featuredAlbumRectYMin = -240,
          featuredAlbumRectYMax = 240;
    glm::vec2 ActivityAlbumAnchoredPosition{0.0f};
    glm::vec2 ActivityAlbumLocalPosition{0.0f};
    glm::vec2 ActivityAlbumAnchoredPosition_ShowAlone{0.0f};
    glm::vec2 ActivityAlbumLocalPosition_ShowAlone{0.0f};
    float ActivityAlbumRectXMin = 0, ActivityAlbumRectXMax = 0, ActivityAlbumRectYMin = 0, ActivityAlbumRectYMax = 0;
    std::int32_t ActivityAlbumTextureItemIndex = 0;

    // What the catalog file says.
    std::string albumName;
    std::string textureInfoName;
    std::string textureInfoFolderName;
    bool isLock = false;
    std::int32_t price = 0;
    bool isNew = false;
    bool isShowNewImg = false;
    bool isPureVector = false;
    bool isColorful = false;

    // The picture model once built, and the progress record once made.
    std::shared_ptr<TextureInfo> textureInfo;
    std::shared_ptr<HistoricalObject> _historicalObj;
    // Another record of the same picture name (set by the catalog reader).
    std::weak_ptr<TextureItem> SameNameTextureItem;

    // The three cell slots.
    engine::Ref<engine::GameObject> textureItemCell;
    engine::Ref<engine::GameObject> newestAlbumTextureItemCell;
    engine::Ref<engine::GameObject> hotAlbumTextureItemCell;
    bool isLineDarftLoaded = false;
    bool isNewestAlbumTextureItemLineDarftLoaded = false;
    bool isHotAlbumTextureItemLineDarftLoaded = false;
    bool isHistoricalColoringLoaded = false;
    bool isNewestAlbumTextureItemHistoricalColoringLoaded = false;
    bool isHotAlbumTextureItemHistoricalColoringLoaded = false;
    engine::RoutineHandle textureItemRoutine;
    engine::RoutineHandle newestAlbumTextureItemRoutine;
    engine::RoutineHandle hotAlbumTextureItemRoutine;

    // The list that owns the record.
    Album* ThisAlbum = nullptr;
    ThemeItem* ThisTheme = nullptr;
    PuzzleItem* ThisPuzzle = nullptr;

    glm::vec2 AnchoredPosition_ShowAlone{0.0f};
    glm::vec2 LocalPosition_ShowAlone{0.0f};

    bool isTextureItemShow = false;
    bool isNewestAlbumTextureItemShow = false;
    bool isHotAlbumTextureItemShow = false;

    bool IsActivityTextureItem = false;
    bool IsNewestTextureItem = false;
    bool IsShowHot = false;
    bool IsHotTextureItem = false;
    engine::DateTime eventStartDate;
    engine::DateTime eventEndDate;
    engine::DateTime currentDate;
    bool isCurrentDateFree = false;

private:
    enum class Slot { Main, Newest, Hot };
    struct SlotState {
        engine::Ref<engine::GameObject>& cell;
        bool& isShow;
        bool& lineLoaded;
        bool& coloringLoaded;
        engine::RoutineHandle& routine;
    };
    SlotState StateOf(Slot slot);
    // A cell borrowed for the slot; none when the slot already shows one.
    engine::GameObject* BorrowCell(Slot slot, engine::GameObject* parent);
    void PlaceCell(engine::GameObject& cell, float size, glm::vec2 anchors, glm::vec2 position);
    // Borrow, place and bind (no click: none bound); none when the slot shows.
    engine::GameObject* ShowCell(Slot slot, engine::GameObject* parent, float size, glm::vec2 anchors,
                                 glm::vec2 position, void (TextureItem::*click)());
    void BindClick(engine::GameObject& cell, void (TextureItem::*click)());
    void AdoptTile(engine::GameObject* tile, bool clickable);
    void StartThumbnail(Slot slot);
    engine::Routine ThumbnailRoutine(Slot slot);
    void ShowActivityDay(engine::GameObject& cell);
    void ClickSlot(Slot slot, const char* albumValue);
    // Every record of this picture name (the registry's list and the linked
    // record), this one included.
    std::vector<std::shared_ptr<TextureItem>> RecordsOfName();
    std::shared_ptr<HistoricalObject> LoadOrMakeHistoricalObject() const;
    void LoadModel(bool forCompletedPanel, MethodName message, std::function<void()> onFailed = {});

    void ReadNewMark();
    void ReadActivityRange(const std::optional<std::string>& eventDate, const std::optional<std::string>& currentDateText);
    static void HideSlot(engine::Ref<engine::GameObject>& cell, bool& isShow, bool& lineLoaded, bool& coloringLoaded,
                         engine::RoutineHandle& routine, bool giveBack);
};

// "start,end": both dates, or nothing when the text has no comma or a part
// does not parse.
std::optional<std::pair<engine::DateTime, engine::DateTime>> ParseEventRange(std::string_view text);

}  // namespace huegarden
