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
// the two trees that are no longer generated are removed.

#include <filesystem>
#include <iostream>

#include "engine/log/Log.h"
#include "tools/content/ContentGenerator.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: content_generator <output-folder>\n";
        return 2;
    }
    if (!tesselka::content::GenerateContent(std::filesystem::path(argv[1]))) {
        engine::Log::Error("content_generator failed");
        return 1;
    }
    return 0;
}
