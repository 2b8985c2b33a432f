#pragma once
// Lets a label choose its own font size: the largest whole size between a
// minimum and a maximum at which its words, wrapped greedily at spaces, fit
// its rectangle. A dynamic font hands the range to the toolkit's own best
// fit; a fixed font is measured once and the size searched by arithmetic
// (TextFitting). The label is refitted when its text changes (localized
// labels call Refit after writing a translation) and, during its first
// second of running, when its rectangle grows.

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tesselka {

class BestFit : public engine::Component {
public:
    // Running time left before the component switches itself off. It never
    // resets: switched on again, the component runs one frame only.
    float timer = 1.0f;

    // Set in the scene.
    int m_minSize = 16;
    int m_maxSize = 16;
    bool m_enableAfterRefit = false;  // show the label after every fixed-font fit

    int MinSize() const { return m_minSize; }
    void SetMinSize(int size) { m_minSize = size; }
    int MaxSize() const { return m_maxSize; }
    void SetMaxSize(int size) { m_maxSize = size; }

    // Fits now.
    void Refit();

    void Start() override;
    void Update() override;

    // What the component last saw (tests and diagnostics).
    const std::string& FittedText() const { return m_textText; }
    bool WaitingForCanvas() const { return m_waitAndRefit; }

private:
    bool FindLabel();
    engine::Routine FindParentCanvas();
    void HideForRefit();
    void MeasureAndFit();
    void ShowAsBefore();
    engine::ui::Rect LabelRect() const;

    engine::Ref<engine::ui::RectTransform> m_transform;
    engine::Ref<engine::ui::Text> m_text;
    std::string m_textText;
    bool m_textEnabled = true;
    engine::ui::Rect m_rect;
    engine::Ref<engine::ui::Canvas> m_parentCanvas;
    bool m_waitAndRefit = false;
    bool m_labelKnown = false;
};

}  // namespace tesselka
