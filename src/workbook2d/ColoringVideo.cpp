/*
 * Replays a work's painting log as an animation. Init copies the picture's pixels, makes a
 * progress texture that shows only the white cells, and starts ColoringRoutine. The routine feeds
 * each logged step to PaintStep, which copies the cells' colours from the pixel copy into the
 * progress texture, and it waits a frame whenever enough cells are painted. The routine and Init
 * share the pixel copy, the texture and the record, so a running replay has to stop before these
 * are replaced.
 */
#include "src/workbook2d/ColoringVideo.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "src/core/works/History.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoringHelper.h"

namespace tesselka {
namespace {

using engine::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
// Zero alpha lets the quads behind the progress quad show through until a cell is painted.
constexpr Color32 kEmpty{255, 255, 255, 0};

// A board quad of its own under the replay's object.
engine::MeshRenderer* MakeQuad(engine::GameObject& parent, const char* name, float z,
                               std::shared_ptr<engine::Material> material) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition({0.0f, 0.0f, z});
    object->AddComponent<engine::MeshFilter>()->SetMesh(NumberColoringHelper::CreateBoardQuad());
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    return renderer;
}

}  // namespace

void ColoringVideo::InitObject() {
    if (!m_grayRenderer) {
        m_grayRenderer = MakeQuad(gameObject(), "video_gray_texture", 0.0f,
                                  std::make_shared<engine::Material>("Custom/GrayShader"));
    }
    if (!m_gridRenderer) {
        auto grid = std::make_shared<engine::Material>("Custom/TilingShader");
        grid->SetMainTexture(engine::Resources::LoadTexture("grid_cell"));
        m_gridRenderer = MakeQuad(gameObject(), "video_grid", 0.0f, std::move(grid));
    }
    if (!m_resRenderer) {
        // The camera stands at z -10, so this quad is 9 units away and the other two 10: painted
        // cells cover the gray picture and the grid.
        m_resRenderer = MakeQuad(gameObject(), "video_res_texture", -1.0f,
                                 std::make_shared<engine::Material>("Sprites/Default"));
    }
}

ColoringVideo* ColoringVideo::CreateInScene() {
    // Created inactive; Init switches it on and the routine's end switches it off. The camera is a
    // child, so it comes and goes with the quads.
    engine::GameObject* object = engine::GameObject::Create("ColoringVideo", nullptr, false);
    object->transform().SetPosition(kScenePosition);
    auto* video = object->AddComponent<ColoringVideo>();
    video->InitObject();
    engine::GameObject* cameraObject = engine::GameObject::Create("VideoCamera", object);
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetDepth(1.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(UiTheme::Current().background);
    video->m_videoCamera = camera;
    return video;
}

void ColoringVideo::Init(std::shared_ptr<engine::Texture2D> texture, std::shared_ptr<ISavedWorkData> savedWorkData) {
    // Comes before the picture check, so a call with an unreadable picture also ends the running
    // replay.
    m_routine.Stop();
    if (!texture || !texture->IsReadable() || texture->Width() <= 0 || texture->Height() <= 0) {
        engine::Log::Error("ColoringVideo: no readable picture to replay the work on");
        return;
    }
    gameObject().SetActive(true);
    m_savedWorkData = std::move(savedWorkData);

    m_width = texture->Width();
    m_height = texture->Height();
    const glm::vec2 tiling(static_cast<float>(m_width), static_cast<float>(m_height));
    if (m_grayRenderer) m_grayRenderer->material()->SetMainTexture(texture);
    // One repeat of the grid texture per cell: a 40 x 20 picture tiles it 40 times across and 20
    // times up.
    if (m_gridRenderer) m_gridRenderer->material()->SetMainTextureScale(tiling);
    // The picture's longer side spans the quads, as on the board.
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    // A 40 x 20 picture gets scale.y = 20 / 40 = 0.5 and keeps x at 1; a 20 x 40 one gets scale.x
    // = 0.5.
    if (m_height < m_width) scale.y = tiling.y / tiling.x;
    else if (m_width < m_height) scale.x = tiling.x / tiling.y;
    for (engine::MeshRenderer* quad : {m_grayRenderer.Get(), m_gridRenderer.Get(), m_resRenderer.Get()}) {
        if (quad) quad->transform().SetLocalScale(scale);
    }

    auto material = std::make_shared<engine::Material>("Sprites/Default");
    if (m_resRenderer) m_resRenderer->SetMaterial(material);

    NewWorkbookManager* controller = NewWorkbookManager::Instance();
    // Taking over the board camera's default size and rectangle frames the replay like the board
    // at its default view. Without a workbook manager the video camera keeps the values it has.
    if (CameraManager* camera = controller ? controller->GetCameraManager() : nullptr; camera && m_videoCamera) {
        m_videoCamera->SetOrthographicSize(camera->DefaultOrtoSize());
        m_videoCamera->SetRect(camera->DefaultRect());
    }

    const std::span<const Color32> source = texture->Pixels32();
    // A copy of its own, because the routine reads these pixels over many frames and must not
    // depend on the texture staying unchanged.
    m_pixels.assign(source.begin(), source.end());

    m_resTexture = std::make_shared<engine::Texture2D>(m_width, m_height, engine::TextureFormat::RGBA32, false);
    m_resTexture->SetName("video_progress");
    // Point filtering keeps each one-pixel cell a sharp square when it is enlarged.
    m_resTexture->SetFilter(engine::FilterMode::Point);
    {
        std::span<Color32> progress = m_resTexture->MutablePixels32();
        // White cells start out finished, since painting them would show no progress; the others
        // start transparent.
        for (std::size_t i = 0; i < m_pixels.size(); ++i) progress[i] = m_pixels[i] == kWhite ? kWhite : kEmpty;
    }
    m_resTexture->Apply();
    material->SetMainTexture(m_resTexture);

    // Started last: the routine reads the size, pixels, texture and record set above.
    m_routine = StartRoutine(ColoringRoutine());
}

int ColoringVideo::PaintStep(const HistoryStep& step, int width, int height, std::span<const Color32> pixels,
                             std::span<Color32> progress) {
    if (!step.Vectors) return 0;
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Checked before the loop, as the indexing below relies on both spans covering the whole
    // picture.
    if (width <= 0 || height <= 0 || pixels.size() < area || progress.size() < area) return 0;
    int painted = 0;
    for (const ShortVector2 cell : *step.Vectors) {
        // Read from a file: any 16-bit value, a column past the right edge
        // would land on the next row.
        if (cell.X < 0 || cell.Y < 0 || cell.X >= width || cell.Y >= height) continue;
        // Row by row from the bottom: in a picture 10 wide, cell (3, 2) is pixel 3 + 2 * 10 = 23.
        const std::size_t i = static_cast<std::size_t>(cell.X) + static_cast<std::size_t>(cell.Y) * width;
        progress[i] = pixels[i];
        // Counts writes, not distinct cells: a cell listed twice in the step counts twice.
        ++painted;
    }
    return painted;
}

engine::Routine ColoringVideo::ColoringRoutine() {
    // The record's log as it stands now; the board keeps appending to it.
    const std::shared_ptr<History> history = m_savedWorkData ? m_savedWorkData->History2() : nullptr;
    // 2100 steps give a batch of 10, and fewer than 210 give 0. The value is fixed here, so steps
    // appended later do not change the pace.
    m_batch = history ? history->Steps.size() / kFrames : 0;
    std::size_t painted = 0;
    std::span<Color32> progress = m_resTexture->MutablePixels32();
    for (std::size_t i = 0; history && i < history->Steps.size(); ++i) {
        painted += static_cast<std::size_t>(PaintStep(history->Steps[i], m_width, m_height, m_pixels, progress));
        // The batch is compared with painted cells and only after a whole step: with a batch of
        // 10, a single step of 25 cells fills its frame alone. With a batch of 0 the test never
        // holds, so every step ends a frame.
        if (painted < m_batch) continue;
        m_resTexture->Apply();
        co_await engine::NextFrame();
        // The span is fetched again after the wait instead of being kept across frames.
        progress = m_resTexture->MutablePixels32();
        painted = 0;
    }
    // The last steps may not have filled a batch; this brings their cells into the texture too.
    m_resTexture->Apply();
    gameObject().SetActive(false);
}

}  // namespace tesselka
