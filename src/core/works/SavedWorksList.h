#pragma once
// The one owner of the player's saved works and photos on disk: the record
// of each work, the index of which works exist for which picture and when
// each was last saved (reconciled with the saves folder at start-up), and
// the photo list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/base/DateTime.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/core/works/SavedWorksIndex.h"

namespace tesselka {

class SavedWorksList {
public:
    static constexpr std::string_view kIndexFileName = "swl.swl";
    static constexpr std::string_view kRecordExtension = ".dat";

    // Loads the index and reconciles it with the saves folder: removes the
    // temporary files that interrupted writes of the store's files left
    // behind, drops the entries whose record file is gone and adds the
    // records the index does not know. An index that cannot be read is
    // kept beside as "swl.swl.damaged" before it is replaced.
    void Init();

    // The saves folder, the identifier and ".dat".
    static std::string GetPathToSave(std::string_view id);

    // Saves a 2D work and returns its record (a new one when none is given).
    // A record that cannot be written leaves the previous file and the index
    // as they were (logged).
    std::shared_ptr<SavedWorkData> Save(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                        std::shared_ptr<SavedWorkData> record, bool completed);
    std::shared_ptr<SavedWorkData3D> Save3D(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                            std::shared_ptr<SavedWorkData3D> record, bool completed, std::vector<bool> progress);
    // Writes the index file (after putting a damaged one aside, see Init).
    bool Save();

    std::shared_ptr<ISavedWorkData> LoadById(std::string_view id);
    std::shared_ptr<ISavedWorkData> Load(const std::string& path);
    std::shared_ptr<ISavedWorkData> Load(IWorkbookBoard& board, const std::string& path);

    // Every save identifier of the index, newest first.
    std::vector<std::string> GetSaves() const;
    std::optional<std::string> LastSaveOfImageId(std::string_view imageId) const;
    void Delete(std::string_view saveId);

    void CheckSavedWorks();
    void UpdateList(std::string_view id, DateTime time);
    void ForceUpdateList();

    // The photo list (loaded from its file on every call).
    PhotoList& GetPhotos();
    void AddPhoto(const PhotoInfo& photo);
    void DeletePhoto(std::string_view photoId);
    void SavePhotos();

    const SavedWorksIndex& Index() const { return m_index; }

    // The clock of save times (tests set their own).
    using Clock = std::function<DateTime()>;
    static void SetClockForTesting(Clock clock);

private:
    static DateTime Now();
    std::string IndexPath() const;
    std::string PhotosFile() const;
    // Stamps the entry of the record's save in the picture's list.
    void Stamp(const std::string& imageId, const std::string& saveId, DateTime time);
    // The common end of Save and Save3D: a written record gets its entry
    // stamped and the index written; a record that could not be written
    // leaves both as they were.
    void FinishSave(const std::shared_ptr<ImageInfo>& picture, const std::string& saveId, bool written);
    void RemoveLeftoverTempFiles() const;
    void DropEntriesWithoutRecord();
    // Renames an unreadable index file to "swl.swl.damaged"; false when it
    // is still in the way.
    bool KeepDamagedIndexAside();

    SavedWorksIndex m_index;
    std::optional<PhotoList> m_photos;
    bool m_indexDamaged = false;
};

}  // namespace tesselka
