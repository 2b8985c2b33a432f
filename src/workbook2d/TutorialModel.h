#pragma once
// Counters of the workbook's tutorial hints.

#include <limits>

namespace tesselka {

class TutorialModel {
public:
    TutorialModel() = default;
    TutorialModel(const TutorialModel&) = delete;
    TutorialModel& operator=(const TutorialModel&) = delete;

    // Every tap on the board layers.
    void ImageClick() {
        if (m_imageClickCounter < kMaxCount) ++m_imageClickCounter;
    }
    int ImageClickCounter() const { return m_imageClickCounter; }
    // Hooks of the tool buttons and the palettes window; nothing to count.
    void ToolsButtonClick() {}
    void PalettesWindowOpened() {}

private:
    static constexpr int kMaxCount = std::numeric_limits<int>::max();
    int m_imageClickCounter = 0;
};

}  // namespace tesselka
