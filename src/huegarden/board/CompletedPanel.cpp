/*
 * Shows a finished picture by filling its regions again in the order the player filled them, then
 * lets the player save it, share it or go on to the puzzle it belongs to. Entering the panel picks
 * the view from the type of the current item: a picture starts the replay, a puzzle goes straight
 * to the finished puzzle view. The replay routine and the method that cuts it short fill the same
 * regions through the same helpers and end in the same finishing step. That step sets isDisplayed,
 * the flag the save and share routines wait for before they read the screen. Hiding the picture
 * view completes a running replay first, so a mended coloring order is written before the view is
 * emptied.
 */
#include "src/huegarden/board/CompletedPanel.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
#include "engine/codec/Svg.h"
#include "engine/host/ClassRef.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/root/AdsManager.h"
#include "src/huegarden/board/CompletedPanelTemplate.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/GlobalControl.h"
#include "src/huegarden/data/HueGardenDates.h"
#include "src/huegarden/data/HueGardenGallery.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

constexpr engine::Color kWhite{1, 1, 1, 1};
// The platform's names of the extras the desktop's intent class does not list.
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kUriClass = "android.net.Uri";

// The search goes on behind the inserted value, so a value that itself contains the token is not
// expanded again. The token must not be empty: an empty one is found at every position and the
// loop would not end.
std::string Replace(std::string text, std::string_view token, std::string_view value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

void SetShown(engine::Ref<engine::ui::RawImage>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

// The full-colour art sits in the first child of the coloring image. Null comes back for a missing
// image, an image without children or a first child that is no RawImage, so callers test the
// result.
engine::ui::RawImage* FirstChildImage(engine::ui::RawImage* image) {
    if (!image || image->transform().ChildCount() == 0) return nullptr;
    return image->transform().GetChild(0)->gameObject().GetComponent<engine::ui::RawImage>();
}

// These values are relative to the parent, so the two rectangles cover the same place only when
// their parents do. That is why the share overlay copies the picture node first and its mask
// second.
void CopyRect(RectTransform& to, const RectTransform& from) {
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

}  // namespace

// ---- Mending a saved coloring order -------------------------------------------

CompletedPanel::Mending CompletedPanel::MendHistory(std::vector<std::int32_t>& order, const TextureInfo& info) {
    // Works in place on the record's own list. With parts 1, 2, 3, 4 and the order 2, 2, 3, the
    // repeat goes first, leaving 2, 3; the missing 1 and 4 are then appended in PartsList order,
    // giving 2, 3, 1, 4 and a resave. With parts 1, 2 and the order 2, 9, 1, the list is too long,
    // so the unknown 9 is removed and a mismatch is reported.
    Mending result;
    // A region fills once; a repeated entry would also hide a missing one
    // behind a length that looks right.
    std::vector<std::int32_t> unique;
    unique.reserve(order.size());
    std::set<std::int32_t> seen;
    // The first occurrence of an id keeps its place, so the replay still follows the order in
    // which the player filled the regions.
    for (std::int32_t id : order)
        if (seen.insert(id).second) unique.push_back(id);
    if (unique.size() != order.size()) {
        order = std::move(unique);
        result.resave = true;
    }
    const std::size_t parts = info.PartsList.size();
    // Compared before the branches below change the length; afterwards the lists could agree and
    // the need to write the record would be lost.
    if (order.size() != parts) result.resave = true;
    if (order.size() < parts) {
        // Seeded with the ids already present, so only absent parts are appended. Inserting while
        // testing also keeps an id that PartsList holds twice from being appended twice.
        std::set<std::int32_t> held(order.begin(), order.end());
        for (const Part& part : info.PartsList)
            if (held.insert(part.PartId).second) order.push_back(part.PartId);
    } else if (order.size() > parts) {
        // The unknown ids are collected first and erased afterwards, because erasing inside the
        // loop over the order would invalidate its iterators.
        std::vector<std::int32_t> unknown;
        for (std::int32_t id : order)
            if (!info.ContainsPartId(id)) unknown.push_back(id);
        if (!unknown.empty()) {
            engine::Log::Warning(kMismatchLog);
            result.mismatch = true;
            for (std::int32_t id : unknown)
                if (auto it = std::find(order.begin(), order.end(), id); it != order.end()) order.erase(it);
        }
    }
    return result;
}

// ---- Finding the objects ---------------------------------------------------------

GameObject* CompletedPanel::Find(GameObject* from, std::string_view path) const {
    // A null start gives a null result, so lookups can be chained without a test at each step; a
    // missing parent node simply leaves its children unfound.
    if (!from) return nullptr;
    engine::Transform* t = from->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void CompletedPanel::BindButton(GameObject* view, std::string_view path, std::function<void()> action) {
    GameObject* object = Find(view, path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("CompletedPanel: no button " + std::string(path));
        return;
    }
    // Cleared first so that the button runs exactly the action given here, also when it is bound a
    // second time.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(action));
}

// The pointer belongs to curTextureItem and is good only while that item is held. It is null when
// the panel shows a puzzle without a picture.
TextureInfo* CompletedPanel::Info() const { return curTextureItem ? curTextureItem->textureInfo.get() : nullptr; }

bool CompletedPanel::IsPureVector() const {
    const TextureInfo* info = Info();
    return info && info->IsPureVector;
}

// A vector picture answers false here even when its own IsColorful flag is set, so a false result
// alone does not mean a plain raster picture. Code that needs that case has to test IsPureVector
// as well.
bool CompletedPanel::IsColorful() const {
    const TextureInfo* info = Info();
    return info && !info->IsPureVector && info->IsColorful;
}

// A shown picture takes precedence, and its answer may be null when it belongs to no puzzle.
// curPuzzleItem counts only when the panel was entered with a puzzle itself.
PuzzleItem* CompletedPanel::CurrentPuzzle() const {
    if (curTextureItem) return curTextureItem->ThisPuzzle;
    return curPuzzleItem.get();
}

// Returns a pointer into PartsList, so it must not be kept across anything that changes or clears
// that list. An unknown id gives null.
Part* CompletedPanel::FindPart(std::int32_t id) const {
    TextureInfo* info = Info();
    if (!info) return nullptr;
    auto it = std::find_if(info->PartsList.begin(), info->PartsList.end(), [id](const Part& p) { return p.PartId == id; });
    return it == info->PartsList.end() ? nullptr : &*it;
}

// ---- Creation and the panel hooks -------------------------------------------------

void CompletedPanel::OnCreated() {
    BasePanel::OnCreated();
    GameObject* self = &gameObject();
    panel_normal = Find(self, "panel_normal");
    if (GameObject* picture = Find(panel_normal.Get(), "picture")) panel_normal_picture = RectTransform::Of(*picture);
    GameObject* picture = panel_normal_picture ? &panel_normal_picture->gameObject() : nullptr;
    if (GameObject* mesh = Find(picture, "mask/container_meshFilter_lineDraft/meshFilter_lineDraft"))
        meshFilter_lineDraft = mesh->GetComponent<engine::MeshFilter>();
    list_meshFilter.clear();
    // Entry 0 is the filter that comes with the layout and draws the first shape group.
    // DisplayProcess appends copies behind it for further groups, and HideNormalPanel brings the
    // list back to this single entry.
    if (meshFilter_lineDraft) list_meshFilter.push_back(meshFilter_lineDraft);
    auto raw = [&](const char* path) -> engine::ui::RawImage* {
        GameObject* object = Find(picture, path);
        return object ? object->GetComponent<engine::ui::RawImage>() : nullptr;
    };
    rawImg_lineDraft = raw("mask/rawImg_lineDraft");
    rawImg_coloring = raw("mask/rawImg_coloring");
    rawImg_colorfulColoring = raw("mask/rawImg_colorfulColoring");

    panel_puzzle_undone = Find(self, "panel_puzzle_undone");
    if (GameObject* p = Find(panel_puzzle_undone.Get(), "picture")) panel_puzzle_undone_picture = RectTransform::Of(*p);
    panel_puzzle_done = Find(self, "panel_puzzle_done");
    if (GameObject* p = Find(panel_puzzle_done.Get(), "picture")) panel_puzzle_done_picture = RectTransform::Of(*p);

    // The share overlay hangs under the board's canvas and not under this panel, so it is looked
    // up by the canvas name. Without it the panel still works and shares the bare picture.
    if (GameObject* canvas = GameObject::Find(GamePanelTemplate::kBoardCanvasName))
        gamePanelCanvas_completedPanel = Find(canvas, CompletedPanelTemplate::kOverlayName);
    if (GameObject* p = Find(gamePanelCanvas_completedPanel.Get(), "picture"))
        gamePanelCanvas_completedPanel_picture = RectTransform::Of(*p);
    if (!gamePanelCanvas_completedPanel) engine::Log::Warning("CompletedPanel: no share overlay; shares go without it");

    // Finds the mask node of a picture when a button is pressed, not when it is bound. The mask is
    // the area handed to the screen grab, so its edges are the edges of the saved image.
    auto maskOf = [this](engine::Ref<RectTransform>& picture) -> RectTransform* {
        GameObject* mask = picture ? Find(&picture->gameObject(), "mask") : nullptr;
        return mask ? RectTransform::Of(*mask) : nullptr;
    };
    GameObject* normal = panel_normal.Get();
    BindButton(normal, "tapBar/btn_saveAsPicture", [this, maskOf] { SaveAsPicture(maskOf(panel_normal_picture)); });
    BindButton(normal, "tapBar/btn_share",
               [this, maskOf] { Share(maskOf(panel_normal_picture), panel_normal_picture.Get()); });
    BindButton(normal, "tapBar/btn_continue", [this] { Continue(); });
    BindButton(normal, "tapBar/btn_goBack", [this] { GoBack(); });
    BindButton(panel_puzzle_undone.Get(), "tapBar/btn_goBack", [this] { GoBack(); });
    BindButton(panel_puzzle_undone.Get(), "tapBar/btn_next", [this] { NextPuzzle(); });
    GameObject* done = panel_puzzle_done.Get();
    BindButton(done, "tapBar/btn_saveAsPicture", [this, maskOf] { SaveAsPicture(maskOf(panel_puzzle_done_picture)); });
    BindButton(done, "tapBar/btn_share",
               [this, maskOf] { Share(maskOf(panel_puzzle_done_picture), panel_puzzle_done_picture.Get()); });
    BindButton(done, "tapBar/btn_goBack", [this] { GoBack(); });
    SetInfoNodes();
    // The method is reached through this string and not by a direct call, so the name must stay as
    // it is for its caller to find it.
    RegisterMethod("PuzzleDoneAnimationEvent", [this] { PuzzleDoneAnimationEvent(); });

    // Both layers start at the usual picture size. DisplayProcess replaces the two together when a
    // raster picture has other dimensions.
    m_coloringTexture = std::make_shared<engine::Texture2D>(TextureInfo::kPictureSide, TextureInfo::kPictureSide,
                                                            engine::TextureFormat::RGBA32, false);
    m_colorfulTexture = std::make_shared<engine::Texture2D>(TextureInfo::kPictureSide, TextureInfo::kPictureSide,
                                                            engine::TextureFormat::RGBA32, false);
}

void CompletedPanel::SetInfoNodes() {
    GameObject* overlay = gamePanelCanvas_completedPanel.Get();
    GameObject* picture = gamePanelCanvas_completedPanel_picture ? &gamePanelCanvas_completedPanel_picture->gameObject() : overlay;
    // Exactly one of the two info nodes is meant to be visible, chosen by whether the application
    // identifier contains kInfoSwitchWord. Both are set each time, so the state they had in the
    // layout does not matter.
    const bool second = engine::storage::Paths::ApplicationIdentifier().find(kInfoSwitchWord) != std::string::npos;
    if (GameObject* info = Find(picture, "mask/node_info")) info->SetActive(!second);
    if (GameObject* info = Find(picture, "mask/node_info1")) info->SetActive(second);
}

void CompletedPanel::OnFirstFrame() {
    // The flag is set only once globalControl is there, so a call without it leaves the
    // registration open for a later one. It also keeps the two listeners from being added twice,
    // which would run GoBack twice for one message.
    if (!globalControl || m_listenersAdded) return;
    m_listenersAdded = true;
    globalControl->AddListener(MethodName::CompletedPanelGoBack, MessageDelegate([this](const MessageArgs&) { GoBack(); }));
    globalControl->AddListener(MethodName::DirectJumpPuzzleDonePanel,
                               MessageDelegate([this](const MessageArgs& a) { DirectJumpPuzzleDonePanel(a); }));
}


void CompletedPanel::OnEnter() {
    BasePanel::OnEnter();
    GlobalControl::InitPanelBanner();
    // A fresh showing starts from no view at all.
    for (GameObject* view : {panel_normal.Get(), panel_puzzle_undone.Get(), panel_puzzle_done.Get()})
        if (view) view->SetActive(false);
    // Both are cleared before one is chosen. Otherwise a picture left from the last showing would
    // win in CurrentPuzzle over the puzzle being shown now.
    curTextureItem = nullptr;
    curPuzzleItem = nullptr;
    std::shared_ptr<BaseItem> item = globalControl ? globalControl->GetCurrentGameTextureItem() : nullptr;
    if (auto picture = std::dynamic_pointer_cast<TextureItem>(item)) {
        curTextureItem = std::move(picture);
        ShowNormalPanel();
    } else if (auto puzzle = std::dynamic_pointer_cast<PuzzleItem>(item)) {
        curPuzzleItem = std::move(puzzle);
        // A puzzle has no replay, so the panel counts as fully displayed from the start.
        isDisplayed = true;
        ShowPuzzleDonePanel();
    } else {
        engine::Log::Warning("CompletedPanel: nothing to show");
    }
}

// OnEnter and OnResume ask for the banner, while this hook and OnExit destroy the ad. Each way of
// leaving the foreground therefore has its counterpart on the way back.
void CompletedPanel::OnPause() {
    BasePanel::OnPause();
    tesselka::AdsManager::DestroyAd();
}

void CompletedPanel::OnResume() {
    BasePanel::OnResume();
    GlobalControl::InitPanelBanner();
}

void CompletedPanel::OnExit() {
    BasePanel::OnExit();
    tesselka::AdsManager::DestroyAd();
}

void CompletedPanel::RecyclingResources() {
    // Stopped before anything is released: the routine holds a reference to the coloring order and
    // walks the parts that are cleared below.
    DisplayProcessRoutine.Stop();
    DisplayProcessRoutine = {};
    // The pixel lists of a raster picture run to a million points; the
    // board parses them again when it opens the picture.
    if (TextureInfo* info = Info(); info && !info->IsPureVector) info->ClearParts();
    // Has to come after the parts are cleared, because Info reaches the picture model through this
    // item.
    curTextureItem = nullptr;
    curPuzzleItem = nullptr;
    pixels_coloring.clear();
    // Clearing alone keeps the memory reserved. A 1024 by 1024 picture takes 1024 * 1024 * 4 =
    // 4,194,304 bytes here, so the vector is also asked to give it back.
    pixels_coloring.shrink_to_fit();
    m_resavePending = false;
    if (globalControl) globalControl->SetCurrentGameTextureItem(nullptr);
    // Comes last, when the references dropped above no longer hold on to the resources of this
    // picture.
    engine::Runtime::Current().UnloadUnusedAssets();
}

void CompletedPanel::GoBack() {
    // This can arrive as a broadcast message as well as from a button. Without the test, a message
    // received while another panel is on top would pop that panel instead.
    if (!IsVisiblePanel()) return;
    HideNormalPanel();
    HidePuzzleUndonePanel();
    HidePuzzleDonePanel();
    // Read before the pop, so the last call does not go through a member of a panel that has just
    // been taken off the stack.
    GlobalControl* control = globalControl;
    if (uIManager) uIManager->PopPanel();
    if (control) control->ShowInt(true);
}

// ---- The picture view and its replay ------------------------------------------------

void CompletedPanel::ShowNormalPanel() {
    if (panel_normal) panel_normal->SetActive(true);
    if (GameObject* button = Find(panel_normal.Get(), "tapBar/btn_continue")) button->SetActive(true);
    if (curTextureItem) DisplayProcess();
}

void CompletedPanel::DisplayProcess() {
    // From here until FinishReplay the picture counts as incomplete: StopDisplayProcess has work
    // to do, and the save and share routines keep waiting. The early exit for a missing model sets
    // the flag again so that they do not wait forever.
    isDisplayed = false;
    m_replayed = 0;
    m_resavePending = false;
    TextureInfo* info = Info();
    if (!info) {
        engine::Log::Error("CompletedPanel: the picture has no model to replay");
        isDisplayed = true;
        return;
    }
    if (info->IsPureVector) {
        SetShown(rawImg_lineDraft, false);
        SetShown(rawImg_coloring, false);
        SetShown(rawImg_colorfulColoring, false);
        // The shapes stay with the picture model, so showing a picture whose geometry is already
        // present skips the costly import.
        if (!info->List_PureVectorGeometrys) {
            engine::codec::SvgImportSettings settings;
            settings.dpi = 0;
            settings.pixelsPerUnit = 1;
            settings.windowWidth = 0;
            settings.windowHeight = 0;
            engine::codec::SvgTessellationOptions options;
            options.stepDistance = 1;
            options.samplingStepSize = 0.1f;
            std::string error;
            auto shapes = engine::codec::ImportSvg(info->SVGStr, settings, options, &error);
            if (!shapes) {
                engine::Log::Error("CompletedPanel: the picture's SVG does not import: " + error);
                // An empty set stands in for the failed import, since the value is dereferenced
                // just below. The rest then runs with no groups and the replay still comes to its
                // end.
                shapes.emplace();
            }
            info->SetSVGGeometry(std::move(*shapes));
        }
        // The geometry is kept between showings and may still carry the colours of an earlier one.
        // White makes the replay begin with a blank picture.
        for (Part& part : info->PartsList)
            if (part.Geom) part.Geom->SetFillColor(kWhite);
        const std::size_t groups = info->List_PureVectorGeometrys ? info->List_PureVectorGeometrys->size() : 0;
        // Filter k draws group k, so there must be at least as many filters as groups. With 3
        // groups and the one filter of the layout, copies are made for k = 1 and k = 2 and placed
        // at depth -1 and -2, so each group has its own depth.
        if (meshFilter_lineDraft && list_meshFilter.size() < groups) {
            engine::Transform* parent = meshFilter_lineDraft->transform().Parent();
            for (std::size_t k = list_meshFilter.size(); k < groups; ++k) {
                GameObject* copy = CompletedPanelTemplate::BuildMeshFilter(parent ? &parent->gameObject() : nullptr);
                if (auto* rect = RectTransform::Of(*copy)) rect->SetAnchoredPosition3D({0, 0, -static_cast<float>(k)});
                list_meshFilter.push_back(copy->GetComponent<engine::MeshFilter>());
            }
        }
        for (engine::MeshFilter* filter : list_meshFilter)
            if (filter) filter->gameObject().SetActive(true);
        RefillAllGroups();
    } else {
        const int w = info->TexWidth, h = info->TexHeight;
        // Four bytes for each pixel, all zero, which is fully transparent. The factors are widened
        // before they are multiplied, so the product is not formed in int.
        pixels_coloring.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        SetShown(rawImg_lineDraft, true);
        if (globalControl && curTextureItem) {
            engine::Ref<engine::ui::RawImage> lineDraft = rawImg_lineDraft.Get();
            const std::string folder = curTextureItem->textureInfoFolderName;
            const std::string name = curTextureItem->textureInfoName;
            // Only a weak reference goes into the callback, so a slow download does not keep a
            // closed picture in memory. The panel and the image node are held through Ref for the
            // same reason and are tested before use.
            std::weak_ptr<TextureItem> shown = curTextureItem;
            engine::Ref<CompletedPanel> self = this;
            globalControl->LoadTexture2D(
                picture_urls::BuiltinLineDraft(folder, name),
                GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/" + folder + "/LineDraft/" + name + ".png",
                [self, lineDraft, shown](const ResourceLoaderManager::Error& error, std::shared_ptr<engine::Texture2D> texture) {
                    if (error && !error->empty()) {
                        engine::Log::Error(*error);
                        return;
                    }
                    // Late line art of a picture no longer shown stays off the screen.
                    auto item = shown.lock();
                    if (!self || !lineDraft || !item || item != self->curTextureItem) return;
                    lineDraft->SetTexture(std::move(texture));
                });
        }
        const bool colorful = info->IsColorful;
        // Testing one layer is enough, because the two are always created together with the same
        // size. UploadColoring refuses a buffer whose length does not match its layer, so the
        // sizes have to agree before the replay starts.
        if (!m_coloringTexture || m_coloringTexture->Width() != w || m_coloringTexture->Height() != h) {
            m_coloringTexture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
            m_colorfulTexture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
        }
        engine::Texture2D* layer = colorful ? m_colorfulTexture.get() : m_coloringTexture.get();
        // The blank buffer is uploaded before the layer is shown; otherwise the colours of the
        // previous picture would stand there until the first region is filled.
        layer->LoadRawTextureData(pixels_coloring);
        layer->Apply();
        if (colorful) {
            SetShown(rawImg_coloring, false);
            SetShown(rawImg_colorfulColoring, true);
            if (rawImg_colorfulColoring) {
                // While the mask is on, the coloring layer decides where the full-colour art in
                // its child shows through, so each replayed region uncovers a piece of it.
                // FinishReplay switches the mask off to show the whole art.
                if (auto* mask = rawImg_colorfulColoring->gameObject().GetComponent<engine::ui::Mask>()) mask->SetEnabled(true);
                rawImg_colorfulColoring->SetTexture(m_colorfulTexture);
                if (engine::ui::RawImage* art = FirstChildImage(rawImg_colorfulColoring.Get())) {
                    engine::codec::ImageLimits limits;
                    limits.maxSide = TextureInfo::kPictureSide;
                    auto image = engine::codec::DecodeImage(info->ColorfulPng, limits);
                    auto texture = std::make_shared<engine::Texture2D>(TextureInfo::kPictureSide, TextureInfo::kPictureSide,
                                                                       engine::TextureFormat::RGBA32, false);
                    // The pixels are copied one for one into the texture, so the image must have
                    // exactly its dimensions. A missing image or one of another size is logged,
                    // and the replay goes on without its pixels.
                    if (image && image->width == TextureInfo::kPictureSide && image->height == TextureInfo::kPictureSide) {
                        texture->SetPixels32(image->pixels);
                        texture->Apply();
                    } else {
                        engine::Log::Error("CompletedPanel: the full-colour image is not a 1024 x 1024 picture");
                    }
                    art->SetTexture(texture);
                }
            }
        } else {
            SetShown(rawImg_coloring, true);
            if (rawImg_coloring) rawImg_coloring->SetTexture(m_coloringTexture);
            SetShown(rawImg_colorfulColoring, false);
        }
        // Must come before the routine starts: FillPart paints from the pixel lists made here, and
        // RecyclingResources has dropped them if the picture was shown before.
        info->ParseParts();
    }
    // An older replay is ended first, since two of them would paint into the same buffer and both
    // would finish.
    DisplayProcessRoutine.Stop();
    DisplayProcessRoutine = StartRoutine(DisplayProcessIEnumerator());
}

engine::Routine CompletedPanel::DisplayProcessIEnumerator() {
    // The routine keeps its own shared hold on the picture and the record, because the panel may
    // let go of them while it is suspended and the order below is a reference into that record.
    std::shared_ptr<TextureItem> item = curTextureItem;
    std::shared_ptr<HistoricalObject> record = item ? item->HistoricalObj() : nullptr;
    TextureInfo* info = Info();
    if (!item || !record || !info) {
        isDisplayed = true;
        co_return;
    }
    std::vector<std::int32_t>& order = record->List_HistoricalColoring;
    // Kept in a member because the list is mended at once but written only at the end. If the
    // replay is cut short, StopDisplayProcess mends an already correct list, finds nothing to do
    // and would otherwise lose the need to save.
    m_resavePending = MendHistory(order, *info).resave;
    co_await engine::WaitForEndOfFrame{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        Part* part = FindPart(order[i]);
        // An id without a part in the model is passed over without spending a frame on it.
        if (!part) continue;
        // There is one wait before and one after each region, so a picture of 30 regions takes
        // about 60 frames to replay.
        co_await engine::WaitForEndOfFrame{};
        // Checked after each wait and before the part is touched: once another picture is shown or
        // this one is released, the part pointer may be stale and the buffer belongs to something
        // else.
        if (curTextureItem != item) co_return;
        FillPart(*part, true);
        ++m_replayed;
        co_await engine::WaitForEndOfFrame{};
        if (curTextureItem != item) co_return;
    }
    co_await engine::WaitForEndOfFrame{};
    if (curTextureItem != item) co_return;
    FinishReplay(m_resavePending);
}

void CompletedPanel::FillPart(Part& part, bool upload) {
    TextureInfo* info = Info();
    if (!info) return;
    if (info->IsPureVector) {
        // A region whose shape is missing counts as filled; nothing draws it.
        if (!part.Geom) return;
        part.Geom->SetFillColor(engine::Color::FromBytes(part.PartColor));
        // Ten shapes share one mesh, so a GeomIndex of 37 belongs to group 37 / 10 = 3. Only that
        // mesh is rebuilt. A caller that passes false for upload has to refill the groups itself
        // when it is done.
        if (upload) RefillGroup(static_cast<std::size_t>(part.GeomIndex / 10));
        return;
    }
    if (part.PixelsVectors) {
        const std::size_t width = static_cast<std::size_t>(info->TexWidth);
        for (const Vec2& p : *part.PixelsVectors) {
            // Negative coordinates are dropped before the casts below, which would turn them into
            // huge unsigned numbers.
            if (p.x < 0 || p.y < 0) continue;
            // Pixels lie row by row with four bytes each. In a picture 1024 wide, the point (3, 2)
            // starts at byte (3 + 2 * 1024) * 4 = 8204. The next line tests the last of the four
            // bytes, so a pixel is written whole or not at all.
            const std::size_t at = (static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * width) * 4;
            if (at + 3 >= pixels_coloring.size()) continue;
            pixels_coloring[at] = part.PartColor.r;
            pixels_coloring[at + 1] = part.PartColor.g;
            pixels_coloring[at + 2] = part.PartColor.b;
            pixels_coloring[at + 3] = part.PartColor.a;
        }
    }
    // The upload sends the whole layer however small the region is, which is why
    // StopDisplayProcess passes false and uploads once after the last region.
    if (upload) UploadColoring();
}

void CompletedPanel::RefillGroup(std::size_t group) {
    TextureInfo* info = Info();
    if (!info || !info->List_PureVectorGeometrys) return;
    auto& groups = *info->List_PureVectorGeometrys;
    // Groups and filters are matched by index. A group without a filter, or an index past either
    // list, is left undrawn and does not stop the replay.
    if (group >= groups.size() || group >= list_meshFilter.size() || !list_meshFilter[group]) return;
    engine::FillMesh(*list_meshFilter[group]->mesh(), groups[group], 1.0f, false);
}

void CompletedPanel::RefillAllGroups() {
    TextureInfo* info = Info();
    if (!info || !info->List_PureVectorGeometrys) return;
    for (std::size_t g = 0; g < info->List_PureVectorGeometrys->size(); ++g) RefillGroup(g);
}

void CompletedPanel::UploadColoring() {
    engine::Texture2D* layer = IsColorful() ? m_colorfulTexture.get() : m_coloringTexture.get();
    // The raw data must fill the layer exactly. This also turns the call into nothing once the
    // buffer has been emptied by RecyclingResources.
    if (!layer || pixels_coloring.size() != static_cast<std::size_t>(layer->Width()) * layer->Height() * 4) return;
    layer->LoadRawTextureData(pixels_coloring);
    layer->Apply();
}

void CompletedPanel::StopDisplayProcess() {
    // Does nothing once the picture is complete, so hiding, saving and sharing can each call it
    // without knowing whether a replay is still running.
    if (isDisplayed) return;
    // The routine is stopped before the order is mended, since it would otherwise resume later,
    // repeat the fills and finish a second time.
    DisplayProcessRoutine.Stop();
    DisplayProcessRoutine = {};
    TextureInfo* info = Info();
    std::shared_ptr<HistoricalObject> record = curTextureItem ? curTextureItem->HistoricalObj() : nullptr;
    if (!info || !record) {
        isDisplayed = true;
        return;
    }
    std::vector<std::int32_t>& order = record->List_HistoricalColoring;
    // MendHistory stands on the left so that it runs in every case. With the operands swapped, a
    // pending resave would short-circuit the test and leave the list unmended.
    const bool resave = MendHistory(order, *info).resave || m_resavePending;
    // Counting starts over because every region is filled again from the beginning. Filling one
    // twice does no harm, as it only sets the same colour again.
    m_replayed = 0;
    for (std::int32_t id : order)
        if (Part* part = FindPart(id)) {
            FillPart(*part, false);
            ++m_replayed;
        }
    if (info->IsPureVector) RefillAllGroups();
    else UploadColoring();
    FinishReplay(resave);
}

// Common end of the full and the shortened replay. The flag isDisplayed is raised after the record
// is written, so by the time a waiting save goes on, the mended order has been handed over for
// storage.
void CompletedPanel::FinishReplay(bool resave) {
    if (IsColorful()) {
        SetShown(rawImg_lineDraft, false);
        if (rawImg_colorfulColoring)
            if (auto* mask = rawImg_colorfulColoring->gameObject().GetComponent<engine::ui::Mask>()) mask->SetEnabled(false);
    }
    if (resave) Resave();
    m_resavePending = false;
    isDisplayed = true;
    DisplayProcessRoutine = {};
}

void CompletedPanel::Resave() {
    std::shared_ptr<HistoricalObject> record = curTextureItem ? curTextureItem->HistoricalObj() : nullptr;
    if (!record || !globalControl) return;
    engine::Log::Info(kResaveLog);
    // Set before the record is turned into text, so that the stored copy carries the new time.
    record->UpdateStorageTime();
    const std::string& name = curTextureItem->textureInfoName;
    globalControl->SaveHistoricalObject(name, engine::codec::ToJsonText(*record));
    // Only a raster picture's coloring layer holds the replayed picture;
    // the others keep the picture the board grabbed.
    if (!IsPureVector() && !IsColorful() && m_coloringTexture)
        globalControl->SaveHistoricalColoring(name, *m_coloringTexture);
}

void CompletedPanel::HideNormalPanel() {
    // Has to come first: completing the replay refills the meshes through list_meshFilter, and the
    // copies in that list are destroyed further down.
    if (curTextureItem) StopDisplayProcess();
    // The images let go of their textures so that the next picture does not open with the art of
    // this one while its own is still loading.
    if (rawImg_lineDraft) rawImg_lineDraft->SetTexture(nullptr);
    if (rawImg_coloring) rawImg_coloring->SetTexture(nullptr);
    if (rawImg_colorfulColoring) {
        rawImg_colorfulColoring->SetTexture(nullptr);
        if (engine::ui::RawImage* art = FirstChildImage(rawImg_colorfulColoring.Get())) art->SetTexture(nullptr);
    }
    std::vector<GameObject*> copies;
    // Starts at 1 because entry 0 belongs to the layout and is reused; only its mesh is cleared.
    // The copies are made anew for the group count of the next picture.
    for (std::size_t i = 1; i < list_meshFilter.size(); ++i)
        if (list_meshFilter[i]) copies.push_back(&list_meshFilter[i]->gameObject());
    for (GameObject* copy : copies) engine::Runtime::Current().Destroy(copy);
    if (meshFilter_lineDraft) meshFilter_lineDraft->mesh()->Clear();
    list_meshFilter.clear();
    if (meshFilter_lineDraft) list_meshFilter.push_back(meshFilter_lineDraft);
    if (GameObject* button = Find(panel_normal.Get(), "tapBar/btn_continue")) button->SetActive(false);
    if (panel_normal) panel_normal->SetActive(false);
}

// ---- Saving and sharing ----------------------------------------------------------------

std::shared_ptr<engine::Texture2D> CompletedPanel::Grab(RectTransform& area) {
    // An overlay canvas draws in screen pixels; a camera canvas through its camera.
    const engine::Camera* camera = nullptr;
    // The root canvas decides how the area is drawn, so a nested canvas is traced up to it. The
    // camera stays null for an overlay canvas, whose world coordinates already are screen pixels.
    if (auto* canvas = area.gameObject().GetComponentInParent<engine::ui::Canvas>())
        if (engine::ui::Canvas* root = canvas->RootCanvas(); root && root->IsCameraCanvas()) camera = root->WorldCamera();
    // The corners run from bottom left to top left to top right, so the first three are enough for
    // the width and the height. This holds for an area that is not rotated on the screen.
    const auto corners = area.WorldCorners();
    const glm::vec2 bl = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const glm::vec2 tl = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    const glm::vec2 tr = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    // Fractions are cut off: a span of 700.8 pixels gives 700. A result of zero or less on either
    // side means there is nothing to read, and no texture is made.
    const int width = static_cast<int>(tr.x - bl.x);
    const int height = static_cast<int>(tl.y - bl.y);
    if (width <= 0 || height <= 0) {
        engine::Log::Error("CompletedPanel: the picture has no area on the screen");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, true);
    // Reads what has already been drawn, so callers must be at the end of a frame in which the
    // picture was visible. A failed read gives null, just like an empty area.
    if (!engine::Graphics::ReadPixels(*texture, engine::Rect(bl.x, bl.y, static_cast<float>(width), static_cast<float>(height)), 0, 0))
        return nullptr;
    texture->Apply();
    return texture;
}

void CompletedPanel::SaveAsPicture(RectTransform* area) {
    // Saving does not wait for the replay to run out but fills the remaining regions at once. A
    // puzzle shown without a picture has nothing to fill, so it is declared complete directly.
    if (curTextureItem) StopDisplayProcess();
    else isDisplayed = true;
    StartRoutine(SaveAsPictureIEnumerator(area));
}

engine::Routine CompletedPanel::SaveAsPictureIEnumerator(engine::Ref<RectTransform> area) {
    ++m_savesRunning;
    // Waits at least once even when the picture is already complete, because regions filled during
    // this frame are on the screen only after it has been drawn.
    do {
        co_await engine::WaitForEndOfFrame{};
    } while (!isDisplayed);
    // Stays true unless every step succeeds, so a vanished area, a failed grab and a failed write
    // all lead to the same error tip.
    bool isError = true;
    if (std::shared_ptr<engine::Texture2D> picture = area ? Grab(*area) : nullptr) {
        const std::vector<std::uint8_t> png = engine::codec::EncodeToPNG(*picture);
        if (auto saved = HueGardenGallery::SavePng(png, dates::Now())) {
            m_lastSavedPicture = saved->string();
            isError = false;
        }
    }
    // Lowered before the tip appears, so the count covers the waiting, the grab and the write but
    // not the message to the player.
    --m_savesRunning;
    if (globalControl)
        if (TipsPanel* tips = TipsPanel::Of(*globalControl)) tips->ShowSavePicture(isError);
}

void CompletedPanel::Share(RectTransform* area, RectTransform* alignedNode) {
    if (curTextureItem) StopDisplayProcess();
    else isDisplayed = true;
    StartRoutine(ShareIEnumerator(area, alignedNode));
}

engine::Routine CompletedPanel::ShareIEnumerator(engine::Ref<RectTransform> area, engine::Ref<RectTransform> alignedNode) {
    ++m_savesRunning;
    do {
        co_await engine::WaitForEndOfFrame{};
    } while (!isDisplayed);
    GameObject* overlay = gamePanelCanvas_completedPanel.Get();
    // The overlay is on the screen only for the grab. It is laid exactly over the shown picture,
    // and one more frame is waited so that it is drawn before the pixels are read.
    if (overlay) {
        overlay->SetActive(true);
        if (gamePanelCanvas_completedPanel_picture && alignedNode) {
            CopyRect(*gamePanelCanvas_completedPanel_picture, *alignedNode);
            GameObject* theirs = Find(&alignedNode->gameObject(), "mask");
            GameObject* ours = Find(&gamePanelCanvas_completedPanel_picture->gameObject(), "mask");
            if (theirs && ours) CopyRect(*RectTransform::Of(*ours), *RectTransform::Of(*theirs));
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // The node is asked for again after the wait, as it may have been destroyed meanwhile; a null
    // picture then ends the share.
    std::shared_ptr<engine::Texture2D> picture = area ? Grab(*area) : nullptr;
    // Hidden before any of the exits below, so that a failed grab or write does not leave the
    // overlay on the screen.
    if (gamePanelCanvas_completedPanel) gamePanelCanvas_completedPanel->SetActive(false);
    --m_savesRunning;
    if (!picture) co_return;
    // The file name is fixed, so each share replaces the picture of the one before and the folder
    // does not fill up.
    const std::filesystem::path path = engine::storage::Paths::DataFolder() / kShareFileName;
    if (!engine::storage::WriteFileAtomic(path, engine::codec::EncodeToPNG(*picture))) {
        engine::Log::Error("CompletedPanel: cannot write " + path.string());
        co_return;
    }
    ShareScreenshot(path.string());
}

std::string CompletedPanel::ReturnGalleryFolder() { return HueGardenGallery::ReturnGalleryFolder(); }

void CompletedPanel::RefreshGalleryFolder(const std::string& path) { HueGardenGallery::RefreshGalleryFolder(path); }

bool CompletedPanel::ShareScreenshot(const std::string& path) {
    using engine::host::ClassRef;
    using engine::host::NativeHandle;
    using engine::host::ObjectRef;
    const ClassRef intentClass(kIntentClass);
    ObjectRef intent(intentClass.New());
    if (!intent) return false;
    auto action = intentClass.GetStatic<std::string>("ACTION_SEND");
    auto uri = ClassRef(kUriClass).CallStatic<NativeHandle>("parse", "file://" + path);
    auto stream = intentClass.GetStatic<std::string>("EXTRA_STREAM");
    auto text = intentClass.GetStatic<std::string>("EXTRA_TEXT");
    // The chain stops at the first failure, and each value is tested before it is dereferenced. An
    // intent that lacks any of its parts is therefore not started.
    const bool built = action && intent.CallVoid("setAction", *action) && uri && *uri && stream &&
                       intent.CallVoid("putExtra", *stream, *uri) && text &&
                       intent.CallVoid("putExtra", *text, std::string(kShareText)) &&
                       intent.CallVoid("putExtra", std::string(kExtraSubject), std::string(kShareSubject)) &&
                       intent.CallVoid("setType", std::string(kShareType));
    if (!built) {
        engine::Log::Error("CompletedPanel: the share intent cannot be built");
        return false;
    }
    // The chooser where the host makes one; a host without choosers gets
    // the intent itself with the chooser's title.
    NativeHandle toStart = intent.Handle();
    if (std::shared_ptr<engine::host::NativeClass> native = engine::host::HostRegistry::FindClass(kIntentClass)) {
        std::optional<engine::host::Value> chooser =
            native->CallStatic("createChooser", {engine::host::Value(intent.Handle()), engine::host::Value(kShareChooserTitle)});
        std::optional<NativeHandle> handle = chooser ? chooser->As<NativeHandle>() : std::nullopt;
        // A missing or null chooser leaves the plain intent in place, so sharing still works on a
        // host that cannot build one.
        if (handle && *handle) toStart = *handle;
    }
    // Comparing the handles tells whether a chooser was made. The chooser was given its title when
    // it was created, so only the plain intent needs it as an extra.
    if (toStart == intent.Handle() && !intent.CallVoid("putExtra", std::string(kExtraTitle), std::string(kShareChooserTitle)))
        return false;
    if (!ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("startActivity", toStart)) {
        engine::Log::Error("CompletedPanel: the share intent cannot be started");
        return false;
    }
    return true;
}

// ---- The puzzle side -------------------------------------------------------------------------

void CompletedPanel::Continue() {
    // A picture outside any puzzle has nothing to continue with, so the button then acts like
    // going back.
    PuzzleItem* puzzle = curTextureItem ? curTextureItem->ThisPuzzle : nullptr;
    if (!puzzle) {
        GoBack();
        return;
    }
    // The picture view is emptied, but curTextureItem stays set. The puzzle views and the
    // next-picture button still find their puzzle through it.
    HideNormalPanel();
    std::string progress;
    // The call also fills in the progress text, which only the unfinished view shows.
    if (puzzle->IsCompleted(progress)) ShowPuzzleDonePanel();
    else ShowPuzzleUndonePanel(progress);
}

void CompletedPanel::ShowPuzzleUndonePanel(const std::string& progress) {
    if (panel_puzzle_undone) panel_puzzle_undone->SetActive(true);
    if (GameObject* object = Find(panel_puzzle_undone.Get(), "Text"))
        if (auto* text = object->GetComponent<engine::ui::Text>()) {
            // Without globalControl the key itself serves as the pattern. If the pattern is "Found
            // {0}" and the progress is "3/9", the label reads "Found 3/9"; a pattern without the
            // placeholder is shown unchanged.
            const std::string pattern = globalControl ? globalControl->GetLocalizationContent(kPuzzleProgressKey)
                                                      : std::string(kPuzzleProgressKey);
            text->SetText(Replace(pattern, "{0}", progress));
        }
    if (PuzzleItem* puzzle = curTextureItem ? curTextureItem->ThisPuzzle : nullptr)
        if (panel_puzzle_undone_picture) puzzle->PuzzleItemCompletedPanelToShow(&panel_puzzle_undone_picture->gameObject());
}

void CompletedPanel::ShowPuzzleDonePanel() {
    if (panel_puzzle_done) panel_puzzle_done->SetActive(true);
    GameObject* card = panel_puzzle_done_picture ? &panel_puzzle_done_picture->gameObject() : nullptr;
    // The view is reached both from a finished picture and from a puzzle opened directly, so the
    // puzzle is taken from whichever of the two is set.
    PuzzleItem* puzzle = CurrentPuzzle();
    if (puzzle && card) {
        puzzle->PuzzleItemCompletedPanelToShow(card);
        // True while the range's first completion is not recorded yet.
        if (globalControl && puzzle->IsActivityPuzzle &&
            globalControl->IsActivityPuzzleFirstDone(puzzle->eventStartDate, puzzle->eventEndDate)) {
            // Recorded before the reward tip is shown, so the same date range does not offer the
            // reward again when the view is reopened.
            globalControl->SetActivityPuzzleFirstDone(puzzle->eventStartDate, puzzle->eventEndDate);
            if (TipsPanel* tips = TipsPanel::Of(*globalControl))
                tips->ShowColoringCompleted(ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted);
            // The event is sent only when the player arrived through a picture, not when the
            // finished puzzle was opened by itself.
            if (curTextureItem)
                globalControl->UMEvent("puzzle", {{"puzzle_amount", dates::ToShortText(puzzle->eventStartDate) + "-" +
                                                                        dates::ToShortText(puzzle->eventEndDate)}});
        }
    }
    if (auto* animator = gameObject().GetComponent<engine::ui::Animator>()) animator->Play(kStatePuzzleDone);
}

void CompletedPanel::PuzzleDoneAnimationEvent() {
    PuzzleItem* puzzle = CurrentPuzzle();
    if (!puzzle || !globalControl) return;
    // The load may end after the view or the diagram node is gone, so both are held through Ref
    // and not as plain pointers.
    engine::Ref<GameObject> view = panel_puzzle_done.Get();
    engine::Ref<GameObject> diagram = Find(panel_puzzle_done_picture ? &panel_puzzle_done_picture->gameObject() : nullptr,
                                           "mask/rawImg_completionDiagram");
    globalControl->LoadTexture2D(
        "", PuzzleItem::CompletionDiagramUrl(puzzle->albumFolderName, puzzle->puzzleFolderName, puzzle->completionDiagramName),
        [view, diagram](const ResourceLoaderManager::Error& error, std::shared_ptr<engine::Texture2D> texture) {
            if (error && !error->empty()) {
                engine::Log::Error(*error);
                return;
            }
            // A diagram that comes after the view was hidden stays hidden.
            if (!view || !view->ActiveSelf() || !diagram || !texture) return;
            diagram->SetActive(true);
            if (auto* image = diagram->GetComponent<engine::ui::RawImage>()) image->SetTexture(std::move(texture));
        });
}

void CompletedPanel::HidePuzzleUndonePanel() {
    GameObject* card = panel_puzzle_undone_picture ? &panel_puzzle_undone_picture->gameObject() : nullptr;
    // Only our own card is released: the puzzle may be bound to a catalog card.
    if (PuzzleItem* puzzle = curTextureItem ? curTextureItem->ThisPuzzle : nullptr)
        if (card && puzzle->puzzleItemCard.Get() == card) puzzle->PuzzleItemCompletedPanelHide();
    if (panel_puzzle_undone) panel_puzzle_undone->SetActive(false);
}

void CompletedPanel::HidePuzzleDonePanel() {
    GameObject* card = panel_puzzle_done_picture ? &panel_puzzle_done_picture->gameObject() : nullptr;
    // Either source may be null: a picture may have no puzzle, and a panel opened from a puzzle
    // has no picture. A puzzle is released only when it is bound to this very card, so a binding
    // elsewhere stays intact.
    for (PuzzleItem* puzzle : {curTextureItem ? curTextureItem->ThisPuzzle : nullptr, curPuzzleItem.get()})
        if (puzzle && card && puzzle->puzzleItemCard.Get() == card) puzzle->PuzzleItemCompletedPanelHide();
    // Hidden again so that the next puzzle does not show this diagram before its own has been
    // loaded.
    if (GameObject* diagram = Find(card, "mask/rawImg_completionDiagram")) diagram->SetActive(false);
    if (auto* animator = gameObject().GetComponent<engine::ui::Animator>()) animator->Play(kStateNormal);
    if (panel_puzzle_done) panel_puzzle_done->SetActive(false);
}

void CompletedPanel::DirectJumpPuzzleDonePanel(const MessageArgs&) {
    // Ends a running replay and empties both other views first, so the jump works from either of
    // them. The current item is kept, since the finished view takes its puzzle from it.
    HideNormalPanel();
    HidePuzzleUndonePanel();
    ShowPuzzleDonePanel();
}

void CompletedPanel::NextPuzzle() {
    PuzzleItem* puzzle = curTextureItem ? curTextureItem->ThisPuzzle : nullptr;
    if (!puzzle || !globalControl) return;
    TipsPanel* tips = TipsPanel::Of(*globalControl);
    std::shared_ptr<TextureItem> next = puzzle->GetNext();
    // No next picture means there is nothing to open yet; the player gets a tip and the panel
    // stays where it is.
    if (!next) {
        if (tips) tips->ShowNextPuzzleOpensTomorrow();
        return;
    }
    // The lock is looked at only for ordinary puzzles; pictures of an activity puzzle open without
    // that test.
    if (puzzle->IsActivityPuzzle || !next->GetIsLock()) {
        // This panel leaves the stack before the next picture opens, so going back from it does
        // not lead here. The next picture is held by its own shared pointer and outlives the
        // release of the current one.
        GoBack();
        next->PlayGame();
        return;
    }
    // A locked picture leads to the purchase question while this panel stays open beneath it, so
    // declining changes nothing here.
    if (tips) tips->ShowWhetherToBuyTextureItem(next, true);
}

}  // namespace huegarden
