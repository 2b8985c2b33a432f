#pragma once
// The sound clips both games name, synthesized from tones so the same bytes
// come out of every run: the Tesselka effects and music tracks under
// "sounds/" and the HueGarden music under "AudioClip/", as 16-bit mono WAV.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesselka::sounds {

struct SoundFile {
    std::string path;  // relative to the built-in folder, with ".wav"
    std::vector<std::uint8_t> bytes;
};

// Resource paths (without extension) of the clips, in the order they are made.
inline constexpr const char* kClick = "sounds/click";
inline constexpr const char* kBomb = "sounds/bomb";
inline constexpr const char* kWand = "sounds/wand";
inline constexpr const char* kComplete = "sounds/complete";
inline constexpr const char* kVictory = "sounds/victory";
inline constexpr const char* kColor = "sounds/color";
inline constexpr const char* kMusicMenu = "sounds/music_menu";
inline constexpr const char* kMusicGame1 = "sounds/music_game1";
inline constexpr const char* kMusicGame2 = "sounds/music_game2";
inline constexpr const char* kGardenBackground = "AudioClip/audioClip_Background";

std::vector<SoundFile> BuildSoundFiles();
// Writes every clip under builtinFolder; false (logged) on a failed write.
bool GenerateSounds(const std::filesystem::path& builtinFolder);

}  // namespace tesselka::sounds
