#pragma once
// The replay of a 2D work: on quads and a camera of its own it starts from
// the blank picture and paints the cells again in the order of the work's
// painting log, in about 210 frames, then hides itself.
//
// The log is walked by index while it is replayed: steps the board appends
// meanwhile are replayed too, and no reference into the log is kept across
// a frame. The cells come from the log's file as any 16-bit numbers (a
// damaged file, or a picture replaced on the server since the work was
// painted): cells outside the picture are skipped, and a step with no cell
// in the picture paints nothing and counts nothing towards its frame.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "src/core/works/HistoryStep.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

class ColoringVideo : public engine::Component {
public:
    // The replay of a log of n steps takes about this many frames.
    static constexpr int kFrames = 210;

    // Set in the scene (InitObject makes the quads when they are missing).
    engine::Ref<engine::MeshRenderer> m_grayRenderer;
    engine::Ref<engine::MeshRenderer> m_gridRenderer;
    engine::Ref<engine::MeshRenderer> m_resRenderer;
    engine::Ref<engine::Camera> m_videoCamera;

    // Where CreateInScene puts the replay: far beside the board, so that the
    // board's camera never sees it and its own camera sees nothing else.
    static constexpr glm::vec3 kScenePosition{1000.0f, 0.0f, 0.0f};

    // Makes the picture, grid and progress quads under this component's
    // object, as the board makes its quads of the same roles.
    void InitObject();
    // The replay as a scene holds it: a hidden object with its quads and,
    // under it, its camera, drawn over the board's camera while shown.
    static ColoringVideo* CreateInScene();

    // Shows the replay and starts it over for the picture and the record
    // whose painting log is replayed. A replay already running stops.
    // Nothing is replayed (logged) without a readable picture.
    void Init(std::shared_ptr<engine::Texture2D> texture, std::shared_ptr<ISavedWorkData> savedWorkData);

    bool Playing() const { return m_routine.IsRunning(); }
    // The progress image the replay paints into; none before Init.
    const std::shared_ptr<engine::Texture2D>& ProgressTexture() const { return m_resTexture; }
    // Steps replayed per frame in the running (or last) replay; 0 means one step a frame.
    std::size_t Batch() const { return m_batch; }

    // Paints the cells of one step that lie in a picture of width x height
    // from `pixels` into `progress` (both width x height, row 0 at the
    // bottom); answers how many it painted.
    static int PaintStep(const HistoryStep& step, int width, int height, std::span<const engine::Color32> pixels,
                         std::span<engine::Color32> progress);

private:
    engine::Routine ColoringRoutine();

    int m_width = 0;
    int m_height = 0;
    std::vector<engine::Color32> m_pixels;
    std::shared_ptr<ISavedWorkData> m_savedWorkData;
    std::shared_ptr<engine::Texture2D> m_resTexture;
    std::size_t m_batch = 0;
    engine::RoutineHandle m_routine;
};

}  // namespace tesselka
