#pragma once
// The shared state of one workbook visit (2D or 3D): brush type, current
// color, tutorial counters and tools. A fresh container is made when a
// workbook's controller is created; the one before is dropped together
// with everything subscribed to its models.

#include <memory>

#include "src/workbook2d/BoostersModel.h"
#include "src/workbook2d/ColorizationModeModel.h"
#include "src/workbook2d/CurrentColorModel.h"
#include "src/workbook2d/TutorialModel.h"

namespace tesselka {

class WorkbookModel {
public:
    WorkbookModel() = default;
    WorkbookModel(const WorkbookModel&) = delete;
    WorkbookModel& operator=(const WorkbookModel&) = delete;

    // The current container; none until the first Init.
    static WorkbookModel* Instance() { return s_instance.get(); }
    // Makes a new container the current one.
    static void Init();
    // Drops the current container (tests).
    static void ResetForTesting() { s_instance.reset(); }

    // Made in this order.
    tesselka::ColorizationModeModel& ColorizationModeModel() { return m_colorizationModeModel; }
    tesselka::CurrentColorModel& CurrentColorModel() { return m_currentColorModel; }
    tesselka::TutorialModel& TutorialModel() { return m_tutorialModel; }
    tesselka::SpecBoostersModel& SpecBoostersModel() { return m_specBoostersModel; }

private:
    static inline std::unique_ptr<WorkbookModel> s_instance;

    tesselka::ColorizationModeModel m_colorizationModeModel;
    tesselka::CurrentColorModel m_currentColorModel;
    tesselka::TutorialModel m_tutorialModel;
    tesselka::SpecBoostersModel m_specBoostersModel;
};

}  // namespace tesselka
