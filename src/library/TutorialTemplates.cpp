/*
 * The two builders assemble the tutorial windows in code: BuildFrame makes the root, the scrolling
 * strip and the window component, BuildPage adds pages to the strip, and AddChrome lays the
 * heading, close button and dots over it. Each builder then gives its pages their pictures and
 * clips, and Finish lists the pages in the window and hides the root. The 3D window also loads a
 * voxel model onto a separate stage and shows it through a render texture.
 * RegisterTutorialTemplates makes both builders available under their window names.
 */
#include "src/library/TutorialTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/library/Tutorial3DMoveVox.h"
#include "src/library/TutorialAnimations.h"
#include "src/library/TutorialWindow.h"
#include "src/library/WindowParts.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook3d/MVImporter.h"
#include "src/workbook3d/VoxCubeItem.h"
#include "src/workbook3d/VoxCubePrefab.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::AnimationClip;
using engine::ui::TextAnchor;
using namespace window_parts;

// Sets the number of dots and the size of the 3D texts, while the 2D builder adds its pages one by
// one; a change here needs both builders changed too.
constexpr int kPages = 4;
constexpr float kPictureTop = 320.0f;
// The picture of 624 units sits centred in this frame, which leaves a margin of 48 on each side.
constexpr float kPictureFrame = 720.0f;
// 24 cells of 26 units each.
constexpr float kPictureSide = 624.0f;
constexpr float kLoupeSide = 256.0f;
// Both the width of a dot and the gap between two dots.
constexpr float kDotSide = 24.0f;
constexpr float kDotsBottom = 208.0f;
constexpr const char* kModelFile = "tutorial/demo_model.vox";
// The size limit passed to ReadFile for the model: 1 MiB.
constexpr std::uintmax_t kModelMaxBytes = 1024 * 1024;
constexpr const char* kStageLayer = "TutorialStage";
constexpr glm::vec3 kStagePosition{0.0f, -10000.0f, 0.0f};
constexpr int kStageTexture = 512;

// A picture drawn cell by cell: a point-filtered copy of the built-in art.
std::shared_ptr<engine::Sprite> PixelSprite(std::string_view art) {
    std::shared_ptr<engine::Texture2D> source = engine::Resources::LoadTexture(art);
    // Missing art gives a null sprite, which Picture passes on to its image as it is.
    if (!source) return nullptr;
    auto copy = std::make_shared<engine::Texture2D>(source->Width(), source->Height(), engine::TextureFormat::ARGB32, false);
    copy->SetFilter(engine::FilterMode::Point);
    copy->SetPixels(source->GetPixels());
    copy->Apply();
    return engine::Sprite::Create(copy);
}

// Centred in its parent at kPictureSide; a caller that needs another size or offset places the
// object again. It is no raycast target, so a drag that starts on it can reach the strip behind.
engine::ui::Image* Picture(GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureSide, kPictureSide});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// Plain pointers to what BuildPage made, so copies in the page vectors refer to the same objects.
struct PageParts {
    GameObject* page = nullptr;
    GameObject* frame = nullptr;
    TutorialPage* component = nullptr;
    engine::ui::Animator* animator = nullptr;
};

// A page the size of the window: the picture's frame, a title and a line
// of explanation under it.
PageParts BuildPage(GameObject* content, int index, const std::string& title, const std::string& body) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* page = engine::ui::CreateUiObject("page_" + std::to_string(index), content);
    // The page has the full reference size because the strip's layout group leaves child sizes
    // alone.
    Place(page, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    GameObject* inner = Filled("content", page);
    GameObject* frame = TopBlock("frame", inner, kPictureTop, {kPictureFrame, kPictureFrame});
    Card(frame, theme.surface)->SetRaycastTarget(false);
    // Distances are from the top of the page: the frame ends at 320 + 720 = 1040, and the title
    // starts eight spacings below that. The body starts twelve spacings below the title's top.
    const float below = kPictureTop + kPictureFrame + theme.spacing * 8.0f;
    Label(TopBlock("title", inner, below, {936.0f, 80.0f}), theme.titleSize, theme.text, TextAnchor::MiddleCenter, title);
    Label(TopBlock("body", inner, below + theme.spacing * 12.0f, {936.0f, 160.0f}), theme.bodySize, theme.textSecondary,
          TextAnchor::UpperCenter, body);
    auto* component = page->AddComponentWith<TutorialPage>([inner](TutorialPage& p) { p.m_content = inner; });
    auto* animator = page->AddComponent<engine::ui::Animator>();
    return {page, frame, component, animator};
}

// A looping clip: event -1 at the start puts the picture back, then one
// painting event every `step` seconds, and a pause before it begins again.
std::shared_ptr<AnimationClip> PaintingClip(int cells, float step) {
    // With 16 cells and a step of 0.25 the cells are painted from 0.5 s to 4.25 s and the clip
    // lasts 5.5 s, so the finished picture stays for 1.25 s before event -1 clears it.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = kTutorialClip;
    clip->loop = true;
    clip->events.push_back({0.0f, TutorPaintedPicture::kEventName, "", -1});
    // The event's number is the index into the component's cell list, so the cells appear in the
    // order of that list.
    for (int i = 0; i < cells; ++i) {
        clip->events.push_back({0.5f + static_cast<float>(i) * step, TutorPaintedPicture::kEventName, "", i});
    }
    clip->length = 0.5f + static_cast<float>(cells) * step + 1.0f;
    return clip;
}

// The layer is set object by object, so this must run after the whole hierarchy is built; a child
// added later keeps its own layer.
void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().Children()) SetLayerRecursively(child->gameObject(), layer);
}

// The state is added first, since Play finds it by its name. Every page uses the same clip name on
// its own animator.
void Play(engine::ui::Animator* animator, std::shared_ptr<AnimationClip> clip) {
    animator->AddState(kTutorialClip, std::move(clip));
    animator->Play(kTutorialClip);
}

// The strip over the whole window, the pages in it, and the chrome over
// the strip: the close control and the dots.
struct Frame {
    GameObject* root = nullptr;
    GameObject* content = nullptr;
    PositScrollRect* strip = nullptr;
    TutorialWindow* window = nullptr;
};

// Builds the parts common to both windows. The root carries the TutorialWindow and the scroll view
// below it carries the strip, so the strip is made first and handed to the window.
Frame BuildFrame(const char* name, GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Filled(name, parent);
    // The strip's own background takes the drags that page it.
    GameObject* scrollObject = Filled("Scroll View", root);
    Card(scrollObject, theme.background);
    // Clips the neighbouring pages, which lie side by side in the content and reach beyond the
    // view.
    scrollObject->AddComponent<engine::ui::RectMask>();
    GameObject* contentObject = engine::ui::CreateUiObject("Content", scrollObject);
    engine::ui::RectTransform* content =
        Place(contentObject, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {UiTemplates::kReferenceWidth, 0.0f});
    auto* group = contentObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetChildAlignment(TextAnchor::MiddleLeft);
    // The group only positions the pages. With control and expansion off and no spacing, page i
    // starts at i times the reference width, so one page fills exactly one step of the strip.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(0.0f);
    // The content is set in the initialiser, together with the directions, so the strip has them
    // from the start; paging is horizontal only.
    auto* strip = scrollObject->AddComponentWith<PositScrollRect>([content](PositScrollRect& s) {
        s.SetContent(content);
        s.SetHorizontal(true);
        s.SetVertical(false);
    });
    auto* window = root->AddComponentWith<TutorialWindow>([strip](TutorialWindow& w) {
        w.m_openStyle = WindowOpenStyle::FromBottom;
        w.m_positScrollRect = strip;
    });
    return {root, contentObject, strip, window};
}

// Parented to the root and not to the content, so the heading, the close button and the dots stay
// in place while the pages move.
void AddChrome(Frame& frame, const std::string& heading) {
    const UiTheme& theme = UiTheme::Current();
    Label(TopBlock("heading", frame.root, theme.spacing * 8.0f, {800.0f, 96.0f}), theme.titleSize, theme.text,
          TextAnchor::MiddleCenter, heading);
    // The click handler holds a Ref and checks it, so a click after the window is gone does
    // nothing.
    engine::Ref<TutorialWindow> windowRef(frame.window);
    engine::ui::Button* close = IconButton("close_button", frame.root, "ui/plate_close", theme.textSecondary, [windowRef] {
        if (TutorialWindow* w = windowRef.Get()) w->CloseButtonClick();
    });
    Place(&close->gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {96.0f, 96.0f},
          {-theme.spacing * 4.0f, -theme.spacing * 8.0f});

    GameObject* dots = engine::ui::CreateUiObject("dots", frame.root);
    // Four dots and three gaps of 24 units: 168 in all.
    const float width = kPages * kDotSide + (kPages - 1) * kDotSide;
    Place(dots, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {width, kDotSide}, {0.0f, kDotsBottom});
    std::vector<engine::Ref<engine::ui::Image>> points;
    for (int i = 0; i < kPages; ++i) {
        GameObject* dot = engine::ui::CreateUiObject("dot_" + std::to_string(i), dots);
        // Dots are 48 units apart, from left edge to left edge: 0, 48, 96 and 144, the last one
        // ending at 168, the full width of the row.
        Place(dot, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {kDotSide, kDotSide},
              {static_cast<float>(i) * 2.0f * kDotSide, 0.0f});
        auto* image = dot->AddComponent<engine::ui::Image>();
        image->SetSprite(engine::Resources::LoadSprite("ui/page_dot"));
        image->SetColor(theme.primary);
        image->SetRaycastTarget(false);
        // Pushed from left to right, so the index of a point is the index of its page.
        points.emplace_back(image);
    }
    frame.window->m_points = std::move(points);
}

// The last page's button, shown by the page's clip once it has played.
void AddStartButton(Frame& frame, PageParts& page, const std::string& label) {
    const UiTheme& theme = UiTheme::Current();
    engine::Ref<TutorialWindow> windowRef(frame.window);
    // Belongs to the page and not to the root, so it scrolls with the last page.
    engine::ui::Button* start =
        LabelButton("start_button", page.page, theme.primary, theme.onPrimary, theme.buttonSize, label, [windowRef] {
            if (TutorialWindow* w = windowRef.Get()) w->StartButtonClick();
        });
    // 304 units above the bottom edge, which keeps it clear of the dots at 208.
    Place(&start->gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {600.0f, 128.0f}, {0.0f, kDotsBottom + 96.0f});
    // The page must know the button before it is hidden, as the clip's event goes to the page and
    // names no object.
    page.component->m_closeButton = &start->gameObject();
    start->gameObject().SetActive(false);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = kTutorialClip;
    clip->length = 1.0f;
    // Shows the button 0.8 s into the clip, inside its length of 1 s.
    clip->events.push_back({0.8f, TutorialPage::kEnableCloseButtonEvent, ""});
    Play(page.animator, std::move(clip));
}

// Comes last in both builders: pages are listed in strip order, and the root is hidden only when
// everything below it exists.
void Finish(Frame& frame, std::vector<PageParts>& pages) {
    for (PageParts& page : pages) frame.window->m_pages.emplace_back(page.component);
    frame.root->SetActive(false);
}

}  // namespace

// Four pages, each with its own picture and clip. The page indices must follow the order in which
// the pages are created, since the layout group places them in that order.
TutorialWindow* BuildTutorialWindow2D(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    Frame frame = BuildFrame(WindowTemplateLoader::kTutorialWindow2D, parent);
    std::vector<PageParts> pages;

    // Tapping: the blossom's cells take their colour one tap at a time.
    PageParts tap = BuildPage(frame.content, 0, "Tap to paint", "Pick a colour, then tap the cells that carry its number.");
    engine::ui::Image* tapImage = Picture(tap.frame, "picture", PixelSprite("tutorial/tap"));
    // The image already has its sprite here; the component takes that sprite's texture as its
    // start picture when it awakes.
    tap.page->AddComponentWith<TutorResImageAnimationController>(
        [tapImage](TutorResImageAnimationController& c) { c.m_resImage = tapImage; });
    // The count must match the length of TapCells: a smaller one leaves the last cells unpainted,
    // a larger one adds events that paint nothing.
    Play(tap.animator, PaintingClip(16, 0.25f));
    pages.push_back(tap);

    // The brush: the stem fills in one stroke, the magnifier shows it too.
    PageParts brush =
        BuildPage(frame.content, 1, "Brush over cells", "Hold a finger still, then move it to paint many cells at once.");
    engine::ui::Image* brushImage = Picture(brush.frame, "picture", PixelSprite("tutorial/brush"));
    GameObject* loupe = engine::ui::CreateUiObject("loupe", brush.frame);
    // In the picture's empty upper left, clear of the tulip.
    Place(loupe, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {kLoupeSide, kLoupeSide}, {theme.spacing * 2.0f, -theme.spacing * 2.0f});
    Card(loupe, theme.primary)->SetRaycastTarget(false);
    GameObject* loupeInner = Filled("view", loupe, theme.spacing);
    loupeInner->AddComponent<engine::ui::RectMask>();
    // Starts without a sprite and gets the brush picture's sprite in OnReset. The picture is 936
    // units wide here, and the offset of -97.5 and 19.5 brings the middle of cell {14, 11}, at
    // 14.5 and 11.5, to the centre of the view.
    engine::ui::Image* loupeImage = Picture(loupeInner, "picture", nullptr);
    // Three times the cells, centred on the stem.
    Place(&loupeImage->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureSide * 1.5f, kPictureSide * 1.5f},
          {kPictureSide * 1.5f * (12.0f - 14.5f) / 24.0f, kPictureSide * 1.5f * (12.0f - 11.5f) / 24.0f});
    // Both images are set before the component's first reset, so the magnifier shares the copy
    // from the beginning.
    brush.page->AddComponentWith<TutorBrushResImageAnimationController>(
        [brushImage, loupeImage](TutorBrushResImageAnimationController& c) {
            c.m_resImage = brushImage;
            c.m_loupeResImage = loupeImage;
        });
    // Nine cells, as in BrushCells: the last one is painted at 2.1 s and the clip ends at 3.3 s.
    Play(brush.animator, PaintingClip(9, 0.2f));
    pages.push_back(brush);

    // Zooming: the grey guide over the picture fades as the view comes close.
    PageParts zoom = BuildPage(frame.content, 2, "Pinch to zoom",
                               "Zoom in to see the numbers; the grey guide fades away as you come closer.");
    Picture(zoom.frame, "picture", PixelSprite("tutorial/done"));
    // Created after the coloured picture with the same size and place, so it lies exactly over it.
    engine::ui::Image* grey = Picture(zoom.frame, "grey", PixelSprite("tutorial/done"));
    auto material = std::make_shared<engine::Material>("Custom/GrayShader");
    // The image gets only a raw pointer. The shared_ptr stored in the fade component is what keeps
    // the material alive after this function returns.
    grey->SetMaterial(material.get());
    auto* fade = zoom.page->AddComponentWith<TutorGrayImageAnimationController>(
        [material](TutorGrayImageAnimationController& c) { c.m_material = material; });
    auto fadeClip = std::make_shared<AnimationClip>();
    fadeClip->name = kTutorialClip;
    fadeClip->loop = true;
    fadeClip->length = 3.0f;
    engine::Ref<TutorGrayImageAnimationController> fadeRef(fade);
    // The clip only sets m_alpha, and the component's Update carries it to the material. At 1.0 s
    // alpha is 0.5, from 1.5 s to 2.0 s it is 0, at 2.5 s it is 0.5 again, and at 3.0 s it is back
    // at 1, where the loop starts, so there is no jump.
    fadeClip->sample = [fadeRef](GameObject&, float t) {
        // Grey, fading out over a second, clear for half a second, back.
        if (TutorGrayImageAnimationController* c = fadeRef.Get()) {
            c->m_alpha = t < 0.5f ? 1.0f : t < 1.5f ? 1.5f - t : t < 2.0f ? 0.0f : std::min(1.0f, t - 2.0f);
        }
    };
    Play(zoom.animator, std::move(fadeClip));
    pages.push_back(zoom);

    PageParts done = BuildPage(frame.content, 3, "Finish the picture",
                               "Every colour done completes the picture. Save it or share it when you are done.");
    Picture(done.frame, "picture", PixelSprite("tutorial/done"));
    AddStartButton(frame, done, "Start");
    pages.push_back(done);

    AddChrome(frame, "How to play");
    Finish(frame, pages);
    return frame.window;
}

// Adds one object per visible cube below the parent. False means that the file could not be read
// or parsed, and then nothing has been added.
bool BuildTutorialModel(GameObject* parent) {
    const auto path = engine::storage::Paths::BuiltinFolder() / kModelFile;
    const std::optional<engine::storage::Bytes> bytes = engine::storage::ReadFile(path, kModelMaxBytes);
    if (!bytes) {
        engine::Log::Error("Tutorial: the demonstration model " + path.string() + " cannot be read");
        return false;
    }
    // The reader's tallies belong to the workbook's model, which may be on
    // the board beneath this window: they are put back afterwards.
    const std::vector<std::int32_t> used = MVImporter::usedPallate;
    const std::array<std::int32_t, 256> counts = MVImporter::colorCountArray;
    std::unique_ptr<MVMainChunk> model = MVImporter::LoadVOXFromData(*bytes);
    std::vector<VoxCubeRecord> cubes;
    if (model) cubes = MVImporter::CollectVisibleCubes(*model, 1.0f);
    // Put back before the null check, so that a file that fails to parse also leaves the
    // workbook's tallies as they were.
    MVImporter::usedPallate = used;
    MVImporter::colorCountArray = counts;
    if (!model) {
        engine::Log::Error("Tutorial: the demonstration model " + path.string() + " is not a voxel model");
        return false;
    }
    for (const VoxCubeRecord& record : cubes) {
        GameObject* cube = VoxCubePrefab::Build(parent);
        cube->SetName(VoxCubeName(record));
        cube->transform().SetLocalPosition(record.localPosition);
        const std::shared_ptr<engine::Mesh> mesh = VoxCubePrefab::FacesMesh(record.faces);
        // One mesh, made from the record's faces, is shared by all mesh filters of the cube.
        for (engine::MeshFilter* filter : cube->GetComponentsInChildren<engine::MeshFilter>(true)) filter->SetSharedMesh(mesh);
        // ColorIndex is what Tutorial3DMoveVoxCube later turns into a grey. The record is captured
        // by reference and lasts for this pass of the loop only, so the initialiser must not be
        // kept for later.
        cube->AddComponentWith<VoxCubeItem>([&record](VoxCubeItem& item) { item.ColorIndex = record.number; });
    }
    return true;
}

// The pages come first, because the model's picture goes into the frame of page 0 and the start
// button onto the last page.
TutorialWindow* BuildTutorialWindow3D(GameObject* parent) {
    Frame frame = BuildFrame(WindowTemplateLoader::kTutorialWindow3D, parent);
    std::vector<PageParts> pages;
    // Every one of the kPages entries must be filled: an entry left out would hold null pointers,
    // and BuildPage takes strings made from them.
    const struct {
        const char* title;
        const char* body;
    } texts[kPages] = {
        {"Turn the model", "Drag to turn the model and pinch to bring it closer."},
        {"Tap the cubes", "Pick a colour, then tap the cubes that carry its number."},
        {"Brush along", "Hold the brush button and sweep over many cubes at once."},
        {"Finish the model", "Every cube coloured completes the model."},
    };
    for (int i = 0; i < kPages; ++i) pages.push_back(BuildPage(frame.content, i, texts[i].title, texts[i].body));

    // The model turns on a stage of its own, far from every scene's view,
    // drawn by its own camera into the first page's picture; its cubes are
    // grey until painted, as on the board.
    GameObject* stage = GameObject::Create("TutorialStage");
    stage->transform().SetPosition(kStagePosition);
    GameObject* modelRoot = GameObject::Create("Tutorial3DMoveVox");
    // Parented without keeping the world position, so the model's root sits at the stage's origin,
    // far below the scene; the camera is attached in the same way.
    modelRoot->transform().SetParent(&stage->transform(), false);
    // The result is not needed: a failure is logged inside, and the window is then built with an
    // empty stage.
    BuildTutorialModel(modelRoot);
    modelRoot->AddComponent<Tutorial3DMoveVox>();
    // A negative result is replaced by layer 0, here and in the camera's mask, so the camera and
    // the model stay on the same layer in either case.
    const int layer = engine::LayerMask::AddLayer(kStageLayer);
    SetLayerRecursively(*modelRoot, std::max(layer, 0));
    GameObject* cameraObject = GameObject::Create("TutorialCamera");
    cameraObject->transform().SetParent(&stage->transform(), false);
    // 18 units from the model's centre, well within the clip planes at 0.3 and 50. At 40 degrees
    // the view there is about 13 units high (2 x 18 x tan 20).
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -18.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(50.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // A darker backdrop than the page, so the light grey cubes stand out.
    camera->SetBackgroundColor(UiTheme::Current().textSecondary);
    camera->SetCullingMask(engine::LayerMask::Bit(std::max(layer, 0)));
    auto target = std::make_shared<engine::RenderTexture>(kStageTexture, kStageTexture, 24);
    camera->SetTargetTexture(target);

    GameObject* holder = engine::ui::CreateUiObject("model", pages[0].frame);
    Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureSide, kPictureSide});
    auto* view = holder->AddComponent<engine::ui::RawImage>();
    // The page shows the texture the camera draws into, so the model appears in the window without
    // being part of its hierarchy.
    view->SetTexture(target->ColorTexture());
    view->SetRaycastTarget(false);
    // The stage has no parent in the window, so hiding or destroying the window would not reach
    // it; the link on the picture's holder passes both on.
    holder->AddComponentWith<TutorialStageLink>([stage](TutorialStageLink& link) { link.m_stage = stage; });

    auto turn = std::make_shared<AnimationClip>();
    turn->name = kTutorialClip;
    turn->loop = true;
    turn->length = 8.0f;
    engine::Ref<GameObject> modelRef(modelRoot);
    // 45 degrees a second for 8 s is one full turn of 360, so the loop closes without a jump; at 2
    // s the model has turned by 90. The tilt of -20 stays fixed.
    turn->sample = [modelRef](GameObject&, float t) {
        if (GameObject* model = modelRef.Get()) model->transform().SetLocalEulerAngles({-20.0f, t * 45.0f, 0.0f});
    };
    Play(pages[0].animator, std::move(turn));
    AddStartButton(frame, pages[kPages - 1], "Start");

    AddChrome(frame, "How to play in 3D");
    Finish(frame, pages);
    return frame.window;
}

// Builds nothing yet: a window is made when its template is called. The names are the ones
// BuildFrame gives the roots, and the returned object is the window's root, still inactive.
void RegisterTutorialTemplates() {
    engine::Templates::Register(WindowTemplateLoader::kTutorialWindow2D,
                                [](GameObject* parent) -> GameObject* { return &BuildTutorialWindow2D(parent)->gameObject(); });
    engine::Templates::Register(WindowTemplateLoader::kTutorialWindow3D,
                                [](GameObject* parent) -> GameObject* { return &BuildTutorialWindow3D(parent)->gameObject(); });
}

}  // namespace tesselka::library_templates
