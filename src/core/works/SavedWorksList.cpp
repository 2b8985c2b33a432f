/*
 * Manages the folder of saved works: the record files, the index that lists them by picture, and
 * the separate photo list. Record files are the source of truth, and the index can be rebuilt from
 * them. Init must run before other index operations, as it loads the index, brings it in line with
 * the files and writes it back. Saving writes the record first and the index afterwards, so an
 * interruption leaves a record that the next Init can list again. Photos are loaded on demand and
 * written back as a whole after a change.
 */
#include "src/core/works/SavedWorksList.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/storage/Files.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"

namespace tesselka {
namespace fs = std::filesystem;

namespace {

// Held in a function so that it is constructed on first use, whatever the order of static
// initialisation. An empty clock means real time.
SavedWorksList::Clock& TestClock() {
    static SavedWorksList::Clock clock;
    return clock;
}

struct RecordFile {
    std::string path;
    std::string stem;  // the name without ".dat"
};

// The files of the saves folder whose names end in ".dat", by name.
std::vector<RecordFile> RecordFiles() {
    std::vector<RecordFile> files;
    std::error_code ec;
    fs::directory_iterator it(AppPathsConfig::SavesPath(), ec);
    if (ec) {
        DebugLogger::LogError("SavedWorksList: cannot list " + AppPathsConfig::SavesPath() + ": " + ec.message());
        return files;
    }
    // A listing that breaks off midway still returns the files found so far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // The name must be longer than the extension, so a file called just ".dat" is ignored.
        // "abc.dat" gives the stem "abc", and "abc.dat.his" does not match.
        if (name.size() <= SavedWorksList::kRecordExtension.size() || !name.ends_with(SavedWorksList::kRecordExtension)) continue;
        files.push_back({it->path().string(), name.substr(0, name.size() - SavedWorksList::kRecordExtension.size())});
    }
    // Directory order is unspecified; sorting makes the order in which missing entries are added
    // repeatable.
    std::sort(files.begin(), files.end(), [](const RecordFile& a, const RecordFile& b) { return a.path < b.path; });
    return files;
}

// Stands in for the save time of a record the index does not know. If the file cannot be queried,
// the current time is used.
DateTime LastWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return DateTime::Now();
    return DateTime::FromUnixLocal(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

// The picture identifier of a record, when it has one.
const std::string* PictureId(const ISavedWorkData& record) {
    const auto& picture = record.GetImageInfo();
    return picture && picture->Id ? &*picture->Id : nullptr;
}

constexpr std::string_view kDamagedSuffix = ".damaged";

// Removes the regular files of the folder that are leftovers of interrupted
// atomic writes of the files isStoreFile accepts (by name).
void RemoveLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& isStoreFile) {
    // Paths are collected first and removed later, because changing a folder during its iteration
    // leaves open what the iterator will still see.
    std::vector<fs::path> leftovers;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;  // a missing folder holds nothing
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // is_regular_file follows links, so links are ruled out separately.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const std::string name = it->path().filename().string();
        std::optional<std::string_view> target = engine::storage::AtomicWriteTarget(name);
        if (target && isStoreFile(*target)) leftovers.push_back(it->path());
    }
    std::size_t removed = 0;
    // One file that cannot be removed is logged and does not stop the others.
    for (const fs::path& path : leftovers) {
        std::error_code removeError;
        fs::remove(path, removeError);
        if (removeError) DebugLogger::LogError("SavedWorksList: cannot remove " + path.string() + ": " + removeError.message());
        else ++removed;
    }
    if (removed > 0) {
        DebugLogger::LogWarning("SavedWorksList: removed " + std::to_string(removed) +
                                " temporary files of interrupted writes from " + folder);
    }
}

// status follows links, so a link whose target is missing also counts as gone.
bool RecordFileIsGone(const std::string& path) {
    std::error_code ec;
    // Only a file known to be missing: an error of another kind (a folder
    // that cannot be searched just now) keeps the entry.
    return fs::status(path, ec).type() == fs::file_type::not_found;
}

// Removes at most one entry. Delete uses the result to decide whether the other lists must be
// searched.
bool RemoveFirst(std::vector<SavedWorkInfo>& list, std::string_view saveId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == saveId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void SavedWorksList::SetClockForTesting(Clock clock) { TestClock() = std::move(clock); }

// An empty std::function tests as false, so setting an empty clock brings real time back.
DateTime SavedWorksList::Now() { return TestClock() ? TestClock()() : DateTime::Now(); }

std::string SavedWorksList::GetPathToSave(std::string_view id) {
    return AppPathsConfig::SavesPath() + std::string(id) + std::string(kRecordExtension);
}

std::string SavedWorksList::IndexPath() const { return AppPathsConfig::SavesPath() + std::string(kIndexFileName); }

std::string SavedWorksList::PhotosFile() const { return AppPathsConfig::PhotosPath() + AppPathsConfig::PhotoFileList(); }

// The order matters: leftovers go first, then the index is loaded, stale entries are dropped and
// unlisted records added, and the result is saved. A missing index file is no damage; the index
// simply starts empty and is filled from the records.
void SavedWorksList::Init() {
    m_index = SavedWorksIndex();
    m_indexDamaged = false;
    RemoveLeftoverTempFiles();
    if (engine::storage::FileExists(IndexPath())) {
        // A failure is logged by the serializer; the index is then rebuilt
        // from the record files.
        if (auto index = Serializer::LoadFromFile<SavedWorksIndex>(IndexPath())) {
            m_index = std::move(*index);
        } else {
            // Must be set before the Save below, which then moves the unreadable file aside
            // instead of writing over it.
            m_indexDamaged = true;
            DebugLogger::LogWarning("SavedWorksList: the index " + IndexPath() +
                                    " cannot be read; it is rebuilt from the record files and the unreadable file is kept as " +
                                    IndexPath() + std::string(kDamagedSuffix));
        }
    }
    DropEntriesWithoutRecord();
    CheckSavedWorks();
    Save();
}

// The conditions name the files this class stores in each folder, so temporary files for other
// targets are left alone.
void SavedWorksList::RemoveLeftoverTempFiles() const {
    RemoveLeftovers(AppPathsConfig::SavesPath(), [](std::string_view target) {
        return target == kIndexFileName || (target.size() > kRecordExtension.size() && target.ends_with(kRecordExtension));
    });
    RemoveLeftovers(AppPathsConfig::PhotosPath(), [](std::string_view target) { return target == AppPathsConfig::PhotoFileList(); });
}

void SavedWorksList::DropEntriesWithoutRecord() {
    // A kill during Delete can leave the entry of a record file that is
    // gone; it would be listed for ever as a work that cannot be opened.
    // An identifier that is no plain file name cannot be opened either.
    for (auto& entry : m_index.Entries()) {
        const std::string& imageId = entry.first;
        // Only items inside the lists are erased. The picture keys stay, which keeps the positions
        // in the index's lookup valid.
        std::erase_if(entry.second, [&](const SavedWorkInfo& info) {
            // The name test runs first, so an unusable identifier is not turned into a path.
            if (engine::storage::IsPlainFileName(info.Id) && !RecordFileIsGone(GetPathToSave(info.Id))) return false;
            DebugLogger::LogWarning("SavedWorksList: dropped the index entry " + info.Id + " of " + imageId +
                                    ": it has no record file");
            return true;
        });
    }
}

// Adds each readable record that its picture's list lacks, comparing the identifier inside the
// record, not the file name. Known entries keep their stored time; records that cannot be read or
// name no picture are passed over.
void SavedWorksList::CheckSavedWorks() {
    for (const RecordFile& file : RecordFiles()) {
        std::shared_ptr<ISavedWorkData> record = Load(file.path);
        if (!record) continue;
        const std::string* imageId = PictureId(*record);
        if (!imageId) {
            DebugLogger::LogWarning("SavedWorksList: the record " + file.path + " names no picture");
            continue;
        }
        std::vector<SavedWorkInfo>& list = m_index.GetOrAdd(*imageId);
        bool known = std::any_of(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == record->Id(); });
        if (!known) list.emplace_back(record->Id(), LastWriteTime(file.path));
    }
}

// An existing entry changes its time in place, so a work saved again is not listed twice.
void SavedWorksList::Stamp(const std::string& imageId, const std::string& saveId, DateTime time) {
    std::vector<SavedWorkInfo>& list = m_index.GetOrAdd(imageId);
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == saveId; });
    if (it != list.end()) it->DateTime = time;
    else list.emplace_back(saveId, time);
}

// Passing an existing record keeps its identifier and so replaces its file; passing null starts a
// new work. The log is saved after the record whether or not the record was written, while the
// index entry depends on that result.
std::shared_ptr<SavedWorkData> SavedWorksList::Save(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                                    std::shared_ptr<SavedWorkData> record, bool completed) {
    if (!record) record = std::make_shared<SavedWorkData>();
    record->Init(picture, std::move(preview), completed);
    // A file name already set survives later saves; otherwise the picture identifier is used, or
    // an empty name when there is none.
    if (!record->FileName() || record->FileName()->empty()) record->SetFile(picture && picture->Id ? *picture->Id : std::string());
    // The interface type is named explicitly because Load reads records back through the same
    // type.
    bool written = Serializer::SaveToFile<ISavedWorkData>(record->FullFileName(), *record, true);
    // A new work has no log yet, so one is opened before History2 is used.
    record->InitHistory();
    if (record->History2()) record->History2()->Save();
    FinishSave(picture, record->Id(), written);
    return record;
}

// Follows the same steps as the 2D save without the log, which 3D works do not have.
std::shared_ptr<SavedWorkData3D> SavedWorksList::Save3D(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                                        std::shared_ptr<SavedWorkData3D> record, bool completed,
                                                        std::vector<bool> progress) {
    if (!record) record = std::make_shared<SavedWorkData3D>();
    record->Init(picture, std::move(preview), completed, std::move(progress));
    if (!record->FileName() || record->FileName()->empty()) record->SetFile(picture && picture->Id ? *picture->Id : std::string());
    bool written = Serializer::SaveToFile<ISavedWorkData>(record->FullFileName(), *record, true);
    FinishSave(picture, record->Id(), written);
    return record;
}

// Runs after the record write. If that failed, the index is neither changed nor saved, so the old
// entry keeps its time. A save without a picture identifier gets no entry.
void SavedWorksList::FinishSave(const std::shared_ptr<ImageInfo>& picture, const std::string& saveId, bool written) {
    if (!written) {
        DebugLogger::LogError("SavedWorksList: the save of " + saveId + " failed; its index entry is left as it was");
        return;
    }
    if (picture && picture->Id) Stamp(*picture->Id, saveId, Now());
    else DebugLogger::LogError("SavedWorksList: the save of " + saveId + " names no picture");
    Save();
}

// While the unreadable index cannot be moved aside, nothing is written and the result is false.
// The flag stays set, so the next Save tries again.
bool SavedWorksList::Save() {
    if (m_indexDamaged && !KeepDamagedIndexAside()) return false;
    return Serializer::SaveToFile(IndexPath(), m_index, false);
}

bool SavedWorksList::KeepDamagedIndexAside() {
    const std::string aside = IndexPath() + std::string(kDamagedSuffix);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link with a missing target is moved too. If no
    // index file exists any more, there is nothing to keep.
    if (fs::symlink_status(IndexPath(), ec).type() != fs::file_type::not_found) {
        // Replaces the copy an earlier damage left there.
        fs::rename(IndexPath(), aside, ec);
        if (ec) {
            DebugLogger::LogError("SavedWorksList: cannot keep the unreadable index as " + aside + " (" + ec.message() +
                                  "); it is not replaced");
            return false;
        }
        DebugLogger::LogWarning("SavedWorksList: the unreadable index was kept as " + aside);
    }
    // From here on the index path is free for a new file, and later saves write to it directly.
    m_indexDamaged = false;
    return true;
}

// The identifier becomes part of a path, so it must be a plain file name before GetPathToSave sees
// it.
std::shared_ptr<ISavedWorkData> SavedWorksList::LoadById(std::string_view id) {
    if (!engine::storage::IsPlainFileName(id)) {
        DebugLogger::LogError("SavedWorksList: refused the save identifier " + std::string(id));
        return nullptr;
    }
    return Load(GetPathToSave(id));
}

std::shared_ptr<ISavedWorkData> SavedWorksList::Load(const std::string& path) { return Serializer::LoadFromFile<ISavedWorkData>(path); }

// An unreadable record gives null and leaves the board as it was. For a 3D work Apply does
// nothing.
std::shared_ptr<ISavedWorkData> SavedWorksList::Load(IWorkbookBoard& board, const std::string& path) {
    std::shared_ptr<ISavedWorkData> record = Load(path);
    if (record) record->Apply(board);
    return record;
}

// Lists the saves of all pictures, newest first. The pointers avoid copying entries and hold
// because the index does not change during the call.
std::vector<std::string> SavedWorksList::GetSaves() const {
    std::vector<const SavedWorkInfo*> all;
    for (const auto& [key, list] : m_index.Entries())
        for (const SavedWorkInfo& info : list) all.push_back(&info);
    // Entries with equal times keep their index order: a, b, c with times 3, 5, 5 come out as b,
    // c, a.
    std::stable_sort(all.begin(), all.end(), [](const SavedWorkInfo* a, const SavedWorkInfo* b) { return a->DateTime > b->DateTime; });
    std::vector<std::string> ids;
    ids.reserve(all.size());
    for (const SavedWorkInfo* info : all) ids.push_back(info->Id);
    return ids;
}

std::optional<std::string> SavedWorksList::LastSaveOfImageId(std::string_view imageId) const {
    const std::vector<SavedWorkInfo>* list = m_index.Find(imageId);
    if (!list || list->empty()) return std::nullopt;
    // The last of a stable ascending sort: the latest time, the later entry among equals.
    const SavedWorkInfo* latest = &list->front();
    // With >= the later of two equal times wins: for times 5, 5 the second entry is returned. An
    // empty list was ruled out above, so front is valid.
    for (const SavedWorkInfo& info : *list)
        if (info.DateTime >= latest->DateTime) latest = &info;
    return latest->Id;
}

// The caller's saveId must not view the Id of an index entry, because that entry is erased before
// the file path is built from saveId.
void SavedWorksList::Delete(std::string_view saveId) {
    if (!engine::storage::IsPlainFileName(saveId)) {
        DebugLogger::LogError("SavedWorksList: refused to delete " + std::string(saveId));
        return;
    }
    // The record is read before its file is deleted, since it names the picture whose list holds
    // the entry.
    std::shared_ptr<ISavedWorkData> record = LoadById(saveId);
    bool removed = false;
    if (record) {
        const std::string* imageId = PictureId(*record);
        if (auto* list = imageId ? m_index.Find(*imageId) : nullptr) removed = RemoveFirst(*list, saveId);
    }
    // A record that cannot be read gives no picture to find its entry by:
    // its entry is looked for in every list, so that it does not outlive
    // its file.
    if (!removed) {
        for (auto& [key, list] : m_index.Entries())
            if (RemoveFirst(list, saveId)) break;
    }
    // The painting log (".dat.his") is left in place.
    engine::storage::DeleteFile(GetPathToSave(saveId));
    // Saved last, after the file is deleted. If the program stops in between, the entry left
    // behind is dropped by the next Init.
    Save();
}

// Changes the index in memory only, so the caller has to save it. The record is loaded to learn
// its picture; if it cannot be read or names none, nothing changes.
void SavedWorksList::UpdateList(std::string_view id, DateTime time) {
    std::shared_ptr<ISavedWorkData> record = LoadById(id);
    if (!record) return;
    const std::string* imageId = PictureId(*record);
    if (!imageId) return;
    std::vector<SavedWorkInfo>& list = m_index.GetOrAdd(*imageId);
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == id; });
    if (it != list.end()) {
        it->DateTime = time;
        // The one-argument Log discards its message by design; this line is
        // meant to reach the platform log.
        DebugLogger::Log("Update " + std::string(id) + "  " + time.ToString(), nullptr);
    } else {
        list.emplace_back(std::string(id), time);
    }
}

// Compares file stems with the listed identifiers, so only records the index does not know are
// loaded, unlike CheckSavedWorks, which loads each one.
void SavedWorksList::ForceUpdateList() {
    for (const RecordFile& file : RecordFiles()) {
        bool known = false;
        for (const auto& [key, list] : m_index.Entries()) {
            if (std::any_of(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == file.stem; })) {
                known = true;
                break;
            }
        }
        if (!known) UpdateList(file.stem, LastWriteTime(file.path));
    }
    // One write covers all the additions made in the loop.
    Save();
}

// Reads the file on each call and replaces the list in memory, so references to photos from an
// earlier call must not be kept. A failed load gives an empty list.
PhotoList& SavedWorksList::GetPhotos() {
    std::shared_ptr<PhotoList> photos = Serializer::LoadFromFile<PhotoList>(PhotosFile());
    m_photos = photos ? std::move(*photos) : PhotoList();
    return *m_photos;
}

void SavedWorksList::AddPhoto(const PhotoInfo& photo) {
    // Adding to a list never loaded would drop the photos already stored.
    if (!m_photos) GetPhotos();
    m_photos->push_back(photo);
    SavePhotos();
}

// Does nothing until the photos have been loaded, whereas AddPhoto loads them itself. An unknown
// identifier removes nothing, but the list is still written.
void SavedWorksList::DeletePhoto(std::string_view photoId) {
    if (!m_photos) return;
    auto it = std::find_if(m_photos->begin(), m_photos->end(), [&](const PhotoInfo& photo) { return photo.Id == photoId; });
    if (it != m_photos->end()) m_photos->erase(it);
    SavePhotos();
}

// The guard keeps a list that was never loaded from being dereferenced or written.
void SavedWorksList::SavePhotos() {
    if (!m_photos) return;
    Serializer::SaveToFile(PhotosFile(), *m_photos, false);
}

}  // namespace tesselka
