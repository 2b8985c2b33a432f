/*
 * Tracks the colouring of a voxel model: which cubes are done, how many of each number are left,
 * and when the whole work is complete. Initilized supplies the colours, SetVoxCubeItems the cubes,
 * and SetProgressOnCubes then replays the saved flags, so the cubes must be set before it runs.
 * Taps and restored cubes both end in OnCubeColored, which lowers the counts, raises the events
 * and saves at completion. Colour numbers are 1-based, while cube positions and the colour list
 * are 0-based.
 */
#include "src/workbook3d/GameController.h"

#include <algorithm>
#include <string>

#include "src/core/base/DebugLogger.h"
#include "src/core/device/VibroWrapper.h"
#include "src/core/services/AudioManager.h"
#include "src/core/settings/AppData.h"
#include "src/workbook3d/Loader3D.h"

namespace tesselka {

// Falls from 1 at a size of 5 or less to 0 at 15 or more; a size of 10 gives 0.5.
float GameController::DepthValue(float orthographicSize) {
    return std::clamp((15.0f - orthographicSize) / 10.0f, 0.0f, 1.0f);
}

void GameController::Initilized(std::span<const engine::Color> usedColors) {
    m_colorSettings = std::make_shared<ColorSettings>(usedColors);
    // Not the settings' list: that one drops transparent black, and would
    // leave a number without its colour.
    _colors->assign(usedColors.begin(), usedColors.end());
    VoxLoadComplete.Invoke(*_colors);
}

void GameController::SetVoxCubeItems(const std::vector<engine::Ref<VoxCubeItem>>& cubes) {
    // Only the first list counts: a later one would renumber the cubes under flags already kept by
    // position.
    if (m_cubesSet) return;
    m_cubesSet = true;
    _voxCubeItems = cubes;
    for (std::size_t i = 0; i < _voxCubeItems.size(); ++i) {
        if (VoxCubeItem* cube = _voxCubeItems[i].Get()) {
            cube->ProgressIndex = static_cast<std::int32_t>(i);
            cube->SetNumberColors(_colors);
        }
    }
}

engine::Color GameController::ColorOfNumber(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > _colors->size()) return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    return (*_colors)[static_cast<std::size_t>(number - 1)];
}

void GameController::UpdateColors() { SetProgressOnCubes(); }

void GameController::SetProgressOnCubes() {
    std::shared_ptr<SavedWorkData3D> saved = m_keeper ? m_keeper->LoadProgressTest() : nullptr;
    const std::size_t cubeCount = _voxCubeItems.size();
    if (saved && !saved->Progress().empty()) {
        if (saved->Progress().size() == cubeCount) {
            // Stored whole before any cube is counted, because the last restored cube can trigger
            // a save inside OnCubeColored.
            _voxCubeProgress = saved->Progress();
            m_hasProgress = true;
            for (std::size_t i = 0; i < cubeCount; ++i) {
                if (!_voxCubeProgress[i]) continue;
                VoxCubeItem* cube = _voxCubeItems[i].Get();
                if (!cube) continue;
                // Colored before it is counted, so that the save made when
                // the last restored cube completes the work shows it colored.
                cube->SetProgressForCube();
                OnCubeColored(cube->ColorIndex, false);
            }
        } else {
            // Flags of another model: they name other cubes, so none of them
            // can be trusted. The work starts again, not completed.
            DebugLogger::LogWarning("[GameController] The saved work has " + std::to_string(saved->Progress().size()) +
                                    " progress flags for " + std::to_string(cubeCount) +
                                    " cubes; its progress is ignored and the work starts afresh");
            if (m_keeper) m_keeper->SetComplete(false);
        }
    }
    // Reached without flags when no usable save was found; flags from an earlier call are kept,
    // not cleared.
    if (!m_hasProgress) {
        _voxCubeProgress.assign(cubeCount, false);
        m_hasProgress = true;
    }
    // Started last, once the flags are in place.
    if (m_keeper) m_keeper->StartSaveProcess();
}

// Counts one cube as done. A number that is not positive or has no count returns before
// colorsCounter rises, so such a cube adds nothing toward completion.
void GameController::OnCubeColored(int number, bool sound) {
    if (number <= 0) return;
    if (!_vox) return;
    auto& counts = _vox->ColorsCount();
    const auto it = counts.find(number);
    if (it == counts.end()) {
        DebugLogger::LogWarning("[GameController] Color number " + std::to_string(number) + " has no count");
        return;
    }
    --it->second;
    CheckColorLeft(number);
    const engine::Color color = ColorOfNumber(number);
    if (sound) OnPaintedPixel.Invoke(color);
    if (it->second <= 0) {
        OnColorComplete.Invoke(color);
        if (sound) {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayCompleteColor();
        }
    }
    ++colorsCounter;
    // Tested for equality after the increment, so completion is raised at the step that reaches
    // the total; a fully restored work passes here too.
    if (colorsCounter == _vox->CubesCount()) {
        if (m_keeper) m_keeper->SetComplete(true);
        OnComplete.Invoke();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayVictory();
        if (m_keeper) m_keeper->SaveWork([](std::shared_ptr<SavedWorkData3D>) {});
    }
}

bool GameController::CheckColorLeft(int number, bool /*flag*/) {
    // False here means that nobody listens, not that the colour is used up.
    if (!OnCountLeft.HasListeners()) return false;
    int count = 0;
    if (_vox) {
        const auto& counts = _vox->ColorsCount();
        if (const auto it = counts.find(number); it != counts.end()) count = it->second;
    }
    OnCountLeft.Invoke(ColorOfNumber(number), count);
    return count > 0;
}

void GameController::SetCurrentIndexCollorPallete(int number) {
    // The selection is stored whether or not the bulb is on; only the highlight pass depends on
    // the bulb.
    Loader3D::CurrentIndex = number;
    if (!AppData::BulbMode()) return;
    for (const engine::Ref<VoxCubeItem>& ref : _voxCubeItems) {
        if (VoxCubeItem* cube = ref.Get()) cube->SetHighLightColorByFaceCube();
    }
}

void GameController::SetCubeItemProgress(VoxCubeItem& cube) {
    const std::int32_t index = cube.ProgressIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= _voxCubeProgress.size()) return;
    // The slot must hold this very cube, so that one from another list cannot set a flag that is
    // not its own.
    if (_voxCubeItems[static_cast<std::size_t>(index)].Get() != &cube) return;
    _voxCubeProgress[static_cast<std::size_t>(index)] = true;
}

void GameController::TapCube(engine::GameObject& object, bool vibrate) {
    VoxCubeItem* cube = object.GetComponent<VoxCubeItem>();
    if (!cube) return;
    const int result = cube->TochCubeItem();
    // Tapping a finished cube must not lower the count a second time, and it gives no vibration
    // either.
    if (result == VoxCubeItem::kAlreadyColored) return;
    if (result == VoxCubeItem::kColored) {
        // Flagged before it is counted: the last cube's count completes the
        // work and saves it, and that save must hold this cube colored.
        SetCubeItemProgress(*cube);
        OnCubeColored(cube->ColorIndex, true);
    }
    if (!vibrate) return;
    if (result == VoxCubeItem::kColored) VibroWrapper::PlayVibroRight();
    else VibroWrapper::PlayVibroWrong();
}

void GameController::RefreshBulb() {
    const bool on = AppData::BulbMode();
    for (const engine::Ref<VoxCubeItem>& ref : _voxCubeItems) {
        VoxCubeItem* cube = ref.Get();
        if (!cube) continue;
        if (on) cube->SetHighLightColorByFaceCube();
        else cube->SetNormalLook();
    }
}

void GameController::ChangeCamDepthPosition(float value) {
    // The cubes change first, so listeners of DepthCameraChange run after them.
    SetTransparentColorByOffsetZ(value);
    OnDepthCameraChange(value);
}

void GameController::SetTransparentColorByOffsetZ(float value) {
    for (const engine::Ref<VoxCubeItem>& ref : _voxCubeItems) {
        if (VoxCubeItem* cube = ref.Get()) cube->SetTransparentColorByOffsetZ(value);
    }
}

void GameController::OnDepthCameraChange(float value) { DepthCameraChange.Invoke(value); }

// With the keeper gone, the null checks above skip loading and saving.
void GameController::OnDestroy() { m_keeper = nullptr; }

}  // namespace tesselka
