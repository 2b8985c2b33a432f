#include "src/core/works/SavedWorksList.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/storage/Files.h"
#include "src/core/base/DebugLogger.h"
#include "src/core/base/SafeFileName.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"

namespace tesselka {
namespace fs = std::filesystem;

namespace {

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
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.size() <= SavedWorksList::kRecordExtension.size() || !name.ends_with(SavedWorksList::kRecordExtension)) continue;
        files.push_back({it->path().string(), name.substr(0, name.size() - SavedWorksList::kRecordExtension.size())});
    }
    std::sort(files.begin(), files.end(), [](const RecordFile& a, const RecordFile& b) { return a.path < b.path; });
    return files;
}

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

bool RemoveFirst(std::vector<SavedWorkInfo>& list, std::string_view saveId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == saveId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void SavedWorksList::SetClockForTesting(Clock clock) { TestClock() = std::move(clock); }

DateTime SavedWorksList::Now() { return TestClock() ? TestClock()() : DateTime::Now(); }

std::string SavedWorksList::GetPathToSave(std::string_view id) {
    return AppPathsConfig::SavesPath() + std::string(id) + std::string(kRecordExtension);
}

std::string SavedWorksList::IndexPath() const { return AppPathsConfig::SavesPath() + std::string(kIndexFileName); }

std::string SavedWorksList::PhotosFile() const { return AppPathsConfig::PhotosPath() + AppPathsConfig::PhotoFileList(); }

void SavedWorksList::Init() {
    m_index = SavedWorksIndex();
    if (engine::storage::FileExists(IndexPath())) {
        // A failure is logged by the serializer; the index is then rebuilt
        // from the record files.
        if (auto index = Serializer::LoadFromFile<SavedWorksIndex>(IndexPath())) m_index = std::move(*index);
    }
    CheckSavedWorks();
    Save();
}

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

void SavedWorksList::Stamp(const std::string& imageId, const std::string& saveId, DateTime time) {
    std::vector<SavedWorkInfo>& list = m_index.GetOrAdd(imageId);
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == saveId; });
    if (it != list.end()) it->DateTime = time;
    else list.emplace_back(saveId, time);
}

std::shared_ptr<SavedWorkData> SavedWorksList::Save(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                                    std::shared_ptr<SavedWorkData> record, bool completed) {
    if (!record) record = std::make_shared<SavedWorkData>();
    record->Init(picture, std::move(preview), completed);
    if (!record->FileName() || record->FileName()->empty()) record->SetFile(picture && picture->Id ? *picture->Id : std::string());
    bool written = Serializer::SaveToFile<ISavedWorkData>(record->FullFileName(), *record, true);
    record->InitHistory();
    if (record->History2()) record->History2()->Save();
    if (!written) {
        DebugLogger::LogError("SavedWorksList: the save of " + record->Id() + " failed; its index entry is left as it was");
        return record;
    }
    if (picture && picture->Id) Stamp(*picture->Id, record->Id(), Now());
    else DebugLogger::LogError("SavedWorksList: the save of " + record->Id() + " names no picture");
    Save();
    return record;
}

std::shared_ptr<SavedWorkData3D> SavedWorksList::Save3D(std::shared_ptr<ImageInfo> picture, std::vector<std::uint8_t> preview,
                                                        std::shared_ptr<SavedWorkData3D> record, bool completed,
                                                        std::vector<bool> progress) {
    if (!record) record = std::make_shared<SavedWorkData3D>();
    record->Init(picture, std::move(preview), completed, std::move(progress));
    if (!record->FileName() || record->FileName()->empty()) record->SetFile(picture && picture->Id ? *picture->Id : std::string());
    if (!Serializer::SaveToFile<ISavedWorkData>(record->FullFileName(), *record, true)) {
        DebugLogger::LogError("SavedWorksList: the save of " + record->Id() + " failed; its index entry is left as it was");
        return record;
    }
    if (picture && picture->Id) Stamp(*picture->Id, record->Id(), Now());
    else DebugLogger::LogError("SavedWorksList: the save of " + record->Id() + " names no picture");
    Save();
    return record;
}

bool SavedWorksList::Save() { return Serializer::SaveToFile(IndexPath(), m_index, false); }

std::shared_ptr<ISavedWorkData> SavedWorksList::LoadById(std::string_view id) {
    if (!IsSafeFileName(id)) {
        DebugLogger::LogError("SavedWorksList: refused the save identifier " + std::string(id));
        return nullptr;
    }
    return Load(GetPathToSave(id));
}

std::shared_ptr<ISavedWorkData> SavedWorksList::Load(const std::string& path) { return Serializer::LoadFromFile<ISavedWorkData>(path); }

std::shared_ptr<ISavedWorkData> SavedWorksList::Load(IWorkbookBoard& board, const std::string& path) {
    std::shared_ptr<ISavedWorkData> record = Load(path);
    if (record) record->Apply(board);
    return record;
}

std::vector<std::string> SavedWorksList::GetSaves() const {
    std::vector<const SavedWorkInfo*> all;
    for (const auto& [key, list] : m_index.Entries())
        for (const SavedWorkInfo& info : list) all.push_back(&info);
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
    for (const SavedWorkInfo& info : *list)
        if (info.DateTime >= latest->DateTime) latest = &info;
    return latest->Id;
}

void SavedWorksList::Delete(std::string_view saveId) {
    if (!IsSafeFileName(saveId)) {
        DebugLogger::LogError("SavedWorksList: refused to delete " + std::string(saveId));
        return;
    }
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
    Save();
}

void SavedWorksList::UpdateList(std::string_view id, DateTime time) {
    std::shared_ptr<ISavedWorkData> record = LoadById(id);
    if (!record) return;
    const std::string* imageId = PictureId(*record);
    if (!imageId) return;
    std::vector<SavedWorkInfo>& list = m_index.GetOrAdd(*imageId);
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedWorkInfo& info) { return info.Id == id; });
    if (it != list.end()) {
        it->DateTime = time;
        DebugLogger::Log("Update " + std::string(id) + "  " + time.ToString());
    } else {
        list.emplace_back(std::string(id), time);
    }
}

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
    Save();
}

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

void SavedWorksList::DeletePhoto(std::string_view photoId) {
    if (!m_photos) return;
    auto it = std::find_if(m_photos->begin(), m_photos->end(), [&](const PhotoInfo& photo) { return photo.Id == photoId; });
    if (it != m_photos->end()) m_photos->erase(it);
    SavePhotos();
}

void SavedWorksList::SavePhotos() {
    if (!m_photos) return;
    Serializer::SaveToFile(PhotosFile(), *m_photos, false);
}

}  // namespace tesselka
