#pragma once
// The 2D preview of a voxel model: the model seen from the angle of the 3D
// workbook's starting camera (pitch 22 degrees, yaw -35 degrees), drawn
// orthographically with faces shaded by their direction and cube edges
// slightly darkened, on a white ground.

#include "tools/content/Canvas.h"
#include "tools/content/VoxModel.h"

namespace tesselka::content {

inline constexpr int kPreviewSize = 256;

Canvas RenderVoxPreview(const VoxModel& model, int size = kPreviewSize);

}  // namespace tesselka::content
