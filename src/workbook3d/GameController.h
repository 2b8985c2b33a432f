#pragma once
// The rules of one 3D coloring visit: the palette of color numbers, the
// cubes in progress order with one colored flag each, the uncolored cubes
// left per number, completion, the bulb highlight of the selected number
// and the zoom-dependent fade of the numbers. Found or created once per
// scene; the rest of the voxel workbook reaches it as Instance().
//
// Numbers and colours: the model reader gives each number a colour of its
// own (a palette entry repeating an earlier entry's colour counts as that
// entry), so the palette is the used colours exactly as the reader lists
// them, transparent black included: every number has a colour and a swatch.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/core/base/ComponentSingleton.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/workbook3d/ColorSettings.h"
#include "src/workbook3d/IVoxProgressKeeper.h"
#include "src/workbook3d/VoxCubeItem.h"

namespace tesselka {

class GameController : public ComponentSingleton<GameController> {
public:
    // The fade of the numbers for the main camera's orthographic size s:
    // InverseLerp(15, 5, s), transparent at 15 and above, opaque at 5 and below.
    static float DepthValue(float orthographicSize);

    engine::Event<const std::vector<engine::Color>&> VoxLoadComplete;
    engine::Event<engine::Color, int> OnCountLeft;
    engine::Event<engine::Color> OnColorComplete;
    engine::Event<engine::Color> OnPaintedPixel;
    engine::Event<> OnComplete;
    engine::Event<float> DepthCameraChange;

    bool IsLongClick = false;
    engine::Ref<engine::Camera> VideoCamera;

    // The used colours in number order, from the model build.
    void Initilized(std::span<const engine::Color> usedColors);
    // The cubes in progress order; only the first list given is kept.
    void SetVoxCubeItems(const std::vector<engine::Ref<VoxCubeItem>>& cubes);
    // The visit's model record, whose counts the visit counts down.
    void SetVox(std::shared_ptr<CashImage3D> vox) { _vox = std::move(vox); }
    // The visit's autosave; kept by whoever made it.
    void SetProgressKeeper(IVoxProgressKeeper* keeper) { m_keeper = keeper; }

    // Restores the saved progress and starts the autosave; the palette
    // calls it once, right after it subscribes.
    void UpdateColors();
    void SetCurrentIndexCollorPallete(int number);
    // Raises OnCountLeft with the number's count and answers whether any
    // cube of it is left; false and silent while nobody listens.
    bool CheckColorLeft(int number, bool flag = false);
    void OnCubeColored(int number, bool sound);
    void SetCubeItemProgress(VoxCubeItem& cube);
    // The tap rule of a cube object under a tap or a brush sample: a right
    // cube is colored, counted and flagged, a wrong one flashes; only taps
    // (vibrate on) vibrate, right or wrong.
    void TapCube(engine::GameObject& cube, bool vibrate);
    // The bulb switched: the uncolored cubes of the selected number show
    // the highlighted look while it is on, every cube the normal one when off.
    void RefreshBulb();
    void ChangeCamDepthPosition(float value);
    void SetTransparentColorByOffsetZ(float value);
    void OnDepthCameraChange(float value);

    // The colour of number n (1-based); transparent black for a number
    // without one.
    engine::Color ColorOfNumber(int number) const;
    const std::vector<engine::Color>& Colors() const { return *_colors; }
    const std::shared_ptr<const ColorSettings>& GetColorSettings() const { return m_colorSettings; }
    const std::vector<engine::Ref<VoxCubeItem>>& VoxCubeItems() const { return _voxCubeItems; }
    // The flags, one per cube in cube order; none before the restore.
    const std::vector<bool>* VoxCubeProgress() const { return m_hasProgress ? &_voxCubeProgress : nullptr; }
    const std::shared_ptr<CashImage3D>& Vox() const { return _vox; }
    std::int64_t ColorsCounter() const { return colorsCounter; }

    void OnDestroy() override;

private:
    void SetProgressOnCubes();

    std::shared_ptr<std::vector<engine::Color>> _colors = std::make_shared<std::vector<engine::Color>>();
    std::shared_ptr<const ColorSettings> m_colorSettings;
    std::vector<engine::Ref<VoxCubeItem>> _voxCubeItems;
    bool m_cubesSet = false;
    std::vector<bool> _voxCubeProgress;
    bool m_hasProgress = false;
    std::shared_ptr<CashImage3D> _vox;
    std::int64_t colorsCounter = 0;
    IVoxProgressKeeper* m_keeper = nullptr;
};

}  // namespace tesselka
