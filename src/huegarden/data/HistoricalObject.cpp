/*
 * Sets up a new progress record and later refreshes its time stamp or resets its coloring; writing
 * it to disk is left to the caller.
 */
#include "src/huegarden/data/HistoricalObject.h"

#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {

HistoricalObject::HistoricalObject(std::string albumName, std::string textureInfoName, std::string textureInfoFolderName,
                                   bool isLock, bool isPureVector, bool isColorful)
    : AlbumName(std::move(albumName)),
      TextureInfoName(std::move(textureInfoName)),
      TextureInfoFolderName(std::move(textureInfoFolderName)),
      NumberOfPrompts(3),
      IsLock(isLock),
      IsPureVector(isPureVector),
      IsColorful(isColorful) {}

void HistoricalObject::UpdateStorageTime() { StorageTime = dates::ToStoredText(dates::Now()); }

// Lock state, prompt count and storage time survive a replay.
void HistoricalObject::Replay() {
    List_HistoricalColoring.clear();
    ColoringProgress = "0%";
}

}  // namespace huegarden
