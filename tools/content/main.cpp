// content_generator: makes the Tesselka game's sample content, so the
// application plays out of the box with pictures of our own.
//
//   content_generator <output-folder>
//
// writes, the same bytes on every run:
//   <output-folder>/content/  the content server's tree
//   <output-folder>/builtin/  the built-in folder's tree, the same files
// Each tree holds the two catalogs at its root ("images3D.xml": the voxel
// pictures and the 2D pictures; "imagesClassic.xml": the 2D pictures), the
// 2D grid pictures as PNG files at "pictures/<category>/<id>.png", and for
// each voxel picture its MagicaVoxel model at "models/<name>.png.vox" with
// its rendered preview at "models/<name>.png". Files an earlier run left in
// the two trees that are no longer generated are removed. Beside them,
// <output-folder>/gallery/ and <output-folder>/camera/ hold photo-like
// pictures for the desktop's gallery and camera stand-ins
// (tools/content/SamplePhotos.h).
//
//   content_generator --large-catalog <output-folder>
//
// writes a content server's tree of ten thousand numbered pictures (both
// catalogs and "pictures/numbered/n00001.png" ...), for the application's
// --content-url; files of an earlier run that are no longer generated are
// removed, and a folder holding other files is refused.
//
//   content_generator --seed-works <data-folder>
//
// saves four works (in progress, completed, with a filter, voxel) into the
// data folder through the game's saved-works store, for --data-dir.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/LibraryContent.h"
#include "tools/content/SeedWorks.h"

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (argc == 3 && argv[2][0] != '\0' && (mode == "--large-catalog" || mode == "--seed-works")) {
        const std::filesystem::path out(argv[2]);
        const bool ok = mode == "--large-catalog" ? tesselka::content::GenerateLargeCatalog(out)
                                                  : tesselka::content::SeedWorksFolder(out);
        if (!ok) engine::Log::Error(std::string("content_generator ") + argv[1] + " failed");
        return ok ? 0 : 1;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: content_generator <output-folder>\n"
                     "       content_generator --large-catalog <output-folder>\n"
                     "       content_generator --seed-works <data-folder>\n";
        return 2;
    }
    if (!tesselka::content::GenerateContent(std::filesystem::path(argv[1]))) {
        engine::Log::Error("content_generator failed");
        return 1;
    }
    return 0;
}
