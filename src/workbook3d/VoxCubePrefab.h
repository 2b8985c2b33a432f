#pragma once
// The cube template "Prefabs/3D Cube", built in code: a root carrying the
// unit box collider that the workbook's ray casts hit, with two children of
// the same unit cube: "Cube", the number faces that the main camera draws,
// and "save_cube", the plain coloured cube that only the snapshot camera
// draws. A cube needs only the faces that border empty space, so the
// meshes come one per set of face flags, shared by every cube with that set.

#include <array>
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class VoxCubePrefab {
public:
    static constexpr const char* kPath = "Prefabs/3D Cube";
    static constexpr const char* kNumbersChild = "Cube";
    static constexpr const char* kSnapshotChild = "save_cube";

    // Registers the template (again: a second call replaces the first).
    static void Register();
    // The template's object tree under parent.
    static engine::GameObject* Build(engine::GameObject* parent);

    // The unit cube with the faces whose flags are set, in the order +y,
    // -y, -z, +z, -x, +x; every face outward, texture coordinates 0..1 with
    // the digit upright as seen from outside. Made once per set of flags.
    static std::shared_ptr<engine::Mesh> FacesMesh(const std::array<bool, 6>& faces);
    // The face flags as the bits of the cube material's "_Faces" (bit i is
    // face i of the order above), which the cube shader draws of the whole
    // cube's mesh.
    static int FaceBits(const std::array<bool, 6>& faces);
    // The mesh every cube draws: the faces +y, +z and +x. The cube shader
    // turns each to its opposite where that one faces the camera, and keeps
    // the faces of "_Faces" (FaceBits).
    static std::shared_ptr<engine::Mesh> DrawnMesh() { return FacesMesh({true, false, false, true, false, true}); }
};

}  // namespace tesselka
