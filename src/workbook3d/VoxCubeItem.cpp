/*
 * Keeps the look of one cube in step with its state by writing to two materials of its own, one
 * for the number faces and one for the snapshot twin. Init has to run before the looks can show,
 * since it creates both materials. A fitting tap and the two unchecked colouring methods all end
 * in SetSuccessColorCube, after which isColored makes the highlight, normal and transparency
 * methods do nothing. Loader3D::CurrentIndex is read afresh at each call and decides both whether
 * a tap fits and which colour a wrong one flashes.
 */
#include "src/workbook3d/VoxCubeItem.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/runtime/Transform.h"
#include "src/core/base/DebugLogger.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/VoxCubePrefab.h"

namespace tesselka {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

const int kBlend = engine::Shader::PropertyToID("_Blend");
const int kBaseColor = engine::Shader::PropertyToID("_BaseColor");
const int kHighlighted = engine::Shader::PropertyToID("_Highlighted");
const int kFaces = engine::Shader::PropertyToID("_Faces");

// Returns the first child with that name, or null; Init accepts null and prepares the cube without
// that child.
engine::Transform* ChildNamed(engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.Children()) {
        if (child->gameObject().Name() == name) return child;
    }
    return nullptr;
}

}  // namespace

// The weights add up to 1, so white gives 1, black gives 0 and a pure grey keeps its own value.
float VoxCubeItem::GreyValue(const engine::Color& color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; }

// Pure red has y = 0.299, which gives 0.699 normally and 0.599 highlighted. The cap of 0.7 takes
// hold from y = 0.4 upwards; the normal tint has no cap, so white gives 1.4.
engine::Color VoxCubeItem::NumberBaseColor(const engine::Color& color, bool highlighted) {
    const float y = GreyValue(color);
    const float m = highlighted ? std::min(y + 0.3f, 0.7f) : y + 0.4f;
    return engine::Color{m, m, m, 1.0f};
}

std::shared_ptr<engine::Texture2D> VoxCubeItem::NumberTexture(int number, bool highlighted) {
    // Every cube asks on every look change; a missing file is asked of the
    // folder once, not once per cube.
    struct Slot {
        bool looked = false;
        std::shared_ptr<engine::Texture2D> texture;
    };
    // The first index is the look (1 for highlighted), the second the number itself. Numbers run
    // from 1 to 255, so slot 0 stays unused and the check below keeps the index inside the array.
    static std::array<std::array<Slot, 256>, 2> cache;
    static std::filesystem::path cachedFolder;
    if (number < 1 || number > 255) return nullptr;
    // Another built-in folder (tests) has other art.
    if (const std::filesystem::path folder = engine::storage::Paths::BuiltinFolder(); folder != cachedFolder) {
        // Clears the looked flags along with the textures, so each number is searched for again in
        // the new folder.
        cache = {};
        cachedFolder = folder;
    }
    Slot& slot = cache[highlighted ? 1 : 0][static_cast<std::size_t>(number)];
    if (!slot.looked) {
        // The number faces share atlas pages, so that cubes of different
        // numbers draw together.
        static const bool packed = [] {
            // Runs on the first look-up only, ahead of the first LoadTexture.
            engine::Resources::AddAtlasFolder(kNumberFolder);
            return true;
        }();
        (void)packed;
        slot.texture = engine::Resources::LoadTexture(std::string(kNumberFolder) + (highlighted ? "/Grey/" : "/Black/") +
                                                      std::to_string(number));
        // Set even when the load gave null: this is what keeps a missing picture from being
        // requested again by the next cube.
        slot.looked = true;
    }
    return slot.texture;
}

void VoxCubeItem::Init(std::shared_ptr<const ColorSettings> colorSettings, const engine::Color& color,
                       const std::array<bool, 6>& faces) {
    // A null palette is logged but does not stop the set-up; FlashColor tests for it before use.
    if (!colorSettings) DebugLogger::LogError("colorSettings is null", &gameObject());
    // Forgetting the old renderers first lets a repeated Init start clean instead of listing them
    // twice.
    _renderers.clear();
    _saveCubeRenderer.Reset();
    engine::Transform* numbers = ChildNamed(transform(), VoxCubePrefab::kNumbersChild);
    engine::Transform* snapshot = ChildNamed(transform(), VoxCubePrefab::kSnapshotChild);
    if (numbers) {
        for (engine::Renderer* renderer : numbers->gameObject().GetComponentsInChildren<engine::Renderer>(true))
            _renderers.emplace_back(renderer);
    }
    if (snapshot) _saveCubeRenderer = snapshot->gameObject().GetComponent<engine::Renderer>();

    m_numberMaterial = std::make_shared<engine::Material>(kShader);
    m_numberMaterial->SetFloat(kBlend, 1.0f);
    m_numberMaterial->SetColor(kWhite);
    // The same material object goes to each number renderer, so a later look change is written
    // once, to m_numberMaterial.
    for (const auto& renderer : _renderers) renderer->SetMaterial(m_numberMaterial);
    m_saveMaterial = std::make_shared<engine::Material>(kShader);
    m_saveMaterial->SetFloat(kBlend, 0.0f);
    m_saveMaterial->SetColor(kWhite);
    if (engine::Renderer* renderer = _saveCubeRenderer.Get()) renderer->SetMaterial(m_saveMaterial);

    _colorSettings = std::move(colorSettings);
    m_color = color;
    // Only the faces against empty space can be seen. Every cube keeps one
    // mesh, so that all cubes draw in one call, and the shader leaves out
    // the faces that "_Faces" does not name.
    const bool open = std::any_of(faces.begin(), faces.end(), [](bool face) { return face; });
    const std::shared_ptr<engine::Mesh> mesh = VoxCubePrefab::DrawnMesh();
    for (engine::Transform* child : {numbers, snapshot}) {
        if (!child) continue;
        if (auto* filter = child->gameObject().GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
        child->gameObject().SetActive(open);
    }
    // Both materials get the same bits, so the snapshot twin shows the same set of faces as the
    // number cube.
    const int faceBits = VoxCubePrefab::FaceBits(faces);
    m_numberMaterial->SetInt(kFaces, faceBits);
    m_saveMaterial->SetInt(kFaces, faceBits);

    ApplyNumberLook(ColorIndex != Loader3D::CurrentIndex);
    m_saveMaterial->SetColor(m_color);
    // An uncoloured cube appears in snapshots with the normal grey. ApplyNumberLook leaves this
    // material alone, so highlighting a number does not alter it.
    m_saveMaterial->SetColor(kBaseColor, NumberBaseColor(m_color, false));
}

void VoxCubeItem::ApplyNumberLook(bool highlighted) {
    // Without a material, before Init, there is nothing to change.
    if (!m_numberMaterial) return;
    m_numberMaterial->SetMainTexture(NumberTexture(ColorIndex, highlighted));
    m_numberMaterial->SetColor(kBaseColor, NumberBaseColor(m_color, highlighted));
    m_numberMaterial->SetInt(kHighlighted, highlighted ? 1 : 0);
}

void VoxCubeItem::SetSuccessColorCube() {
    isColored = true;
    // The materials belong to this cube alone, so its neighbours keep their look. Dropping the
    // texture takes the digit away, and the snapshot twin changes along with the number faces.
    for (engine::Material* material : {m_numberMaterial.get(), m_saveMaterial.get()}) {
        if (!material) continue;
        material->SetColor(m_color);
        material->SetColor(kBaseColor, m_color);
        material->SetMainTexture(nullptr);
    }
}

engine::Color VoxCubeItem::FlashColor() const {
    // Numbers start at 1 and list entries at 0: with number 3 selected the colour is entry 2. Once
    // the visit's list is set, a position outside it gives transparent black and the palette is
    // not consulted.
    const int position = Loader3D::CurrentIndex - 1;
    if (m_numberColors) {
        if (position >= 0 && static_cast<std::size_t>(position) < m_numberColors->size())
            return (*m_numberColors)[static_cast<std::size_t>(position)];
        return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Without the visit's numbers the whole palette's list is all there is.
    return _colorSettings ? _colorSettings->GetColorByIndex(position) : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

int VoxCubeItem::TochCubeItem() {
    // Tested before the number, so a coloured cube neither flashes nor counts as coloured a second
    // time.
    if (isColored) return kAlreadyColored;
    if (ColorIndex == Loader3D::CurrentIndex) {
        SetSuccessColorCube();
        return kColored;
    }
    if (!isStartCorut) {
        // Raised before the routine starts, because Flash lowers it at its end and, without a
        // material, gets there with no wait. Further wrong taps during a flash still return
        // kWrongNumber but start no second one.
        isStartCorut = true;
        StartRoutine(Flash(FlashColor()));
    }
    return kWrongNumber;
}

engine::Routine VoxCubeItem::Flash(engine::Color flashColor) {
    // The routine's own shared pointer keeps the material alive across the wait.
    std::shared_ptr<engine::Material> material = m_numberMaterial;
    if (material) {
        const engine::Color colorWas = material->color();
        // The highlight is switched off for the flash, so its earlier value is kept beside the
        // colour and both are put back afterwards.
        const int highlightedWas = material->GetInt(kHighlighted);
        material->SetInt(kHighlighted, 0);
        material->SetColor(flashColor);
        co_await engine::WaitForSeconds(kFlashSeconds);
        material->SetInt(kHighlighted, highlightedWas);
        material->SetColor(colorWas);
    }
    isStartCorut = false;
}

// The result tells the caller whether this call did the colouring, so a cube is not counted twice.
bool VoxCubeItem::SetProgressForCube() {
    if (isColored) return false;
    SetSuccessColorCube();
    return true;
}

void VoxCubeItem::CheatTochCubeItem() {
    if (!isColored) SetSuccessColorCube();
}

void VoxCubeItem::SetHighLightColorByFaceCube() {
    if (!isColored) ApplyNumberLook(ColorIndex == Loader3D::CurrentIndex);
}

void VoxCubeItem::SetNormalLook() {
    if (!isColored) ApplyNumberLook(false);
}

void VoxCubeItem::SetTransparentColorByOffsetZ(float value) {
    if (isColored || !m_numberMaterial) return;
    // Reads the present colour first so that only the alpha changes.
    engine::Color c = m_numberMaterial->color();
    c.a = value;
    m_numberMaterial->SetColor(c);
}

void VoxCubeItem::SetVisible(bool visible) {
    // Switches the renderers and not the objects, so a child that Init made inactive for lack of
    // open faces stays hidden when this is called with true.
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(visible);
}

}  // namespace tesselka
