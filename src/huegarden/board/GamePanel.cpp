/*
 * Runs the colouring board: it turns the current picture into layers, number labels and colour
 * buttons, then tapped regions into fills until the picture is done. InitGame prepares the
 * picture, replays the saved fills and clicks the lowest-numbered colour. After that SelectColor
 * marks one colour's regions, a tap goes through DoColor, GetTouchPart and FillRegion, and
 * CountFill moves on to the next colour. Raster pictures live in byte buffers uploaded to
 * textures, vector ones in shapes refilled by group. Labels and colour lists hold Part addresses,
 * so the model's part list must stay put while a board is open.
 */
#include "src/huegarden/board/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
#include "engine/codec/Svg.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/root/AdsManager.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Unfilled vector regions are painted with this, so a change here shows on the board and in the
// saved picture alike.
constexpr engine::Color kWhite{1, 1, 1, 1};

// The same byte value that SelectColor writes into the raster prompt, so both kinds of picture
// mark the selected colour in one shade.
engine::Color Grey() {
    return engine::Color::FromBytes({GamePanel::kPromptGrey, GamePanel::kPromptGrey, GamePanel::kPromptGrey, 255});
}

// An all-zero colour stands for "nothing selected". Opaque black (0, 0, 0, 255) differs in its
// alpha and so still counts as a real colour.
bool IsNone(engine::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// Reads the number back from the button's own label, which InitGame uses as its sort key. A
// missing button or label gives 0.
int NumberOf(GameObject* button) {
    if (!button) return 0;
    engine::Transform* t = button->transform().Find("text_ColorId");
    auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (!text) return 0;
    try {
        return std::stoi(text->GetText());
    } catch (...) {
        // std::stoi throws on text without leading digits and on a number out of range; both end
        // as 0 here.
        return 0;
    }
}

// Size and marker change together, and passing false restores scale 1, so a pooled button can be
// reset with the same call.
void Highlight(GameObject* button, bool on) {
    if (!button) return;
    const float s = on ? GamePanel::kSelectedScale : 1.0f;
    button->transform().SetLocalScale({s, s, s});
    if (engine::Transform* node = button->transform().Find("node_Selected")) node->gameObject().SetActive(on);
}

// Every picture of the puzzle carries a completed record.
bool PuzzleCompleted(PuzzleItem& puzzle) {
    // An empty puzzle is not a completed one; without this test the loop would fall through to
    // true.
    if (puzzle.Dict_PuzzleTextureItem.empty()) return false;
    for (auto& [name, item] : puzzle.Dict_PuzzleTextureItem) {
        auto record = item ? item->HistoricalObj() : nullptr;
        if (!record || !record->IsCompleted()) return false;
    }
    return true;
}

}  // namespace

// ---- Finding the objects ----------------------------------------------------

GameObject* GamePanel::FindOnBoardCanvas(std::string_view path) const {
    // The board spans two object trees. Progress, buttons and labels hang under this second
    // canvas, while the picture layers are found by FindOnPanel.
    if (!gamePanelCanvas_GamePanel) return nullptr;
    engine::Transform* t = gamePanelCanvas_GamePanel->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Searches below the panel's own object, where the picture layers and the touch surface are.
GameObject* GamePanel::FindOnPanel(std::string_view path) const {
    engine::Transform* t = gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// A path without a button is logged and skipped, so one lacking object does not stop the rest of
// OnCreated.
void GamePanel::BindButton(std::string_view path, std::function<void()> action) {
    GameObject* object = FindOnBoardCanvas(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("GamePanel: no button " + std::string(path));
        return;
    }
    // Clearing first leaves exactly one action on the button, however often it is bound.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(action));
}

// Null until InitGame has picked up the current picture and again after RecyclingResources.
// Callers test it, and routines ask again after each wait in which the board may have been
// recycled.
TextureInfo* GamePanel::Info() const {
    return curGameTextureItem ? curGameTextureItem->textureInfo.get() : nullptr;
}

bool GamePanel::IsPureVector() const {
    const TextureInfo* info = Info();
    return info && info->IsPureVector;
}

// Pure vector wins when both flags are set: such a picture is never handled as a colourful one.
bool GamePanel::IsColorful() const {
    const TextureInfo* info = Info();
    return info && !info->IsPureVector && info->IsColorful;
}

std::shared_ptr<HistoricalObject> GamePanel::Record() const {
    return curGameTextureItem ? curGameTextureItem->HistoricalObj() : nullptr;
}

// Null for raster pictures and for vector ones not yet tessellated. The pointer leads into the
// model, so writing through it changes the shapes that are drawn.
std::vector<std::vector<engine::TessellatedShapePtr>>* GamePanel::Groups() const {
    TextureInfo* info = Info();
    if (!info || !info->IsPureVector || !info->List_PureVectorGeometrys) return nullptr;
    return &*info->List_PureVectorGeometrys;
}

// Looks up by the address of the part, not its id, so a copy of a Part finds no label.
engine::GameObject* GamePanel::LabelOf(const Part& part) const {
    auto it = dict_NumberText.find(&part);
    return it == dict_NumberText.end() ? nullptr : it->second.Get();
}

// ---- Creation and the panel hooks ---------------------------------------------

void GamePanel::OnCreated() {
    BasePanel::OnCreated();
    // The second canvas is a scene object outside this panel, so it is looked up by name and must
    // exist before the panel is created.
    if (GameObject* canvas = GameObject::Find(GamePanelTemplate::kBoardCanvasName)) {
        if (engine::Transform* t = canvas->transform().Find(GamePanelTemplate::kBoardCanvasChild))
            gamePanelCanvas_GamePanel = &t->gameObject();
    }
    if (!gamePanelCanvas_GamePanel) engine::Log::Error("GamePanel: no scene object \"GamePanelCanvas/GamePanel\"");
    if (GameObject* board = FindOnBoardCanvas("mask_ColoringBoard/ColoringBoard"))
        gamePanelCanvas_GamePanel_ColoringBoard = RectTransform::Of(*board);

    if (GameObject* board = FindOnPanel("mask_ColoringBoard/ColoringBoard")) coloringBoard = RectTransform::Of(*board);
    // A layer that is not found becomes null rather than an error; later code tests each layer
    // before using it.
    auto raw = [this](const char* name) -> engine::ui::RawImage* {
        GameObject* object = coloringBoard ? (coloringBoard->transform().Find(name) ? &coloringBoard->transform().Find(name)->gameObject() : nullptr) : nullptr;
        return object ? object->GetComponent<engine::ui::RawImage>() : nullptr;
    };
    rawImg_Coloring = raw("rawImg_Coloring");
    rawImg_ColorfulColoring = raw("rawImg_ColorfulColoring");
    rawImg_Prompt = raw("rawImg_Prompt");
    rawImg_LineDraft = raw("rawImg_LineDraft");
    rawImg_LineDraft1 = raw("rawImg_LineDraft1");
    if (coloringBoard)
        if (engine::Transform* t = coloringBoard->transform().Find("container_MeshFilter_LineDraft/meshFilter_LineDraft"))
            meshFilter_LineDraft = t->gameObject().GetComponent<engine::MeshFilter>();
    list_meshFilter.clear();
    // Entry 0 is the template's own filter and stays for the life of the panel. Entries from 1 up
    // are clones that InitGame adds and RecyclingResources destroys.
    if (meshFilter_LineDraft) list_meshFilter.push_back(meshFilter_LineDraft);

    auto text = [this](const char* path) -> engine::ui::Text* {
        GameObject* object = FindOnBoardCanvas(path);
        return object ? object->GetComponent<engine::ui::Text>() : nullptr;
    };
    text_ColoringProgress = text("img_ColoringProgressBg/text_ColoringProgress");
    if (GameObject* bar = FindOnBoardCanvas("img_ColoringProgressBg/img_ColoringProgress"))
        img_ColoringProgress = bar->GetComponent<engine::ui::Image>();
    BindButton("btn_GoBack", [this] { GoBack(); });
    BindButton("btn_FindPart", [this] { StartRoutine(FindPart()); });
    if (GameObject* scroll = FindOnBoardCanvas("scroll_ColorBtn"))
        if (auto* view = scroll->GetComponent<engine::ui::ScrollRect>())
            if (view->Content()) container_btn_Color = &view->Content()->gameObject();
    text_NumberOfPrompts = text("btn_FindPart/img_NumberOfPromptsBg/text_NumberOfPrompts");
    text_RemaingPart = text("img_RemainingPartBg/text_RemaingPart");
    BindButton("btn_Test", [this] { TestButton(); });

    // The three textures are made once and reused for each picture; only their pixels change, so
    // the images can keep pointing at them.
    m_coloringTexture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::TextureFormat::RGBA32, false);
    m_colorfulTexture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::TextureFormat::RGBA32, false);
    m_promptTexture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::TextureFormat::RGBA32, false);
    if (rawImg_Coloring) rawImg_Coloring->SetTexture(m_coloringTexture);
    if (rawImg_ColorfulColoring) rawImg_ColorfulColoring->SetTexture(m_colorfulTexture);
    if (rawImg_Prompt) rawImg_Prompt->SetTexture(m_promptTexture);

    // Precomputes which cells of a square of side 2r + 1 lie in the circle around its centre. With
    // r = 2 the square is 5 x 5: cell (0, 2) is at distance 2 and belongs, corner (0, 0) is at
    // about 2.83 and does not.
    const int r = touchCircleRadius;
    const int side = 2 * r + 1;
    touchCircle.assign(static_cast<std::size_t>(side * side), false);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            touchCircle[static_cast<std::size_t>(i * side + j)] =
                std::sqrt(static_cast<float>((j - r) * (j - r) + (i - r) * (i - r))) <= static_cast<float>(r);
    // Needs coloringBoard, which was looked up above.
    InitColoringBoard();
}

// Gives the board a quad with a collider, so the ray cast in DoColor can hit it and return a
// texture coordinate.
void GamePanel::InitColoringBoard() {
    if (!coloringBoard) return;
    GameObject& board = coloringBoard->gameObject();
    auto* filter = board.GetComponent<engine::MeshFilter>();
    if (!filter) filter = board.AddComponent<engine::MeshFilter>();
    std::shared_ptr<engine::Mesh> mesh = filter->mesh();
    mesh->Clear();
    const auto corners = coloringBoard->LocalCorners();  // bottom-left, top-left, top-right, bottom-right
    mesh->SetVertices({corners[0], corners[1], corners[2], corners[3]});
    // One pair per corner in the order of LocalCorners, so (0, 0) is the bottom left and (1, 1)
    // the top right. PixelOf relies on this mapping; swapping two entries would send taps to the
    // wrong pixels.
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    auto* collider = board.GetComponent<engine::MeshCollider>();
    if (!collider) collider = board.AddComponent<engine::MeshCollider>();
    // Handed over last, when the mesh already has its vertices, triangles and bounds.
    collider->SetSharedMesh(mesh);
}

void GamePanel::OnFirstFrame() {
    // The key is written on the first showing and lives in the settings, so the help opens by
    // itself only once per installation's settings.
    if (!engine::storage::Settings::HasKey(kHelpShowKey)) {
        if (GameObject* help = FindOnBoardCanvas("panel_Help")) help->SetActive(true);
        engine::storage::Settings::SetInt(kHelpShowKey, 1);
    }
    // The flag keeps a repeated call from adding the listeners twice, which would run each handler
    // twice per message.
    if (globalControl && !m_listenersAdded) {
        m_listenersAdded = true;
        globalControl->AddListener(MethodName::UpdateTapBarTopUI,
                                   MessageDelegate([this](const MessageArgs& a) { UpdateTapBarTopUI(a); }));
        globalControl->AddListener(MethodName::GamePanelJumpsToCompletedPanel,
                                   MessageDelegate([this](const MessageArgs& a) { GamePanelJumpsToCompletedPanel(a); }));
        // The first build sent its refresh before anyone listened.
        UpdateTapBarTopUI({});
    }
}


void GamePanel::OnEnter() {
    BasePanel::OnEnter();
    if (gamePanelCanvas_GamePanel) gamePanelCanvas_GamePanel->SetActive(true);
    // Cleared before the routine starts, because the quit and pause hooks use it to tell a
    // finished board from one still being built.
    m_initGameEnded = false;
    StartRoutine(InitGame());
    GlobalControl::InitPanelBanner();
    tesselka::AdsManager::InitIntl();
    tesselka::AdsManager::LoadingVideo();
}

// The second canvas is not a child of this panel, so hiding the panel alone would leave its labels
// and buttons on screen. OnExit has to do the same.
void GamePanel::OnPause() {
    BasePanel::OnPause();
    if (gamePanelCanvas_GamePanel) gamePanelCanvas_GamePanel->SetActive(false);
    tesselka::AdsManager::DestroyAd();
}

void GamePanel::OnExit() {
    BasePanel::OnExit();
    if (gamePanelCanvas_GamePanel) gamePanelCanvas_GamePanel->SetActive(false);
    tesselka::AdsManager::DestroyAd();
}

// Only shows the board again. Unlike OnEnter it does not run InitGame, so fills, selection and
// zoom stay as they were.
void GamePanel::OnResume() {
    BasePanel::OnResume();
    if (gamePanelCanvas_GamePanel) gamePanelCanvas_GamePanel->SetActive(true);
    GlobalControl::InitPanelBanner();
}

// Blocks or admits pointer events for the whole panel while AnimateTo moves the board, so that a
// drag cannot pull against the animation.
void GamePanel::SetTouches(bool on) {
    if (canvasGroup()) canvasGroup()->SetBlocksRaycasts(on);
}

// ---- InitGame -------------------------------------------------------------------

engine::Routine GamePanel::InitGame() {
    co_await engine::WaitForEndOfFrame{};
    // The board may still carry the zoom and offset of the previous picture; the new one starts at
    // full view.
    if (coloringBoard) {
        coloringBoard->transform().SetLocalScale({1, 1, 1});
        coloringBoard->SetAnchoredPosition({0, 0});
    }
    // Id 0 with an all-zero colour means no selection; DoColor and FindPart return early on it.
    selectedColorId = 0;
    selectedColor = {0, 0, 0, 0};
    if (text_RemaingPart) text_RemaingPart->SetText("0");
    curGameTextureItem = nullptr;
    // The cast gives null when the registry holds no picture or one of another type, and the test
    // of info below then ends the build.
    if (globalControl)
        curGameTextureItem = std::dynamic_pointer_cast<TextureItem>(globalControl->GetCurrentGameTextureItem());
    TextureInfo* info = Info();
    if (!info) {
        engine::Log::Error("GamePanel: the current picture has no model to build the board from");
        if (globalControl)
            if (LoadingPanel* loading = LoadingPanel::Of(*globalControl)) loading->HideLoading();
        // The loading screen is taken down first, since GoBack refuses to work while it is active.
        // m_initGameEnded stays false, so nothing is saved for this board.
        co_return;
    }
    // RecyclingResources clears the parts of raster pictures, so they are parsed anew on each
    // visit. Vector parts stay in the model.
    if (!info->IsPureVector) info->ParseParts();
    if (globalControl) globalControl->SendEvent(MethodName::UpdateTapBarTopUI, {});
    co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
    // The board may have been left during the wait, which empties curGameTextureItem, so the
    // pointer from before the wait must not be used.
    info = Info();
    if (!info) co_return;

    // Layers and line art.
    const bool pureVector = info->IsPureVector;
    const bool colorful = !pureVector && info->IsColorful;
    const bool hasSvg = !info->SVGStr.empty();
    auto show = [](engine::ui::RawImage* image, bool on) {
        if (image) image->gameObject().SetActive(on);
    };
    // Chooses the visible layers by kind. A raster picture without an SVG shows bitmap line art, a
    // colourful one shows its masked picture in place of the flat fills, and a vector one shows
    // only its meshes.
    show(rawImg_LineDraft.Get(), !pureVector && !hasSvg);
    show(rawImg_LineDraft1.Get(), !pureVector && !hasSvg);
    show(rawImg_Coloring.Get(), !pureVector && !colorful);
    show(rawImg_Prompt.Get(), !pureVector);
    show(rawImg_ColorfulColoring.Get(), colorful);
    // ColoringCompleted switches the mask off to reveal the whole picture, so it has to be on
    // again before a new colourful picture opens.
    if (rawImg_ColorfulColoring && colorful)
        if (auto* mask = rawImg_ColorfulColoring->gameObject().GetComponent<engine::ui::Mask>()) mask->SetEnabled(true);
    for (engine::MeshFilter* filter : list_meshFilter)
        if (filter) filter->gameObject().SetActive(hasSvg);

    if (!hasSvg) {
        if (globalControl && curGameTextureItem) {
            engine::Ref<engine::ui::RawImage> first = rawImg_LineDraft.Get();
            engine::Ref<engine::ui::RawImage> second = rawImg_LineDraft1.Get();
            const std::string folder = curGameTextureItem->textureInfoFolderName;
            const std::string name = curGameTextureItem->textureInfoName;
            // The answer can come after the images are gone. The callback therefore holds two
            // Refs, tests them before use and does not touch the panel.
            globalControl->LoadTexture2D(
                picture_urls::BuiltinLineDraft(folder, name),
                GlobalControl::DefaultServer() + "Quorvex/TextureInfoFolder_v4/" + folder + "/LineDraft/" + name + ".png",
                [first, second](const ResourceLoaderManager::Error& error, std::shared_ptr<engine::Texture2D> texture) {
                    if (error && !error->empty()) {
                        engine::Log::Error(*error);
                        return;
                    }
                    if (first) first->SetTexture(texture);
                    if (second) second->SetTexture(texture);
                });
        }
    } else {
        // Tessellated shapes stay on the model, so a second visit to the same picture skips the
        // import.
        const bool missing = pureVector ? !info->List_PureVectorGeometrys : !info->SVGGeometry;
        if (missing) {
            engine::codec::SvgImportSettings settings;
            settings.dpi = 0;
            settings.pixelsPerUnit = 1;
            settings.windowWidth = 0;
            settings.windowHeight = 0;
            engine::codec::SvgTessellationOptions options;
            options.stepDistance = 1;
            // Vector regions are the fills themselves and get a ten times finer sampling step than
            // line art laid over pixels.
            options.samplingStepSize = pureVector ? 0.1f : 1.0f;
            std::string error;
            auto shapes = engine::codec::ImportSvg(info->SVGStr, settings, options, &error);
            if (!shapes) {
                // The regions stay without shapes; they still count and fill.
                engine::Log::Error("GamePanel: the picture's SVG does not import: " + error);
                // An empty result still goes through SetSVGGeometry, so the code below has a shape
                // list to work with rather than a missing one.
                shapes.emplace();
            }
            info->SetSVGGeometry(std::move(*shapes));
        }
        if (!pureVector) {
            // Brings the drawing's width to the board's 1024 units: an SVG 2048 wide gives 2
            // pixels per unit, one 512 wide gives 0.5. A width of 0 falls back to 1, since a zero
            // divisor must not reach FillMesh.
            m_lineArtPixelsPerUnit = info->SVGWidth != 0 ? static_cast<float>(info->SVGWidth) / kSide : 1.0f;
            if (meshFilter_LineDraft && info->SVGGeometry)
                engine::FillMesh(*meshFilter_LineDraft->mesh(), *info->SVGGeometry, m_lineArtPixelsPerUnit, false);
        } else {
            m_lineArtPixelsPerUnit = 1.0f;
            // Shapes outlive a visit and may still hold the grey of an earlier selection. Parts
            // already coloured keep their fill, and ReplayHistory sets it again from the record.
            for (Part& part : info->PartsList)
                if (!part.isColored && part.Geom) part.Geom->SetFillColor(kWhite);
            const std::size_t groups = Groups() ? Groups()->size() : 0;
            // One mesh filter is needed per group, and entry 0 is already there. For three groups
            // the loop makes clones 1 and 2; a picture with a single group or none needs no clone.
            if (meshFilter_LineDraft && list_meshFilter.size() != std::max<std::size_t>(groups, 1)) {
                GameObject* parent = meshFilter_LineDraft->gameObject().transform().Parent()
                                         ? &meshFilter_LineDraft->gameObject().transform().Parent()->gameObject()
                                         : nullptr;
                for (std::size_t k = list_meshFilter.size(); k < groups; ++k) {
                    GameObject* clone = GamePanelTemplate::BuildMeshFilter(parent);
                    // Clone k sits at depth -k, so the layers do not share one plane.
                    if (auto* rect = RectTransform::Of(*clone))
                        rect->SetAnchoredPosition3D({0, 0, -static_cast<float>(k)});
                    list_meshFilter.push_back(clone->GetComponent<engine::MeshFilter>());
                }
            }
            co_await engine::NextFrame{};
            co_await engine::WaitForEndOfFrame{};
            // Asked again for the same reason as after the first wait: the picture can be gone by
            // now.
            info = Info();
            if (!info) co_return;
            RefillAllGroups();
        }
    }

    // Pixel buffers.
    if (pureVector) {
        // Emptied first, so a failed decode leaves a buffer of the wrong size. Matches checks that
        // size and then finds no region, instead of reading the previous picture's indices.
        pixels_RecolorPng.clear();
        engine::codec::ImageLimits limits;
        limits.maxSide = kSide;
        auto image = engine::codec::DecodeImage(info->RecolorPng, limits);
        if (image && image->width == kSide && image->height == kSide) pixels_RecolorPng = std::move(image->pixels);
        else engine::Log::Error("GamePanel: the recolor image is not a 1024 x 1024 picture; taps find no region");
    } else {
        // Four bytes per pixel: 1024 x 1024 makes 4,194,304. The upload methods accept only that
        // size, so a picture of other dimensions is not sent to the textures.
        const std::size_t bytes = static_cast<std::size_t>(info->TexWidth) * static_cast<std::size_t>(info->TexHeight) * 4;
        pixels_Coloring.assign(bytes, 0);
        pixels_Prompt.assign(bytes, 0);
        // The full-colour picture is the first child of the masking image. Filled regions in the
        // mask's texture let it show through, so a fill uncovers the art instead of painting a
        // flat colour.
        if (rawImg_ColorfulColoring) {
            if (engine::Transform* child = rawImg_ColorfulColoring->transform().ChildCount() > 0
                                               ? rawImg_ColorfulColoring->transform().GetChild(0)
                                               : nullptr) {
                auto* art = child->gameObject().GetComponent<engine::ui::RawImage>();
                if (art && colorful) {
                    engine::codec::ImageLimits limits;
                    limits.maxSide = kSide;
                    auto image = engine::codec::DecodeImage(info->ColorfulPng, limits);
                    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide, engine::TextureFormat::RGBA32, false);
                    if (image && image->width == kSide && image->height == kSide) {
                        texture->SetPixels32(image->pixels);
                        texture->Apply();
                    } else {
                        engine::Log::Error("GamePanel: the full-colour image is not a 1024 x 1024 picture");
                    }
                    // Set after a failed decode too; the board then opens without the art but
                    // stays usable.
                    art->SetTexture(texture);
                }
            }
        }
    }

    // This order matters. The replay marks parts as coloured and counts them, the progress reads
    // that count, and labels and buttons are made only for parts still uncoloured.
    ReplayHistory();
    UpdateProgress();
    BuildLabelsAndButtons();

    // Sorted from high to low so that the lowest number ends up at the back, where AutoColorBtn
    // picks it.
    std::sort(colorBtnList.begin(), colorBtnList.end(),
              [](const auto& a, const auto& b) { return NumberOf(a.Get()) > NumberOf(b.Get()); });
    // Each button is moved to the front in turn, which reverses the list on screen: for 3, 2, 1
    // first 3 leads, then 2, then 1, and the row reads 1, 2, 3.
    for (const auto& button : colorBtnList)
        if (button) button->transform().SetAsFirstSibling();
    AutoColorBtn();
    if (globalControl)
        if (LoadingPanel* loading = LoadingPanel::Of(*globalControl)) loading->HideLoading();
    // Set last, when the record and the board agree; from here on the quit and pause hooks may
    // save.
    m_initGameEnded = true;
}

void GamePanel::ReplayHistory() {
    // Counted from zero on each visit, because vector parts can still be marked as coloured from
    // an earlier one.
    coloredPartCount = 0;
    TextureInfo* info = Info();
    auto record = Record();
    if (!info || !record) return;
    auto& order = record->List_HistoricalColoring;
    if (!order.empty()) {
        // A damaged file may name regions this picture lacks or name one
        // twice; either would break the count that ends the picture.
        std::vector<std::int32_t> kept;
        // insert reports whether the id was new, so the first mention is kept in its place and
        // later ones drop out: 4, 7, 4 becomes 4, 7.
        std::set<std::int32_t> seen;
        for (std::int32_t id : order)
            if (info->ContainsPartId(id) && seen.insert(id).second) kept.push_back(id);
        if (kept.size() != order.size()) {
            engine::Log::Warning("历史记录与当前textureinfo存在不匹配");
            // The cleaned list replaces the one in the record, so the next save writes it back
            // without the bad entries.
            order = std::move(kept);
        }
        for (std::int32_t id : order) {
            auto it = std::find_if(info->PartsList.begin(), info->PartsList.end(),
                                   [id](const Part& p) { return p.PartId == id; });
            if (it == info->PartsList.end()) continue;
            Part& part = *it;
            if (info->IsPureVector) {
                if (part.Geom) part.Geom->SetFillColor(engine::Color::FromBytes(part.PartColor));
            } else if (part.PixelsVectors) {
                for (const Vec2& p : *part.PixelsVectors) {
                    // Byte offset of a pixel in rows of TexWidth, four bytes each. With a width of
                    // 1024, pixel (10, 2) is at (10 + 2 * 1024) * 4 = 8232. Offsets past the end
                    // of the buffer are skipped on the next line.
                    const std::size_t at = (static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * info->TexWidth) * 4;
                    if (at + 3 >= pixels_Coloring.size()) continue;
                    pixels_Coloring[at] = part.PartColor.r;
                    pixels_Coloring[at + 1] = part.PartColor.g;
                    pixels_Coloring[at + 2] = part.PartColor.b;
                    pixels_Coloring[at + 3] = part.PartColor.a;
                }
            }
            part.isColored = true;
            ++coloredPartCount;
        }
    }
    // Meshes and textures are brought up to date once after the loop, not once per region. The
    // prompt is uploaded as well, to replace whatever the texture held before.
    if (info->IsPureVector) {
        RefillAllGroups();
    } else {
        UploadColoring();
        UploadPrompt();
    }
}

void GamePanel::BuildLabelsAndButtons() {
    // The maps are keyed by or filled with Part addresses of the current model, so entries of an
    // earlier picture must not survive.
    dict_DigitalPart.clear();
    colorBtnList.clear();
    dict_NumberText.clear();
    TextureInfo* info = Info();
    if (!info) return;
    engine::Log::Info("色块数量:" + std::to_string(info->PartsList.size()));
    PoolManager* pools = globalControl ? PoolManager::Of(*globalControl) : nullptr;
    GameObject* labels = gamePanelCanvas_GamePanel_ColoringBoard
                             ? (gamePanelCanvas_GamePanel_ColoringBoard->transform().Find("container_text_Digital")
                                    ? &gamePanelCanvas_GamePanel_ColoringBoard->transform().Find("container_text_Digital")->gameObject()
                                    : nullptr)
                             : nullptr;
    // Taken by reference on purpose: the address of each part goes into dict_NumberText and
    // dict_DigitalPart.
    for (Part& part : info->PartsList) {
        // A colour whose regions were all replayed therefore gets neither a button nor an entry in
        // dict_DigitalPart.
        if (part.isColored) continue;
        if (pools) {
            if (GameObject* label = pools->Spawn(kTextDigital, labels)) {
                dict_NumberText[&part] = label;
                if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(std::to_string(part.ColorId));
                if (auto* rect = RectTransform::Of(*label)) {
                    // The label is laid out in a large box and then scaled down by MaxR / 100.
                    // MaxR 50 gives a box of 100 at scale 0.5, so 50 units; MaxR 3 gives 200 at
                    // 0.03, so 6 units, twice what the smaller box would leave.
                    const float box = part.MaxR < 4 ? 200.0f : 100.0f;
                    rect->SetSizeDelta({box, box});
                    const float s = static_cast<float>(part.MaxR) / 100.0f;
                    label->transform().SetLocalScale({s, s, 1});
                    // Vector centres count y from the top while the label's position counts from
                    // the bottom, so they are flipped: 200 becomes 1024 - 200 = 824. Raster
                    // centres are used as they are.
                    const float y = info->IsPureVector ? static_cast<float>(kSide - part.CenterPoint.y)
                                                       : static_cast<float>(part.CenterPoint.y);
                    rect->SetAnchoredPosition({static_cast<float>(part.CenterPoint.x), y});
                }
            }
        }
        // The first region seen of a colour creates its button; later ones only join the list, so
        // there is one button per colour number.
        if (!dict_DigitalPart.contains(part.ColorId)) {
            GameObject* button = pools ? pools->Spawn(kBtnColor, container_btn_Color.Get()) : nullptr;
            if (button) {
                const int colorId = part.ColorId;
                const engine::Color32 color = part.PartColor;
                engine::Ref<GameObject> self = button;
                if (auto* b = button->GetComponent<engine::ui::Button>()) {
                    // A button from the pool can still have the listener of the colour it served
                    // before, and would otherwise select both.
                    b->OnClick().RemoveAllListeners();
                    b->OnClick().AddListener([this, colorId, color, self] { SelectColor(colorId, color, self.Get()); });
                }
                if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetColor(engine::Color::FromBytes(color));
                if (engine::Transform* t = button->transform().Find("text_ColorId")) {
                    if (auto* text = t->gameObject().GetComponent<engine::ui::Text>()) {
                        text->SetText(std::to_string(colorId));
                        // Largest plus smallest channel is twice the HSL lightness on a scale of 0
                        // to 510, so 258 is just above the middle. (200, 100, 40) gives 240 and
                        // white text, (250, 200, 120) gives 370 and black text.
                        const int sum = std::max({color.r, color.g, color.b}) + std::min({color.r, color.g, color.b});
                        text->SetColor(sum < 258 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
                    }
                }
                // Undoes a highlight that the pooled button may have kept.
                Highlight(button, false);
                colorBtnList.emplace_back(button);
            }
            dict_DigitalPart[part.ColorId];
        }
        dict_DigitalPart[part.ColorId].push_back(&part);
    }
    engine::Log::Info("剩余颜色按钮数量:" + std::to_string(colorBtnList.size()));
}

// Goes through the button's click, so an automatic choice runs the same SelectColor as a tap. With
// no buttons left it does nothing, and the selection stays as the caller set it.
void GamePanel::AutoColorBtn() {
    if (colorBtnList.empty() || !colorBtnList.back()) return;
    if (auto* button = colorBtnList.back()->GetComponent<engine::ui::Button>()) button->OnClick().Invoke();
}

// ---- Drawing ---------------------------------------------------------------------

void GamePanel::RefillGroup(std::size_t group) {
    auto* groups = Groups();
    // Group g is drawn by filter g. An index without a counterpart on either side is ignored, for
    // instance when the import failed and there are no shapes.
    if (!groups || group >= groups->size() || group >= list_meshFilter.size() || !list_meshFilter[group]) return;
    engine::FillMesh(*list_meshFilter[group]->mesh(), (*groups)[group], 1.0f, false);
}

void GamePanel::RefillAllGroups() {
    auto* groups = Groups();
    if (!groups) return;
    for (std::size_t g = 0; g < groups->size(); ++g) RefillGroup(g);
}

void GamePanel::UploadColoring() {
    // Anything but a full 1024 x 1024 RGBA buffer is refused, since the texture was made for
    // exactly that many bytes.
    if (pixels_Coloring.size() != static_cast<std::size_t>(kSide) * kSide * 4) return;
    // For a colourful picture the bytes go to the masking image, otherwise to the image that shows
    // the fills directly.
    engine::Texture2D* target = IsColorful() ? m_colorfulTexture.get() : m_coloringTexture.get();
    if (!target) return;
    target->LoadRawTextureData(pixels_Coloring);
    target->Apply();
}

void GamePanel::UploadPrompt() {
    // Same size rule as in UploadColoring.
    if (!m_promptTexture || pixels_Prompt.size() != static_cast<std::size_t>(kSide) * kSide * 4) return;
    m_promptTexture->LoadRawTextureData(pixels_Prompt);
    m_promptTexture->Apply();
}

// ---- Selecting, tapping and filling -------------------------------------------------

void GamePanel::SelectColor(int colorId, engine::Color32 color, GameObject* button) {
    // Marks the unfilled regions of one colour in grey, takes back the marks of the colour before
    // and counts what is left. It is reached by button clicks only, whether from the player or
    // from AutoColorBtn.
    selectedColorId = colorId;
    selectedColor = color;
    // Off before on: choosing the selected button again leaves it highlighted.
    if (selectedColorBtnObject) Highlight(selectedColorBtnObject.Get(), false);
    selectedColorBtnObject = button;
    Highlight(button, true);
    TextureInfo* info = Info();
    const bool pureVector = info && info->IsPureVector;
    std::set<std::size_t> groups;
    if (pureVector) {
        // Only unfilled shapes go back to white; a filled one has its final colour and must be
        // left alone.
        for (auto& [id, parts] : dict_DigitalPart) {
            if (id == colorId) continue;
            for (Part* part : parts)
                if (!part->isColored && part->Geom) {
                    part->Geom->SetFillColor(kWhite);
                    // Ten consecutive shapes share a group: GeomIndex 23 belongs to group 2. The
                    // set makes sure that a group is refilled once, however many of its shapes
                    // changed.
                    groups.insert(static_cast<std::size_t>(part->GeomIndex / 10));
                }
        }
        for (std::size_t g : groups) RefillGroup(g);
        groups.clear();
    } else {
        // The raster prompt is a layer of its own, so it can be wiped whole without touching the
        // fills.
        std::fill(pixels_Prompt.begin(), pixels_Prompt.end(), 0);
    }
    // Counted afresh from the parts, so it is right again whatever CountFill left in it.
    remainPartCount = 0;
    // An id without an entry leaves the count at 0 and marks nothing.
    if (auto it = dict_DigitalPart.find(colorId); it != dict_DigitalPart.end()) {
        for (Part* part : it->second) {
            if (part->isColored) continue;
            if (pureVector) {
                if (part->Geom) {
                    part->Geom->SetFillColor(Grey());
                    groups.insert(static_cast<std::size_t>(part->GeomIndex / 10));
                }
            } else if (part->PixelsVectors && info) {
                for (const Vec2& p : *part->PixelsVectors) {
                    const std::size_t at = (static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * info->TexWidth) * 4;
                    if (at + 3 >= pixels_Prompt.size()) continue;
                    pixels_Prompt[at] = kPromptGrey;
                    pixels_Prompt[at + 1] = kPromptGrey;
                    pixels_Prompt[at + 2] = kPromptGrey;
                    pixels_Prompt[at + 3] = 255;
                }
            }
            ++remainPartCount;
        }
    }
    if (pureVector) {
        for (std::size_t g : groups) RefillGroup(g);
    } else {
        UploadPrompt();
    }
    if (text_RemaingPart) text_RemaingPart->SetText(std::to_string(remainPartCount));
}

void GamePanel::OnPointerUp(engine::ui::PointerEventData& data) {
    // Releases over another object are ignored, and so is a release after the board is gone.
    if (!coloringBoard || data.pointerCurrentRaycast.object != &coloringBoard->gameObject()) return;
    oneFingerDrag = false;
    twoFingerDrag = false;
    // Only a finger that stayed within the threshold counts as a tap, so the end of a pan does not
    // fill a region.
    if (glm::distance(pointerDownPos, data.position) <= kTapThreshold) DoColor();
}

// Scales a texture coordinate to a pixel: 0.5 becomes 512. The far edge, 1.0, would become 1024
// and is clamped to 1023, the last valid index.
Vec2 GamePanel::PixelOf(glm::vec2 uv) {
    auto axis = [](float t) {
        const int v = static_cast<int>(t * static_cast<float>(kSide));
        return std::clamp(v, 0, kSide - 1);
    };
    return {axis(uv.x), axis(uv.y)};
}

void GamePanel::DoColor() {
    // Once the last region is filled the selection is empty, so further taps stop here and cannot
    // start the completion again.
    if (selectedColorId == 0 || IsNone(selectedColor)) return;
    engine::Camera* camera = engine::Camera::main();
    const engine::Ray ray = engine::ui::RectTransformUtility::ScreenPointToRay(camera, engine::Input::mousePosition());
    engine::RaycastHit hit;
    // The hit must be the board itself; another collider in front of it means no fill.
    if (engine::Physics::Raycast(ray, hit) && coloringBoard && hit.gameObject() == &coloringBoard->gameObject()) {
        if (Part* part = GetTouchPart(PixelOf(hit.textureCoord))) FillRegion(*part);
    }
    CompletionTest();
}

// Tells whether a pixel belongs to a part that can still be filled. Vector pictures compare
// palette indices, raster ones search the part's own pixel list.
bool GamePanel::Matches(const Part& part, int px, int py) const {
    if (part.isColored) return false;
    if (IsPureVector()) {
        // Fails after an unusable recolor image, whose buffer stays empty, and so keeps the index
        // below in range.
        if (pixels_RecolorPng.size() != static_cast<std::size_t>(kSide) * kSide) return false;
        return pixels_RecolorPng[static_cast<std::size_t>(py) * kSide + static_cast<std::size_t>(px)] == part.ColorIndex;
    }
    // The cheap box test spares the search through the pixel list, which is linear, for most
    // pixels far from the part.
    if (px < part.PosXMin || px > part.PosXMax || py < part.PosYMin || py > part.PosYMax) return false;
    if (!part.PixelsVectors) return false;
    const Vec2 point{px, py};
    return std::find(part.PixelsVectors->begin(), part.PixelsVectors->end(), point) != part.PixelsVectors->end();
}

Part* GamePanel::GetTouchPart(Vec2 pixel) {
    // Only parts of the selected colour are candidates, so a tap on a region of another colour can
    // still fill a selected one close by.
    auto it = dict_DigitalPart.find(selectedColorId);
    if (it == dict_DigitalPart.end()) return nullptr;
    const auto& parts = it->second;
    // The exact pixel is tried first, so a direct hit beats any neighbour in the circle.
    if (pixel.x >= 0 && pixel.x < kSide && pixel.y >= 0 && pixel.y < kSide)
        for (Part* part : parts)
            if (Matches(*part, pixel.x, pixel.y)) return part;
    // Must be the same radius that sized touchCircle in OnCreated, or the index below would run
    // off the table.
    const int r = touchCircleRadius;
    const int side = 2 * r + 1;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            if (!touchCircle[static_cast<std::size_t>(i * side + j)]) continue;
            // Turns a cell of the square into a pixel: with r = 2 and a tap at x = 100, columns 0
            // to 4 stand for 98 to 102. Cells are taken row by row, so the first match wins, not
            // the nearest.
            const int x = pixel.x + j - r;
            const int y = pixel.y + i - r;
            // The centre was tested above, and pixels beyond the board's edge have no data.
            if ((x == pixel.x && y == pixel.y) || x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
            for (Part* part : parts)
                if (Matches(*part, x, y)) return part;
        }
    }
    return nullptr;
}

void GamePanel::FillRegion(Part& part) {
    // The label goes back to its pool before the entry is erased, since the entry holds the only
    // reference used here.
    if (auto it = dict_NumberText.find(&part); it != dict_NumberText.end()) {
        if (globalControl && it->second)
            if (PoolManager* pools = PoolManager::Of(*globalControl)) pools->UnSpawn(it->second.Get());
        dict_NumberText.erase(it);
    }
    TextureInfo* info = Info();
    if (info && info->IsPureVector) {
        if (part.Geom) {
            part.Geom->SetFillColor(engine::Color::FromBytes(part.PartColor));
            // Only the group of this shape is rebuilt, which keeps a tap cheap on a picture with
            // many shapes.
            RefillGroup(static_cast<std::size_t>(part.GeomIndex / 10));
        }
    } else if (info && part.PixelsVectors) {
        for (const Vec2& p : *part.PixelsVectors) {
            const std::size_t at = (static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * info->TexWidth) * 4;
            if (at + 3 >= pixels_Coloring.size()) continue;
            // Uses the selected colour, so this must happen before CountFill, which empties the
            // selection when the last region of a colour is done.
            pixels_Coloring[at] = selectedColor.r;
            pixels_Coloring[at + 1] = selectedColor.g;
            pixels_Coloring[at + 2] = selectedColor.b;
            pixels_Coloring[at + 3] = selectedColor.a;
        }
        UploadColoring();
    }
    // Has to come before CountFill. That may select the next colour at once, and SelectColor would
    // paint a vector part not yet marked as coloured back to white.
    part.isColored = true;
    CountFill();
    // Appending keeps the ids in the order of filling, which is the order ReplayHistory reads them
    // in.
    if (auto record = Record()) record->List_HistoricalColoring.push_back(part.PartId);
}

void GamePanel::CountFill() {
    ++coloredPartCount;
    --remainPartCount;
    // The colour is finished: its button leaves the row and the next colour is chosen.
    if (remainPartCount <= 0) {
        // Emptied before AutoColorBtn, so that no colour stays active when this was the last
        // button.
        selectedColorId = 0;
        selectedColor = {0, 0, 0, 0};
        GameObject* button = selectedColorBtnObject.Get();
        if (button) {
            Highlight(button, false);
            // Must leave the list before AutoColorBtn runs, which takes the last entry and would
            // otherwise pick the finished colour again.
            colorBtnList.erase(std::remove_if(colorBtnList.begin(), colorBtnList.end(),
                                              [button](const auto& b) { return b.Get() == button; }),
                               colorBtnList.end());
            if (globalControl)
                if (PoolManager* pools = PoolManager::Of(*globalControl)) pools->UnSpawn(button);
        }
        selectedColorBtnObject = nullptr;
        AutoColorBtn();
    }
    // If the next colour was just selected, SelectColor has already recounted, so this shows the
    // new colour's regions and not 0.
    if (text_RemaingPart) text_RemaingPart->SetText(std::to_string(remainPartCount));
    // Comes before the record is updated, because the record copies the text that this call
    // writes.
    UpdateProgress();
    if (auto record = Record())
        if (text_ColoringProgress) record->SetColoringProgress(text_ColoringProgress->GetText());
}

void GamePanel::UpdateProgress() {
    TextureInfo* info = Info();
    const std::size_t total = info ? info->PartsList.size() : 0;
    const float fraction = total ? static_cast<float>(coloredPartCount) / static_cast<float>(total) : 0.0f;
    // Cut off, not rounded: 2 of 3 gives 66 and 199 of 200 gives 99, so 100 appears only when
    // nothing is left. An empty picture stays at 0.
    const int percent = total ? static_cast<int>(static_cast<double>(coloredPartCount) / static_cast<double>(total) * 100.0) : 0;
    if (text_ColoringProgress) text_ColoringProgress->SetText(std::to_string(percent) + "%");
    if (img_ColoringProgress) img_ColoringProgress->SetFillAmount(fraction);
}

void GamePanel::CompletionTest() {
    // The exact comparison works because equal counts divide to precisely 1; one missing region of
    // 1024 still gives about 0.999.
    if (img_ColoringProgress && img_ColoringProgress->FillAmount() == 1.0f) StartRoutine(ColoringCompleted());
}

// Fills without a ray cast but takes the same path as a tap from there on, including the
// completion check.
void GamePanel::TestDoColor(Part* part) {
    if (part) FillRegion(*part);
    CompletionTest();
}

// ---- Zoom, pan and the hint ---------------------------------------------------------

glm::vec2 GamePanel::LocalPoint(glm::vec2 screen) const {
    GameObject* canvas = GameObject::Find(UIManager::kCanvasName);
    RectTransform* rect = canvas ? RectTransform::Of(*canvas) : nullptr;
    // Without the canvas the screen position is passed through unchanged. A point that cannot be
    // projected becomes (0, 0).
    if (!rect) return screen;
    auto local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, engine::Camera::main());
    return local ? *local : glm::vec2(0.0f);
}

float GamePanel::PanBound(float scale) const {
    const float w = coloringBoard ? coloringBoard->GetRect().width : static_cast<float>(kSide);
    // How far the scaled board overhangs on each side: a width of 1024 at scale 3 leaves 1024 * 2
    // / 2 = 1024 units to move either way, and scale 1 leaves none.
    return w * (scale - 1.0f) * 0.5f;
}

glm::vec2 GamePanel::ClampToBound(glm::vec2 p, float scale) const {
    // A scale below 1 would make the bound negative, and std::clamp requires its lower limit not
    // to exceed the upper one.
    const float b = std::max(0.0f, PanBound(scale));
    return {std::clamp(p.x, -b, b), std::clamp(p.y, -b, b)};
}

void GamePanel::OnPointerDown(engine::ui::PointerEventData& data) {
    if (!coloringBoard || data.pointerCurrentRaycast.object != &coloringBoard->gameObject()) return;
    oneFingerDrag = true;
    pointerDownPos = data.position;
    // The distance from finger to board is kept, so OnDrag can move the board without it jumping
    // to the finger.
    oneFingerDragOffset = coloringBoard->AnchoredPosition() - LocalPoint(data.position);
    if (data.pointerId == 1 && engine::Input::touchCount() >= 2) {
        twoFingerDrag = true;
        const glm::vec2 mid = (engine::Input::GetTouch(0).position + engine::Input::GetTouch(1).position) * 0.5f;
        // Divided by the scale, the offset is in the board's own units, and OnFrame multiplies it
        // by the new scale. With the board at 0, scale 1 and the fingers' middle at 100 it is
        // -100; at scale 2 the board moves to 100 - 200 = -100, and the same spot stays under the
        // fingers.
        twoFingerDragOffset = (coloringBoard->AnchoredPosition() - LocalPoint(mid)) / coloringBoard->transform().LocalScale().x;
    }
}

void GamePanel::OnDrag(engine::ui::PointerEventData& data) {
    // oneFingerDrag is switched off by a pinch and by lifting the finger, so a pan needs a new
    // press on the board.
    if (!coloringBoard || data.pointerCurrentRaycast.object != &coloringBoard->gameObject() || !oneFingerDrag) return;
    const glm::vec2 p = LocalPoint(data.position) + oneFingerDragOffset;
    coloringBoard->SetAnchoredPosition(ClampToBound(p, coloringBoard->transform().LocalScale().x));
}

void GamePanel::OnFrame() {
    BasePanel::OnFrame();
    if (!coloringBoard) return;
    if (engine::Input::touchCount() == 2 && twoFingerDrag) {
        // Stops OnDrag from moving the board by one finger while the pinch moves it by the middle
        // of both.
        oneFingerDrag = false;
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        const float d = glm::distance(a.position, b.position);
        // The finger distance of the frame before, found by taking back each finger's last
        // movement. From 280 to 300 the scale grows by 20 * zoomSpeed.
        const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        glm::vec3 scale = coloringBoard->transform().LocalScale();
        scale.x += (d - before) * zoomSpeed;
        scale.y += (d - before) * zoomSpeed;
        // Limits the zoom to the range from 1 to scaleMax and sets both axes to the same value.
        if (scale.x < 1.0f) scale = {1, 1, 1};
        else if (scale.x > scaleMax) scale = {scaleMax, scaleMax, 1};
        coloringBoard->transform().SetLocalScale(scale);
        const glm::vec2 mid = (a.position + b.position) * 0.5f;
        // Uses the limited scale, so at the ends of the zoom range the board still follows the
        // fingers without sliding off.
        coloringBoard->SetAnchoredPosition(ClampToBound(LocalPoint(mid) + twoFingerDragOffset * scale.x, scale.x));
    }
    // The labels lie on the other canvas and copy the board's scale and position here. Pan, pinch
    // and AnimateTo therefore need to move only the board.
    if (RectTransform* labels = gamePanelCanvas_GamePanel_ColoringBoard.Get()) {
        if (labels->transform().LocalScale() != coloringBoard->transform().LocalScale() ||
            labels->AnchoredPosition() != coloringBoard->AnchoredPosition()) {
            labels->transform().SetLocalScale(coloringBoard->transform().LocalScale());
            labels->SetAnchoredPosition(coloringBoard->AnchoredPosition());
        }
    }
}

// The scale at which the part's longer side fills 80% of the matching screen side. A part 100 x 50
// on a screen 1080 wide gives 0.8 * 1080 / 100 = 8.64; one 40 wide gives 21.6 and is held at 15. A
// part without size also gets 15.
float GamePanel::HintScale(int w, int h, glm::vec2 screen) {
    float k = 1.0f;
    if (w > h) k = w > 0 ? 0.8f * screen.x / static_cast<float>(w) : 15.0f;
    else k = h > 0 ? 0.8f * screen.y / static_cast<float>(h) : 15.0f;
    return std::clamp(k, 1.0f, 15.0f);
}

engine::Routine GamePanel::AnimateTo(glm::vec2 targetPosition, glm::vec3 targetScale) {
    if (!coloringBoard) co_return;
    const glm::vec2 startPosition = coloringBoard->AnchoredPosition();
    const glm::vec3 startScale = coloringBoard->transform().LocalScale();
    // The floor avoids dividing by zero when the first frame reports no elapsed time.
    const float dt0 = std::max(engine::Time::deltaTime(), 1e-6f);
    // Speeds are fixed from the first frame's duration, so the move takes about kZoomFrames frames
    // at a steady rate. Position and scale each get their own speed and finish together.
    const float positionSpeed = glm::distance(startPosition, targetPosition) / (dt0 * kZoomFrames);
    const float scaleSpeed = glm::distance(startScale, targetScale) / (dt0 * kZoomFrames);
    // Normalising a zero vector would give invalid numbers, hence the separate case for a start
    // that equals its target.
    const glm::vec2 positionDirection =
        startPosition == targetPosition ? glm::vec2(0.0f) : glm::normalize(targetPosition - startPosition);
    const glm::vec3 scaleDirection = startScale == targetScale ? glm::vec3(0.0f) : glm::normalize(targetScale - startScale);
    while (coloringBoard) {
        glm::vec2 position = coloringBoard->AnchoredPosition();
        glm::vec3 scale = coloringBoard->transform().LocalScale();
        if (position == targetPosition && scale == targetScale) co_return;
        const float dt = engine::Time::deltaTime();
        // The last step lands exactly on the target instead of passing it. The equality test that
        // ends the loop depends on this.
        if (glm::distance(position, targetPosition) <= positionSpeed * dt) position = targetPosition;
        else position += positionDirection * positionSpeed * dt;
        if (glm::distance(scale, targetScale) <= scaleSpeed * dt) scale = targetScale;
        else scale += scaleDirection * scaleSpeed * dt;
        coloringBoard->SetAnchoredPosition(position);
        coloringBoard->transform().SetLocalScale(scale);
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine GamePanel::FindPart() {
    // Without a hint in stock the routine ends before anything is counted or moved.
    if (!globalControl || globalControl->GetNumberOfProps() <= 0) co_return;
    globalControl->UMEvent("point_amount");
    // Checked before the stock is reduced, so no hint is spent while no colour is selected.
    if (selectedColorId == 0 || IsNone(selectedColor)) co_return;
    globalControl->UpdateNumberOfProps(-1);
    globalControl->SendEvent(MethodName::UpdateTapBarTopUI, {});
    Part* target = nullptr;
    // There is no break, so the last unfilled region in the list is the one shown.
    if (auto it = dict_DigitalPart.find(selectedColorId); it != dict_DigitalPart.end())
        for (Part* part : it->second)
            if (!part->isColored) target = part;
    if (!target || !coloringBoard) co_return;
    // Kept off until the animation ends, so a drag cannot disturb it.
    SetTouches(false);
    const glm::vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const float sf = HintScale(target->PartWidth, target->PartHeight, screen);
    const float c = PanBound(sf);
    const engine::Rect rect = coloringBoard->GetRect();
    // The part's middle measured from the board's middle. On a board 1024 wide, a part that starts
    // at 700 and is 100 wide lies at 750 - 512 = 238.
    const glm::vec2 centre{static_cast<float>(target->PartStartPoint.x + target->PartWidth / 2) - rect.width / 2.0f,
                           static_cast<float>(target->PartStartPoint.y + target->PartHeight / 2) - rect.height / 2.0f};
    // Moving the board by the negative scaled centre brings the part to the middle: 238 at scale
    // 8.64 gives about -2056. The clamp keeps the board's edge from coming inside the view for
    // parts near the border.
    const glm::vec2 position{std::clamp(-centre.x * sf, -c, c), std::clamp(-centre.y * sf, -c, c)};
    co_await AnimateTo(position, {sf, sf, 1});
    SetTouches(true);
}

void GamePanel::UpdateTapBarTopUI(const MessageArgs&) {
    if (!globalControl || !text_NumberOfPrompts) return;
    const int props = globalControl->GetNumberOfProps();
    // A stock of zero or less shows a plus sign in place of a number.
    text_NumberOfPrompts->SetText(props <= 0 ? "+" : std::to_string(props));
}

void GamePanel::AddPromptProps() {
    if (!globalControl) return;
    globalControl->UpdateNumberOfProps(1);
    // Sent after the change, so that listeners which read the stock see the new value.
    globalControl->SendEvent(MethodName::UpdateTapBarTopUI, {});
}

// ---- Completion, saving and leaving ---------------------------------------------------

void GamePanel::GoBack() {
    if (!IsVisiblePanel() || !globalControl) return;
    // While the loading screen is up the board may still be under construction, so leaving is
    // refused.
    if (GameObject* loading = globalControl->GetLoadingPanel())
        if (loading->ActiveInHierarchy()) return;
    // A board whose build failed still lets the player leave.
    if (curGameTextureItem)
        globalControl->UMEvent("picture", {{"picture_incomplete", curGameTextureItem->textureInfoName}});
    GlobalControl* control = globalControl;
    UIManager* stack = uIManager;
    // Captures only the stack and not the panel, because it may run later, at the end of a save
    // routine.
    auto pop = [stack] {
        if (stack) stack->PopPanel();
    };
    TextureInfo* info = Info();
    // These two kinds are saved by grabbing the screen, so the board must stay visible until the
    // grab is done; the pop is handed over as the callback. The plain raster kind saves at once
    // and can pop right away.
    if (info && (info->IsPureVector || info->IsColorful)) {
        if (info->IsPureVector) StartRoutine(SaveAsync(pop));
        else StartRoutine(SaveAsync_Colorful(pop));
        control->ShowInt(false);
        return;
    }
    Save();
    pop();
    control->ShowInt(false);
}

engine::Routine GamePanel::ColoringCompleted() {
    if (globalControl && curGameTextureItem) {
        const std::string name = curGameTextureItem->textureInfoName;
        globalControl->UMEvent("picture", {{"picture_complete", name}});
        if (PuzzleItem* puzzle = curGameTextureItem->ThisPuzzle) {
            // A finished puzzle and a single finished picture are reported under different keys,
            // the first with the puzzle's name and the second with the picture's.
            if (PuzzleCompleted(*puzzle)) globalControl->UMEvent("puzzle", {{"picture_complete", puzzle->puzzleName}});
            else globalControl->UMEvent("puzzle", {{"picture_complete1", name}});
        }
    }
    SetTouches(false);
    co_await engine::WaitForEndOfFrame{};
    // Returns to full view first, so the effect plays over the whole picture.
    co_await AnimateTo({0, 0}, {1, 1, 1});
    if (IsColorful()) {
        // Without the mask the whole full-colour picture shows, including places no region
        // covered, and the line art is removed from above it.
        if (rawImg_ColorfulColoring)
            if (auto* mask = rawImg_ColorfulColoring->gameObject().GetComponent<engine::ui::Mask>()) mask->SetEnabled(false);
        if (meshFilter_LineDraft) meshFilter_LineDraft->mesh()->Clear();
    }
    co_await engine::WaitForSeconds{0.15f};
    GameObject* effect = FindOnBoardCanvas("effects_Completed");
    engine::ui::ParticleSystem* particles = nullptr;
    if (effect) {
        effect->SetActive(true);
        // The lookup uses the name with its leading space; trimming it would look for a different
        // child and leave the particles off.
        if (engine::Transform* t = effect->transform().Find(" effects"))
            particles = t->gameObject().GetComponent<engine::ui::ParticleSystem>();
        if (particles) particles->Play();
    }
    co_await engine::WaitForSeconds{2.0f};
    if (particles) particles->Stop(true);
    if (effect) effect->SetActive(false);
    TextureInfo* info = Info();
    // Runs after the save, since it pops this panel and recycles the board that the grab needs to
    // see.
    auto handOver = [this] { GamePanelJumpsToCompletedPanel({}); };
    if (info && info->IsPureVector) StartRoutine(SaveAsync(handOver));
    else if (info && info->IsColorful) StartRoutine(SaveAsync_Colorful(handOver));
    else {
        Save();
        handOver();
    }
}

void GamePanel::GamePanelJumpsToCompletedPanel(const MessageArgs&) {
    // Both are copied before the pop, because recycling empties curGameTextureItem. The shared
    // pointer keeps the picture alive until it is registered again.
    std::shared_ptr<TextureItem> item = curGameTextureItem;
    UIManager* stack = uIManager;
    // The pop recycles the board, which forgets the registry's current
    // picture: it is put back afterwards for the completion screen.
    if (stack) stack->PopPanel();
    if (globalControl) globalControl->SetCurrentGameTextureItem(item);
    if (stack && item) stack->PushPanel(PanelType::CompletedPanel);
}

void GamePanel::Save() {
    auto record = Record();
    // A board without a single fill is not written, so merely opening a picture leaves no record.
    if (!curGameTextureItem || !record || record->List_HistoricalColoring.empty() || !globalControl) return;
    record->UpdateStorageTime();
    globalControl->SaveHistoricalObject(curGameTextureItem->textureInfoName, engine::codec::ToJsonText(*record));
    // Only this texture is written, which suits the plain raster kind. Colourful fills are in
    // another texture and vector fills in meshes, and both take the grabbing routines.
    if (m_coloringTexture) globalControl->SaveHistoricalColoring(curGameTextureItem->textureInfoName, *m_coloringTexture);
}

// The flag only decides what is hidden during the grab: grey vector shapes here, the prompt layer
// in the colourful variant.
engine::Routine GamePanel::SaveAsync(std::function<void()> callback) { return GrabAndSave(true, std::move(callback)); }

engine::Routine GamePanel::SaveAsync_Colorful(std::function<void()> callback) {
    return GrabAndSave(false, std::move(callback));
}

engine::Routine GamePanel::GrabAndSave(bool pureVector, std::function<void()> callback) {
    auto record = Record();
    // A shared pointer of its own keeps the picture and its model alive across the wait, even if
    // the board is recycled meanwhile.
    std::shared_ptr<TextureItem> item = curGameTextureItem;
    if (!item || !record || !globalControl || record->List_HistoricalColoring.empty()) {
        // The callback runs although nothing is saved, because leaving or handing over depends on
        // it.
        if (callback) callback();
        co_return;
    }
    // Raised before the first wait and lowered before the callback, so it covers the whole time in
    // which the board is altered for the grab.
    ++m_savesRunning;
    record->UpdateStorageTime();
    // The fills are written before the wait; if the application ends during the grab, only the
    // image is lost.
    globalControl->SaveHistoricalObject(item->textureInfoName, engine::codec::ToJsonText(*record));
    // Remembered because the grab needs the board at full view, and the player may have zoomed in.
    const glm::vec3 scale = coloringBoard ? coloringBoard->transform().LocalScale() : glm::vec3(1.0f);
    const glm::vec2 position = coloringBoard ? coloringBoard->AnchoredPosition() : glm::vec2(0.0f);
    if (coloringBoard) {
        coloringBoard->transform().SetLocalScale({1, 1, 1});
        coloringBoard->SetAnchoredPosition({0, 0});
    }
    // The labels sit on the second canvas and follow the board a frame
    // late; they go with their container, so the grab sees none of them.
    RectTransform* labelBoard = gamePanelCanvas_GamePanel_ColoringBoard.Get();
    GameObject* labels = labelBoard && labelBoard->transform().Find("container_text_Digital")
                             ? &labelBoard->transform().Find("container_text_Digital")->gameObject()
                             : nullptr;
    if (labels) labels->SetActive(false);
    std::vector<std::pair<engine::TessellatedShapePtr, engine::Color32>> whitened;
    TextureInfo* info = item->textureInfo.get();
    if (pureVector && info) {
        for (Part& part : info->PartsList)
            if (!part.isColored && part.Geom) {
                // Keeps each shape with the colour it had, as the selected colour's regions are
                // grey and the others white. Both must come back after the grab.
                whitened.emplace_back(part.Geom, ToColor32Truncated(part.Geom->FillColor()));
                part.Geom->SetFillColor(kWhite);
            }
        RefillAllGroups();
    } else if (rawImg_Prompt) {
        // The raster prompt is a separate layer, so hiding it removes the grey marks without
        // touching any pixels.
        rawImg_Prompt->gameObject().SetActive(false);
    }
    // The changes above reach the screen only when the frame is drawn, and ReadPixels takes what
    // is drawn.
    co_await engine::WaitForEndOfFrame{};
    std::shared_ptr<engine::Texture2D> grabbed;
    if (coloringBoard) {
        // Corners come as bottom left, top left, top right, so width is taken between the first
        // and third and height between the first and second.
        const auto corners = coloringBoard->WorldCorners();
        const engine::Camera* camera = engine::Camera::main();
        const glm::vec2 bl = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const glm::vec2 tl = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
        const glm::vec2 tr = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        // The grab has the board's size in screen pixels, so it varies with the device: edges at
        // 28 and 1052 give a width of 1024.
        const int width = static_cast<int>(tr.x - bl.x);
        const int height = static_cast<int>(tl.y - bl.y);
        // A degenerate area gives no image; the saving call below is then skipped, but the board
        // is still restored.
        if (width >= 2 && height >= 2) {
            grabbed = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, true);
            engine::Graphics::ReadPixels(*grabbed, engine::Rect{bl.x, bl.y, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
            grabbed->Apply();
        }
        coloringBoard->transform().SetLocalScale(scale);
        coloringBoard->SetAnchoredPosition(position);
    }
    if (labels) labels->SetActive(true);
    if (pureVector) {
        for (auto& [shape, color] : whitened) shape->SetFillColor(engine::Color::FromBytes(color));
        RefillAllGroups();
    } else if (rawImg_Prompt) {
        rawImg_Prompt->gameObject().SetActive(true);
    }
    if (grabbed && globalControl) globalControl->SaveHistoricalColoring(item->textureInfoName, *grabbed);
    --m_savesRunning;
    if (callback) callback();
}

void GamePanel::SaveByKind(std::function<void()> callback) {
    // A vector or colourful picture needs a routine because of the wait for a drawn frame; the
    // remaining kind is saved within this call.
    TextureInfo* info = Info();
    if (info && info->IsPureVector) StartRoutine(SaveAsync(std::move(callback)));
    else if (info && info->IsColorful) StartRoutine(SaveAsync_Colorful(std::move(callback)));
    else Save();
}

void GamePanel::OnApplicationQuit() {
    // Only a built board is saved, and never over a save under way.
    if (!curGameTextureItem || !m_initGameEnded || IsSaving()) return;
    if (globalControl) globalControl->SendEvent(MethodName::TipsPanelClose, {});
    SaveByKind([] {});
}

void GamePanel::OnApplicationPause(bool paused) {
    // A phone may end a backgrounded application without the quit hook;
    // saving here keeps the fills of this visit.
    if (!paused || !curGameTextureItem || !m_initGameEnded || IsSaving()) return;
    SaveByKind([] {});
}

void GamePanel::RecyclingResources() {
    if (rawImg_LineDraft) rawImg_LineDraft->SetTexture(nullptr);
    if (rawImg_LineDraft1) rawImg_LineDraft1->SetTexture(nullptr);
    // Collected before the list is cleared, starting at 1, so the template's own filter survives
    // for the next picture.
    std::vector<GameObject*> clones;
    for (std::size_t i = 1; i < list_meshFilter.size(); ++i)
        if (list_meshFilter[i]) clones.push_back(&list_meshFilter[i]->gameObject());
    if (meshFilter_LineDraft) meshFilter_LineDraft->mesh()->Clear();
    list_meshFilter.clear();
    if (meshFilter_LineDraft) list_meshFilter.push_back(meshFilter_LineDraft);
    for (GameObject* clone : clones) engine::Runtime::Current().Destroy(clone);
    TextureInfo* info = Info();
    const bool raster = info && !info->IsPureVector;
    if (raster) {
        // Zeroed bytes are loaded into both textures, so the next picture does not open with the
        // fills of this one.
        std::fill(pixels_Coloring.begin(), pixels_Coloring.end(), 0);
        if (pixels_Coloring.size() == static_cast<std::size_t>(kSide) * kSide * 4) {
            m_coloringTexture->LoadRawTextureData(pixels_Coloring);
            m_coloringTexture->Apply();
            m_colorfulTexture->LoadRawTextureData(pixels_Coloring);
            m_colorfulTexture->Apply();
        }
        if (rawImg_ColorfulColoring) {
            if (auto* mask = rawImg_ColorfulColoring->gameObject().GetComponent<engine::ui::Mask>()) mask->SetEnabled(true);
            if (rawImg_ColorfulColoring->transform().ChildCount() > 0)
                if (auto* art = rawImg_ColorfulColoring->transform().GetChild(0)->gameObject().GetComponent<engine::ui::RawImage>())
                    art->SetTexture(nullptr);
        }
        std::fill(pixels_Prompt.begin(), pixels_Prompt.end(), 0);
        UploadPrompt();
    }
    // Reset before the button returns to its pool, where it would otherwise keep the enlarged
    // scale.
    if (selectedColorBtnObject) Highlight(selectedColorBtnObject.Get(), false);
    selectedColorBtnObject = nullptr;
    if (globalControl)
        if (PoolManager* pools = PoolManager::Of(*globalControl)) {
            pools->UnSpawnAll(kTextDigital);
            pools->UnSpawnAll(kBtnColor);
        }
    // Dropped after the pools took the objects back; the keys are Part addresses that ClearParts
    // below may invalidate.
    dict_NumberText.clear();
    colorBtnList.clear();
    // Must come before curGameTextureItem is released, because info points into that picture.
    // InitGame parses the parts again on the next visit.
    if (raster) info->ClearParts();
    curGameTextureItem = nullptr;
    dict_DigitalPart.clear();
    if (globalControl) globalControl->SetCurrentGameTextureItem(nullptr);
    m_initGameEnded = false;
    engine::Runtime::Current().UnloadUnusedAssets();
}

void GamePanel::TestButton() {
    // Fixed beforehand, because each finished colour removes its button and the list shrinks
    // during the loop.
    const std::size_t n = colorBtnList.size();
    for (std::size_t k = 0; k < n; ++k) {
        AutoColorBtn();
        // Looked up before filling starts: the last fill of a colour already switches the
        // selection to the next one.
        auto it = dict_DigitalPart.find(selectedColorId);
        if (it == dict_DigitalPart.end()) continue;
        const std::vector<Part*> parts = it->second;
        // The selected colour stays right for every part in this list, since CountFill changes it
        // only after the last unfilled one.
        for (Part* part : parts)
            if (!part->isColored) TestDoColor(part);
    }
}

}  // namespace huegarden
