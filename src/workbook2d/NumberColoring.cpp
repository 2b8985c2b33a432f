/*
 * Turns a picture into a paint-by-numbers board and judges the paint put on it. Init normalises
 * the pixels, numbers the colours and makes a progress texture; routines then build the digit
 * tiles over many frames and recount after a saved work has had time to arrive. A touch goes from
 * TryClickPixel to SetPixelColor, which compares the paint with the picture, logs the step, writes
 * the progress and, with a booster, spreads it. The counts per colour and their total must change
 * together, since a total of zero announces completion.
 */
#include "src/workbook2d/NumberColoring.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/codec/Image.h"
#include "engine/host/Analytics.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "src/core/device/VibroWrapper.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoringHelper.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {
namespace {

using engine::Color;
using engine::Color32;

// Opaque white counts as done from the start and alpha 0 as no cell at all: neither gets a number,
// and SetPixelColor refuses both.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kEmpty{255, 255, 255, 0};
// Alpha 0.5, the wrong mark.
constexpr std::uint8_t kWrongAlpha = 128;

// Packs a colour into one map key with red in the lowest byte: {1, 2, 3, 255} gives 0xFF030201.
// Alpha is part of the key, so the same paint with another alpha would find another count.
std::uint32_t Key(Color32 c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

// The lasso's colour key: the exact red, green and blue; alpha plays no part.
std::uint32_t RgbKey(Color32 c) { return Key(c) & 0x00FFFFFFu; }

// Used to recognise a wrong mark: it carries the paint's red, green and blue but alpha 128, so a
// full comparison with the opaque paint would fail.
bool SameRgb(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Alpha below 0.9 (229 / 255 is below, 230 / 255 above): not painted right.
bool Unpainted(Color32 c) { return c.a < 230; }
// A paint alpha of 0.9 or less stops like a wrong colour.
bool WrongAlpha(std::uint8_t a) { return a <= 229; }

AudioManager* Audio() { return AudioManager::Instance(); }

// The index is the digit itself; LoadDigits appends a suffix to choose the size of the art.
const char* const kDigitNames[10] = {"number_zero", "number_one", "number_two",   "number_three", "number_four",
                                     "number_five", "number_six", "number_seven", "number_eight", "number_nine"};

}  // namespace

void NumberColoring::InitObject() {
    BoardObjects objects = NumberColoringHelper::InitObject(gameObject());
    m_gridRenderer = objects.gridRenderer;
    m_grayRenderer = objects.grayRenderer;
    m_numbersContent = objects.numbersContent;
    m_resMaterial = objects.resMaterial;
    m_mainCamera = objects.mainCamera;
    m_cameraManager = objects.cameraManager;
}

void NumberColoring::CreateHighLightedGrid() {
    m_highlightedGridRenderer = NumberColoringHelper::CreateHighLightedGrid(gameObject());
}

// Builds the whole board state from the picture, which must be readable on the CPU and not empty;
// otherwise the former board is left as it was. The order matters: the normalised pixels feed the
// palette and numbers, those and the progress texture feed Recount, and the tile routine starts
// last because it copies the finished numbers.
void NumberColoring::Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType, std::shared_ptr<engine::Texture2D> texture) {
    if (!texture || !texture->IsReadable() || texture->Width() <= 0 || texture->Height() <= 0) {
        engine::Log::Error("NumberColoring: no readable picture to build the board from");
        return;
    }
    // A second picture on the same board starts from nothing.
    m_tilesRoutine.Stop();
    m_enableRoutine.Stop();
    // Both routines are stopped by now, so no tile of the former picture can be appended while the
    // list is emptied.
    for (auto& tile : m_tiles) {
        if (tile) engine::Destroy(tile.Get());
    }
    m_tiles.clear();
    m_tilesReady = false;
    m_completed = false;
    m_history.reset();
    m_isEmpty = true;

    m_imageInfo = std::move(imageInfo);
    m_width = texture->Width();
    m_height = texture->Height();

    // The board's own copy: alpha 0 is an empty cell, everything else opaque.
    std::span<const Color32> source = texture->Pixels32();
    m_pixels.assign(source.begin(), source.end());
    // With alpha reduced to 0 or 255, later code can compare whole Color32 values. A source pixel
    // {200, 10, 10, 90} becomes {200, 10, 10, 255}, while one with alpha 0 becomes kEmpty whatever
    // red, green and blue it held.
    for (Color32& p : m_pixels) {
        if (p.a == 0) p = kEmpty;
        else p.a = 255;
    }
    m_picture = std::make_shared<engine::Texture2D>(m_width, m_height, engine::TextureFormat::RGBA32, false);
    m_picture->SetName(texture->Name().empty() ? std::string("picture") : texture->Name());
    m_picture->SetFilter(engine::FilterMode::Point);
    m_picture->SetWrap(engine::WrapMode::Clamp);
    m_picture->SetPixels32(m_pixels);
    m_picture->Apply();

    // One repeat of the grid texture per cell: a picture of 50 by 30 repeats it 50 times across
    // and 30 times up.
    const glm::vec2 tiling(static_cast<float>(m_width), static_cast<float>(m_height));
    if (m_grayRenderer) m_grayRenderer->material()->SetMainTexture(m_picture);
    if (m_gridRenderer) m_gridRenderer->material()->SetMainTextureScale(tiling);
    if (m_highlightedGridRenderer) {
        auto material = m_highlightedGridRenderer->material();
        material->SetTexture("_ImageTex", m_picture);
        material->SetTextureScale("_ResTex", tiling);
    }

    // Palette: first appearance from index 0 up, white and empty left out.
    m_colors.clear();
    m_numbers.assign(m_pixels.size(), 0);
    std::unordered_map<std::uint32_t, int> numberOf;
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Color32 p = m_pixels[i];
        if (p == kWhite || p == kEmpty) continue;
        // The number is the palette index plus one, leaving 0 for cells without a number. Pixels
        // red, blue, red, white give the palette red, blue and the numbers 1, 2, 1, 0.
        auto [it, added] = numberOf.try_emplace(Key(p), static_cast<int>(m_colors.size()) + 1);
        if (added) m_colors.push_back(p);
        m_numbers[i] = it->second;
    }

    // Progress: white where the picture is white, unpainted elsewhere.
    m_resTexture = std::make_shared<engine::Texture2D>(m_width, m_height, engine::TextureFormat::RGBA32, false);
    m_resTexture->SetName("progress");
    m_resTexture->SetFilter(engine::FilterMode::Point);
    m_resTexture->SetWrap(engine::WrapMode::Clamp);
    {
        std::span<Color32> progress = m_resTexture->MutablePixels32();
        for (std::size_t i = 0; i < m_pixels.size(); ++i) progress[i] = m_pixels[i] == kWhite ? kWhite : kEmpty;
    }
    m_resTexture->Apply();
    if (m_resMaterial) m_resMaterial->SetMainTexture(m_resTexture);
    // Raised only now that pixels, numbers and progress texture all exist; Update, SetPixelColor
    // and ApplyResTexture do nothing to the board before it.
    m_inited = true;

    Recount();

    engine::Ref<NumberColoring> self(this);
    // The callback runs after the last tile, so the board takes its proportions only when the
    // numbers are complete. The Ref covers a board destroyed in between.
    m_tilesRoutine = StartRoutine(GenerateNumbersRoutine([self] {
        if (!self) return;
        const float w = static_cast<float>(self->m_width), h = static_cast<float>(self->m_height);
        glm::vec3 scale = self->transform().LocalScale();
        // The longer side keeps scale 1 and the shorter shrinks: 40 by 20 cells give {1, 0.5, 1}.
        // A square picture keeps the scale it had.
        if (h < w) scale = {1.0f, h / w, 1.0f};
        else if (w < h) scale = {w / h, 1.0f, 1.0f};
        self->transform().SetLocalScale(scale);
    }));
    m_enableRoutine = StartRoutine(DeferredEnableRoutine());
    if (m_highlightedGridRenderer) m_highlightedGridRenderer->gameObject().SetActive(AppData::BulbMode());
}

// Rebuilds all counts from the progress texture. Each palette colour first gets a zero entry, so a
// finished colour reads 0 in CountOf, whereas a colour outside the palette reads -1. Wrong marks,
// with alpha 128, still count as left to paint.
void NumberColoring::Recount() {
    m_colorsCount.clear();
    m_totalNumbers = 0;
    for (const Color32 c : m_colors) m_colorsCount[Key(c)] = 0;
    std::span<const Color32> progress = m_resTexture->Pixels32();
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        if (m_numbers[i] > 0 && Unpainted(progress[i])) {
            ++m_colorsCount[Key(m_pixels[i])];
            ++m_totalNumbers;
        }
    }
}

// Unlike CountOf, this creates a zero entry for a colour not yet in the map, so it suits only
// colours that belong to the palette.
int& NumberColoring::CountSlot(Color32 color) { return m_colorsCount[Key(color)]; }

int NumberColoring::CountOf(Color color) const {
    auto it = m_colorsCount.find(Key(color.ToBytes()));
    return it == m_colorsCount.end() ? -1 : it->second;
}

// The order is that of the numbers on the board: the colour at index 0 is number 1.
std::vector<Color> NumberColoring::GetColors() const {
    std::vector<Color> colors;
    colors.reserve(m_colors.size());
    for (const Color32 c : m_colors) colors.push_back(Color::FromBytes(c));
    return colors;
}

// Shows the content after one frame and recounts after a second. The recount is what brings the
// counts into line with a restored work, because ApplyResTexture changes the pixels and leaves the
// counts alone.
engine::Routine NumberColoring::DeferredEnableRoutine() {
    co_await engine::NextFrame();
    if (m_content) m_content->SetActive(true);
    co_await engine::NextFrame();
    if (!m_resTexture || !m_resTexture->IsReadable()) co_return;
    // The progress may have been restored from a saved work meanwhile.
    const std::vector<Color32> colored(m_resTexture->Pixels32().begin(), m_resTexture->Pixels32().end());
    // Sound off makes CheckColor scan the pixels instead of trusting the stored count. The loop
    // runs over a copy because CheckColor calls listeners, and one that changed m_colors would
    // break the iteration.
    for (const Color32 c : std::vector<Color32>(m_colors)) CheckColor(Color::FromBytes(c), colored, m_pixels, false);
    // Reporting the first palette colour once more makes its count the last one that listeners
    // hear.
    if (!m_colors.empty()) CheckColorLeft(Color::FromBytes(m_colors.front()), false);
}

// Fills the digit art for the chosen cell size and answers whether the main set is complete. The
// first digit sets the expected size, and a missing, unreadable or differently sized one fails its
// set. The three-digit set is optional: its failure clears it and does not change the answer.
bool NumberColoring::LoadDigits(bool small, tiles::DigitArt& digits, tiles::DigitArt& threeDigits) const {
    auto load = [](const char* suffix, tiles::DigitArt& art) {
        for (int d = 0; d < 10; ++d) {
            const std::string name = std::string(kDigitNames[d]) + suffix;
            std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(name);
            if (!texture || !texture->IsReadable()) return false;
            if (d == 0) {
                art.width = texture->Width();
                art.height = texture->Height();
            } else if (texture->Width() != art.width || texture->Height() != art.height) {
                engine::Log::Error("NumberColoring: the digit art '" + name + "' is not the size of the others");
                return false;
            }
            art.pixels[static_cast<std::size_t>(d)].assign(texture->Pixels32().begin(), texture->Pixels32().end());
        }
        return true;
    };
    if (small) return load("1", digits);
    const bool ok = load("", digits);
    // Three-digit numbers in 50-pixel cells use their own smaller set.
    if (!load("2", threeDigits)) threeDigits = tiles::DigitArt{};
    return ok;
}

// Draws the numbers tile by tile, yielding between portions so that a large board does not block a
// frame. Missing digit art does not stop it: the art is reset to an empty set and the tiles are
// still made.
engine::Routine NumberColoring::GenerateNumbersRoutine(std::function<void()> endAction) {
    const bool small = MainMenuState::isSmallMemory;
    const int cell = small ? tiles::kCellSmall : tiles::kCellLarge;
    CELL_SIZE = cell;
    tiles::DigitArt digits, threeDigits;
    if (!LoadDigits(small, digits, threeDigits)) {
        engine::Log::Error("NumberColoring: the digit art is missing; the tiles show only their lines");
        digits = tiles::DigitArt{};
    }
    // Size, numbers and border are copied because the routine lives across many frames and its
    // tiles must agree with one another.
    const int width = m_width, height = m_height;
    const std::vector<int> numbers = m_numbers;
    const Color32 border = borderColor.ToBytes();
    const int fullWidth = width * cell, fullHeight = height * cell;
    for (const tiles::Tile& tile : tiles::Layout(width, height, cell)) {
        auto texture = std::make_shared<engine::Texture2D>(tile.width, tile.height, engine::TextureFormat::RGBA32, false);
        texture->SetName("numbers_" + std::to_string(tile.strip) + "_" + std::to_string(tile.row));
        texture->SetWrap(engine::WrapMode::Clamp);
        co_await engine::NextFrame();
        tiles::TileWriter writer(numbers, width, height, tile, cell, digits, threeDigits.Valid() ? &threeDigits : nullptr,
                                 border, borderWidth);
        // Twenty columns are written per frame, so a tile of 50 columns needs three portions,
        // starting at 0, 20 and 40.
        for (int i = 0; i < tile.columns; i += 20) {
            co_await engine::NextFrame();
            writer.WriteColumns(texture->MutablePixels32(), i, i + 20);
        }
        // Only drawn from now on: on the GPU once, the CPU copy let go.
        texture->Apply(false, true);
        if (engine::GameObject* object = MakeTileObject(tile, fullWidth, fullHeight, texture)) m_tiles.emplace_back(object);
    }
    // Set before the callback, so code called from there already sees the tiles as ready.
    m_tilesReady = true;
    if (endAction) endAction();
}

// Makes the quad that shows one tile. It becomes a sibling of the template with the template's
// position, scale and layer, or without a template a child of the board lying slightly in front at
// z -0.5.
engine::GameObject* NumberColoring::MakeTileObject(const tiles::Tile& tile, int fullWidth, int fullHeight,
                                                   std::shared_ptr<engine::Texture2D> texture) {
    engine::GameObject* templ = m_numbersContent.Get();
    engine::Transform* parent = templ ? templ->transform().Parent() : &transform();
    engine::GameObject* object = engine::GameObject::Create("numbers_content", parent ? &parent->gameObject() : nullptr);
    if (templ) {
        object->transform().SetLocalPosition(templ->transform().LocalPosition());
        object->transform().SetLocalScale(templ->transform().LocalScale());
        object->SetLayer(templ->Layer());
    } else {
        object->transform().SetLocalPosition({0.0f, 0.0f, -0.5f});
    }
    const float fw = static_cast<float>(fullWidth), fh = static_cast<float>(fullHeight);
    // Pixel positions of the full number sheet map to -1..1, so neighbouring tiles share their
    // edges exactly. In a sheet 4000 wide, a tile at x 2000 with width 2000 spans 0 to 1.
    const float x0 = -1.0f + 2.0f * static_cast<float>(tile.x) / fw;
    const float x1 = -1.0f + 2.0f * static_cast<float>(tile.x + tile.width) / fw;
    const float y0 = -1.0f + 2.0f * static_cast<float>(tile.y) / fh;
    const float y1 = -1.0f + 2.0f * static_cast<float>(tile.y + tile.height) / fh;
    auto mesh = std::make_shared<engine::Mesh>("NumbersTile");
    mesh->SetVertices({{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}});
    mesh->SetUVs({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Both triangles share the diagonal from corner 0 to corner 3 and run clockwise with x to the
    // right and y up; reversing one would turn it to face the other way.
    mesh->SetTriangles({0, 3, 1, 2, 3, 0});
    object->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    auto material = std::make_shared<engine::Material>("Custom/AlphaBaseShader");
    material->SetMainTexture(std::move(texture));
    object->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return object;
}

// Fades the gray picture out as the camera zooms in. With a maximum zoom of 11 the fade starts at
// 2 and lasts 4.4: alpha is 1 up to zoom 2, 0.5 at 4.2 and 0 from 6.4 on.
void NumberColoring::Update() {
    if (!m_inited || !m_cameraManager || !m_grayRenderer) return;
    const float z = m_cameraManager->Zoom(), m = m_cameraManager->MaxZoom();
    // Written as a negation so that NaN is refused too; a zero would divide by zero below.
    if (!(m > 0.0f)) return;
    const float t = (z - 0.1f * (m - 1.0f) - 1.0f) / (0.4f * m);
    m_grayRenderer->material()->SetFloat("_Alpha", 1.0f - std::clamp(t, 0.0f, 1.0f));
}

// Finds the cell under a screen point by a ray through the main camera and paints it with the
// current colour. A miss, or a hit on something without a textured material, is ignored.
void NumberColoring::TryClickPixel(glm::vec2 screenPosition) {
    engine::Camera* camera = m_mainCamera.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit)) return;
    engine::GameObject* object = hit.gameObject();
    auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return;
    std::shared_ptr<engine::Texture2D> texture = renderer->sharedMaterial()->mainTexture();
    if (!texture) return;
    const glm::vec3 scale = hit.transform()->LossyScale();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Dividing by the scale brings the hit to the quad's own -1..1 range, which holds for a quad
    // centred on the world origin. With scale 2, a hit at x 1 on a texture 40 wide gives 0.75 of
    // the width, column 30.
    const glm::vec2 position((hit.point.x / scale.x + 1.0f) * 0.5f * w, (hit.point.y / scale.y + 1.0f) * 0.5f * h);
    WorkbookModel* model = WorkbookModel::Instance();
    if (!model) return;
    SetPixelColor(position, model->CurrentColorModel().Color());
}

// Judges one touch at a position in cells, whose fraction tells where inside the cell it fell.
// Right paint is logged, written opaque and counted; wrong paint leaves only a half-transparent
// mark and changes no count. Boosters spread from the touched cell, after which the colour is
// reported and completion tested.
void NumberColoring::SetPixelColor(glm::vec2 position, Color color) {
    if (!m_inited || !m_resTexture || !m_resTexture->IsReadable()) return;
    // NaN fails both tests; a hit on the quad's right or top edge gives
    // column m_width or row m_height, outside the picture.
    if (!(position.x >= 0.0f) || !(position.y >= 0.0f)) return;
    const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    if (x >= m_width || y >= m_height) return;

    WorkbookModel* model = WorkbookModel::Instance();
    const bool lasso = model && model->SpecBoostersModel().LassoMode();
    const bool bomb = model && model->SpecBoostersModel().BombMode();
    const bool plural = model && model->ColorizationModeModel().CurrentSpaceType() == BrushType::Plural;

    const std::size_t index = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width;
    const Color32 right = m_pixels[index];
    // A booster paints with the picture's own colour, so its touch cannot be wrong whatever colour
    // is selected.
    const Color32 paint = (lasso || bomb) ? right : color.ToBytes();
    const Color32 current = m_resTexture->GetPixel32(x, y);
    // Leaving here for white, empty and finished cells keeps a repeated touch from logging a step,
    // lowering a count or spending a booster.
    if (right == kWhite || right == kEmpty || right == current) return;

    std::uint8_t alpha = 0;
    if (right == paint) {
        HistoryStep step;
        step.Add(ShortVector2(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
        // Before the cell changes: the first right paint of a new work
        // saves the work as it stood.
        AddHistoryStep(step);
        alpha = paint.a;
    } else {
        if (plural) {
            // With the Plural brush, wrong paint takes effect only in the middle half of a cell,
            // so a stroke that grazes a neighbour leaves no mark: 7.2 is refused, 7.5 accepted.
            // Right paint has no such limit.
            const float fx = position.x - static_cast<float>(x), fy = position.y - static_cast<float>(y);
            if (!(fx >= 0.25f && fx <= 0.75f && fy >= 0.25f && fy <= 0.75f)) return;
        }
        // The same wrong colour on the same cell again changes nothing and does not vibrate a
        // second time.
        if (SameRgb(current, paint)) return;
        alpha = kWrongAlpha;
    }
    m_resTexture->SetPixel32(x, y, Color32{paint.r, paint.g, paint.b, alpha});
    m_resTexture->Apply();
    if (WrongAlpha(alpha)) {
        VibroWrapper::PlayVibroWrong();
        return;
    }
    VibroWrapper::PlayVibroRight();
    const Color paintColor = Color::FromBytes(paint);
    if (lasso || bomb) {
        // Copied after the touched cell was written, so the spreading starts from a progress that
        // already includes it.
        std::vector<Color32> colored(m_resTexture->Pixels32().begin(), m_resTexture->Pixels32().end());
        if (lasso) {
            engine::host::Analytics::Event("BuyLassoTool");
            CheckLassoNeighbours(m_pixels, colored, x, y, paintColor);
            m_resTexture->SetPixels32(colored);
            m_resTexture->Apply();
            if (model) model->SpecBoostersModel().SpendLasso();
            if (AudioManager* audio = Audio()) audio->PlayWand();
        } else {
            CheckBombNeighbours(m_pixels, colored, x, y);
            m_resTexture->SetPixels32(colored);
            m_resTexture->Apply();
            if (model) model->SpecBoostersModel().SpendBomb();
            if (AudioManager* audio = Audio()) audio->PlayBomb();
            // The bomb may finish cells of several colours and keeps no tally, so the counts are
            // rebuilt here by scanning; the lasso has already subtracted its own.
            for (const Color32 c : std::vector<Color32>(m_colors)) CheckColor(Color::FromBytes(c), colored, m_pixels, false);
        }
    } else {
        // One cell was finished. A wrong mark on it had never lowered the count, so subtracting
        // one is right in that case as well.
        --CountSlot(paint);
        --m_totalNumbers;
    }
    CheckColor(paintColor, m_resTexture->Pixels32(), m_pixels, true);
    OnPaintedPixel.Invoke(paintColor);
    // The total is read after the counts have settled. Once all cells are right, the early return
    // above keeps further touches from announcing completion again.
    if (m_totalNumbers == 0) {
        m_completed = true;
        OnComplete.Invoke();
        if (AudioManager* audio = Audio()) audio->PlayVictory();
    }
}

// Reports how many cells of a colour are left and, at zero, that the colour is complete. With
// sound it trusts the stored count, which the painting code has just updated; without sound it
// scans the pixels and corrects the stored count.
int NumberColoring::CheckColor(Color color, std::span<const Color32> colored, std::span<const Color32> right,
                               bool soundEnabled) {
    const Color32 c = color.ToBytes();
    int left = 0;
    if (soundEnabled) {
        auto it = m_colorsCount.find(Key(c));
        left = it == m_colorsCount.end() ? 0 : it->second;
    } else {
        const std::size_t n = std::min(colored.size(), right.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (right[i] == c && Unpainted(colored[i])) ++left;
        }
        int& stored = CountSlot(c);
        // The total moves by the same difference as the colour's count, which keeps it their sum:
        // 10 stored and 7 found lowers it by 3.
        m_totalNumbers += left - stored;
        stored = left;
    }
    OnCountLeft.Invoke(color, left);
    if (left > 0) return left;
    OnColorComplete.Invoke(color);
    if (soundEnabled) {
        if (AudioManager* audio = Audio()) audio->PlayCompleteColor();
    }
    return 0;
}

bool NumberColoring::CheckColorLeft(Color color, bool soundEnabled) {
    if (!m_picture || !m_resTexture || !m_resTexture->IsReadable()) return false;
    return CheckColor(color, m_resTexture->Pixels32(), m_pixels, soundEnabled) > 0;
}

// Appends a step to the work's log, obtaining the log on first use. The save is forced because a
// new work has no record yet and an unforced save could answer none. If no log can be had, the
// step is dropped and the error reported once.
void NumberColoring::AddHistoryStep(const HistoryStep& step) {
    if (!m_history) {
        NewWorkbookManager* controller = NewWorkbookManager::Instance();
        std::shared_ptr<ISavedWorkData> record = controller ? controller->SaveWork(true) : nullptr;
        if (record) {
            record->InitHistory();
            m_history = record->History2();
        }
    }
    if (!m_history) {
        if (!m_reportedNoLog) engine::Log::Error("NumberColoring: no saved work to log the painting in");
        m_reportedNoLog = true;
        return;
    }
    m_history->AddStep(step);
}

// Flood fill from the touched cell to side neighbours of the same picture colour, logged as one
// step. Wrong marks are painted over, but cells already right stop the spread: in a row of three
// reds with the middle one done, a touch on the first does not reach the third.
void NumberColoring::CheckLassoNeighbours(std::span<const Color32> right, std::span<Color32> colored, int x, int y,
                                          Color color) {
    const std::size_t area = static_cast<std::size_t>(std::max(0, m_width)) * static_cast<std::size_t>(std::max(0, m_height));
    if (right.size() < area || colored.size() < area || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const Color32 paint = color.ToBytes();
    const std::uint32_t k = RgbKey(paint);
    const int w = m_width;
    auto at = [w](int cx, int cy) { return static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * w; };

    std::vector<std::uint8_t> filled(area, 0);
    std::vector<glm::ivec2> frontier{{x, y}}, next;
    std::size_t filledCount = 1;
    filled[at(x, y)] = 1;
    HistoryStep step;
    bool first = true;
    constexpr glm::ivec2 kNeighbours[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    // The inner loop empties one ring of cells while collecting the next, so the step lists the
    // cells in order of their distance from the touch.
    while (!frontier.empty()) {
        while (!frontier.empty()) {
            const glm::ivec2 p = frontier.back();
            frontier.pop_back();
            const std::size_t pi = at(p.x, p.y);
            // The touched cell is already painted when the fill begins, so without the exception
            // for the first cell the fill would end at once.
            if (!first && RgbKey(colored[pi]) == k) continue;  // reached twice, painted by now
            first = false;
            colored[pi] = paint;
            step.Add(ShortVector2(static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)));
            for (const glm::ivec2 d : kNeighbours) {
                const int nx = p.x + d.x, ny = p.y + d.y;
                if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
                const std::size_t ni = at(nx, ny);
                if (RgbKey(colored[ni]) == k || RgbKey(right[ni]) != k) continue;
                next.push_back({nx, ny});
                // A cell can be queued from two sides before it is painted; the mark makes it
                // count once.
                if (!filled[ni]) {
                    filled[ni] = 1;
                    ++filledCount;
                }
            }
        }
        std::swap(frontier, next);
    }
    AddHistoryStep(step);
    // The tally started at 1 for the touched cell, which is why SetPixelColor does not subtract it
    // again for the lasso.
    CountSlot(paint) -= static_cast<int>(filledCount);
    m_totalNumbers -= static_cast<int>(filledCount);
}

// Paints the cells of a 7 by 7 square around the touch where the matrix is positive, each in its
// own right colour, and logs them as one step. The square is cut at the picture's edge: at (0, 0)
// only offsets 0 to 3 remain. Counts are left to the caller.
void NumberColoring::CheckBombNeighbours(std::span<const Color32> right, std::span<Color32> colored, int x, int y) {
    const std::size_t area = static_cast<std::size_t>(std::max(0, m_width)) * static_cast<std::size_t>(std::max(0, m_height));
    if (right.size() < area || colored.size() < area) return;
    HistoryStep step;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            const int cx = x + dx, cy = y + dy;
            if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height) continue;
            if (m_bombMatrix[dx + 3][dy + 3] <= 0) continue;
            const std::size_t i = static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * m_width;
            colored[i] = right[i];
            step.Add(ShortVector2(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)));
        }
    }
    AddHistoryStep(step);
}

// Encodes the progress for saving. Alpha below 255 becomes 0, so a wrong mark with 128 is stored
// as unpainted. An empty result means there was nothing to encode, and SaveWork then writes
// nothing.
std::vector<std::uint8_t> NumberColoring::GetRes() const {
    if (!m_resMaterial || !m_resTexture || !m_resTexture->IsReadable()) return {};
    std::vector<Color32> pixels(m_resTexture->Pixels32().begin(), m_resTexture->Pixels32().end());
    for (Color32& p : pixels) {
        if (p.a < 255) p.a = 0;
    }
    return engine::codec::EncodePng(m_width, m_height, pixels);
}

// Puts a saved progress on the board; Init must have run and the sizes must match cell for cell.
// The history is adopted before these checks, so later steps go to the saved log even when the
// progress is refused.
void NumberColoring::ApplyResTexture(std::shared_ptr<engine::Texture2D> texture, bool completed,
                                     std::shared_ptr<History> history) {
    if (history) m_history = std::move(history);
    if (!m_inited || !m_resTexture) {
        engine::Log::Error("NumberColoring: a saved work came before the picture; its progress is not shown");
        return;
    }
    if (!texture || !texture->IsReadable() || texture->Width() != m_width || texture->Height() != m_height) {
        const std::string size =
            texture ? std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) : std::string("none");
        engine::Log::Error("NumberColoring: the saved progress (" + size + ") does not fit the picture of " +
                           std::to_string(m_width) + "x" + std::to_string(m_height) + "; the board starts blank");
        m_completed = false;
        return;
    }
    m_resTexture->SetPixels32(texture->Pixels32());
    m_resTexture->Apply();
    m_completed = completed;
}

// Remembers its answer in one direction: once a step has been seen the board stays not empty until
// the next Init, and the log is not looked at again.
bool NumberColoring::IsEmpty() const {
    if (!m_isEmpty) return false;
    if (!m_history) return true;
    if (!m_history->Steps.empty()) m_isEmpty = false;
    return m_isEmpty;
}

void NumberColoring::SetColor(Color color) {
    if (m_highlightedGridRenderer) m_highlightedGridRenderer->material()->SetColor("_CurrentColor", color);
}

// Shows the finished picture and announces completion directly; counts, history and the events per
// colour are bypassed.
void NumberColoring::CheatComplete() {
    if (!m_resTexture || m_pixels.empty()) return;
    m_resTexture->SetPixels32(m_pixels);
    m_resTexture->Apply();
    m_completed = true;
    OnComplete.Invoke();
}

void NumberColoring::SaveImages() const {
    if (!m_picture || !m_resTexture || !m_resTexture->IsReadable()) return;
    const std::filesystem::path folder = std::filesystem::current_path();
    engine::storage::WriteFileAtomic(folder / "1.png", engine::codec::EncodePng(m_width, m_height, m_pixels));
    // Written as it stands, wrong marks included, unlike the result of GetRes.
    engine::storage::WriteFileAtomic(folder / "2.png",
                                     engine::codec::EncodePng(m_width, m_height, m_resTexture->Pixels32()));
}

}  // namespace tesselka
