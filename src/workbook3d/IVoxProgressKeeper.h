#pragma once
// What the 3D rules ask of the visit's autosave: the saved work to restore,
// the start of the timed saves, the completed mark and a save now.

#include <functional>
#include <memory>

#include "src/core/works/SavedWorkData3D.h"

namespace tesselka {

class IVoxProgressKeeper {
public:
    virtual ~IVoxProgressKeeper() = default;

    // The saved work of the visit; none for a new work.
    virtual std::shared_ptr<SavedWorkData3D> LoadProgressTest() = 0;
    virtual void StartSaveProcess() = 0;
    // Marks the work completed, or, when a saved work's progress had to be
    // dropped, not completed.
    virtual void SetComplete(bool completed) = 0;
    // Saves now, then calls the handler with the record written (or the
    // last one when nothing was written).
    virtual void SaveWork(std::function<void(std::shared_ptr<SavedWorkData3D>)> handler) = 0;
};

}  // namespace tesselka
