#pragma once
// A voxel board built the way the 3D scene builds it, from a VOX file made
// in code: the cube template, the model's cubes under "3DVox", the cached
// model record with its counts, and the controller holding the palette, the
// cubes and a stand-in autosave that records what it is asked.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "src/core/catalog/CashImage3D.h"
#include "src/core/settings/AppData.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/IVoxProgressKeeper.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/VoxCubeBuilder.h"
#include "src/workbook3d/VoxCubePrefab.h"
#include "tests/support/TestRuntime.h"
#include "tests/workbook3d/VoxTestFile.h"

namespace voxtest {

class FakeKeeper : public tesselka::IVoxProgressKeeper {
public:
    std::shared_ptr<tesselka::SavedWorkData3D> LoadProgressTest() override { return saved; }
    void StartSaveProcess() override { calls.push_back("start"); }
    void SetComplete(bool completed) override { calls.push_back(completed ? "complete" : "not complete"); }
    void SaveWork(std::function<void(std::shared_ptr<tesselka::SavedWorkData3D>)> handler) override {
        calls.push_back("save");
        if (onSave) onSave();
        if (handler) handler(saved);
    }

    std::shared_ptr<tesselka::SavedWorkData3D> saved;
    std::vector<std::string> calls;
    // Runs when a save is asked for, before the handler (the snapshot's moment).
    std::function<void()> onSave;
};

// A saved 3D work with these flags.
inline std::shared_ptr<tesselka::SavedWorkData3D> SavedWork(std::vector<bool> flags, bool completed = false) {
    auto work = std::make_shared<tesselka::SavedWorkData3D>();
    work->Init(std::make_shared<tesselka::ImageInfo>(), {}, completed, std::move(flags));
    return work;
}

// Made while a runtime is current.
class VoxBoard {
public:
    VoxBoard() {
        tesselka::VoxCubePrefab::Register();
        tesselka::Loader3D::CurrentIndex = 0;
        tesselka::AppData::SetBulbMode(true);
    }
    ~VoxBoard() { tesselka::MVImporter::Init(nullptr); }

    // Loads the file into cubes and hands palette, record and cubes to the
    // controller; false when the load is refused.
    bool Load(const Bytes& file) {
        controller = tesselka::GameController::Instance();
        controller->SetProgressKeeper(&keeper);
        controller->VoxLoadComplete.AddListener([this](const std::vector<engine::Color>& colors) { palette = colors; });
        parent = engine::GameObject::Create("3DVox");
        loader.Init([this](const std::vector<engine::Color>& colors) { controller->Initilized(colors); });
        tesselka::VoxCubeBuilder builder(parent);
        if (!loader.Load(file, builder)) return false;
        record = std::make_shared<tesselka::CashImage3D>();
        tesselka::InitCashImage3D(*record, *loader.MV());
        controller->SetVox(record);
        controller->SetVoxCubeItems(builder.Cubes());
        cubes.clear();
        for (const auto& cube : builder.Cubes()) cubes.push_back(cube.Get());
        return true;
    }

    tesselka::VoxCubeItem& Cube(std::size_t i) const { return *cubes.at(i); }

    tesselka::Loader3D loader;
    FakeKeeper keeper;
    tesselka::GameController* controller = nullptr;
    engine::GameObject* parent = nullptr;
    std::shared_ptr<tesselka::CashImage3D> record;
    std::vector<tesselka::VoxCubeItem*> cubes;
    std::vector<engine::Color> palette;
};

class VoxBoardTest : public testsupport::RuntimeTest, public VoxBoard {};

}  // namespace voxtest
