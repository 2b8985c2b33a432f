#pragma once
// Layout requests. Marking a rectangle finds its layout root (the topmost
// ancestor reached through parents that carry enabled layout groups) and
// queues it; the layout pass of the frame (or a forced update) rebuilds
// the queued roots: sizes asked for along x (children first), set along x
// (parents first), then the same along y.

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays the tree under the rectangle out now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // The four passes over one root.
    static void Rebuild(RectTransform& root);
};

}  // namespace engine::ui
