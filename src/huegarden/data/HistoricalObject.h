#pragma once
// The saved progress of one HueGarden picture: which regions the player
// filled, in which order, and the progress text. Stored as compact JSON
// with the members below as its keys, in this order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/JsonMap.h"

namespace huegarden {

class HistoricalObject {
public:
    HistoricalObject() = default;
    HistoricalObject(std::string albumName, std::string textureInfoName, std::string textureInfoFolderName, bool isLock,
                     bool isPureVector, bool isColorful);

    void SetColoringProgress(std::string text) { ColoringProgress = std::move(text); }
    void SetIsPureVector(bool value) { IsPureVector = value; }
    void SetIsColorful(bool value) { IsColorful = value; }
    void SetNumberOfPrompts(std::int32_t n) { NumberOfPrompts = n < 0 ? 0 : n; }
    // The local date and time now, in the stored form "yyyy/M/d H:mm:ss".
    void UpdateStorageTime();
    bool IsCompleted() const { return ColoringProgress && *ColoringProgress == "100%"; }
    // Forgets the filled regions in memory ("0%"); nothing is written.
    void Replay();

    std::optional<std::string> AlbumName;
    std::optional<std::string> TextureInfoName;
    std::optional<std::string> TextureInfoFolderName;
    std::optional<std::string> ColoringProgress;
    std::int32_t NumberOfPrompts = 0;
    std::optional<std::string> StorageTime;
    std::vector<std::int32_t> List_HistoricalColoring;
    bool IsLock = false;
    bool IsPureVector = false;
    bool IsColorful = false;
};

}  // namespace huegarden

template <>
struct engine::codec::JsonMembers<huegarden::HistoricalObject> {
    static auto List() {
        using H = huegarden::HistoricalObject;
        return std::make_tuple(JsonMember("AlbumName", &H::AlbumName), JsonMember("TextureInfoName", &H::TextureInfoName),
                               JsonMember("TextureInfoFolderName", &H::TextureInfoFolderName),
                               JsonMember("ColoringProgress", &H::ColoringProgress),
                               JsonMember("NumberOfPrompts", &H::NumberOfPrompts), JsonMember("StorageTime", &H::StorageTime),
                               JsonMember("List_HistoricalColoring", &H::List_HistoricalColoring),
                               JsonMember("IsLock", &H::IsLock), JsonMember("IsPureVector", &H::IsPureVector),
                               JsonMember("IsColorful", &H::IsColorful));
    }
};
