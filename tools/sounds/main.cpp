// sound_generator: writes the games' sound clips into a built-in folder.
//
//   sound_generator <built-in-folder>
//
// The clips are synthesized, so every run writes the same bytes.

#include <filesystem>
#include <iostream>

#include "engine/log/Log.h"
#include "tools/sounds/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: sound_generator <built-in-folder>\n";
        return 2;
    }
    if (!tesselka::sounds::GenerateSounds(std::filesystem::path(argv[1]))) {
        engine::Log::Error("sound_generator failed");
        return 1;
    }
    return 0;
}
