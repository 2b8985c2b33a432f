#pragma once
// The GPU-side copies the renderer keeps beside the objects it draws. They
// belong to one GL context (its generation); a copy made in an earlier
// context is never touched again, only forgotten.

#include <cstdint>

namespace engine::detail {

struct GpuMeshBuffers {
    std::uint64_t generation = 0;  // 0: none
    std::uint64_t revision = 0;    // the mesh revision uploaded
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    bool drawable = false;  // the mesh passed validation
};

// Releases the buffers when they belong to the current context.
void ReleaseGpuMesh(GpuMeshBuffers& buffers);

}  // namespace engine::detail
