#pragma once
// Where the Tesselka game keeps its files and where its content comes from.
// Every other class asks here for a folder or a name.

#include <string>

namespace tesselka {

class AppPathsConfig {
public:
    // Fills in every value, creates the missing data folders and empties the
    // temporary cache folder. Called first of all at start-up.
    static void Init();
    static void SetHost(std::string host);
    // Deletes the files directly inside the temporary cache folder.
    static void ClearCache();

    // Folders end in "/".
    static const std::string& SavesPath();
    static const std::string& PhotosPath();
    static const std::string& SavedImagesPath();
    static const std::string& DownloadsPath();
    static const std::string& StreamingAssetsPath();
    static const std::string& ImagesFile();
    static const std::string& PhotoFileList();
    static const std::string& Host();
    static const std::string& TermsUrl();
    // The address of the remote ads switch.
    static std::string AdsSwitchUrl();
};

}  // namespace tesselka
