#pragma once
// The file and stream store of the Tesselka core's object graphs: binary
// object-graph streams (MS-NRBF) for saved works, the saved-works index,
// the photo list and the cache records, and UTF-8 XML for the catalog.
//
// The file operations never pass a failure on: they log it and answer false
// or nothing. The stream readers hand the failure to their caller in the
// result. Every file write replaces the file atomically, so a failed save
// leaves the previous file as it was.

#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "src/core/base/DebugLogger.h"
#include "src/core/serial/NrbfBuilder.h"
#include "src/core/serial/NrbfReader.h"
#include "src/core/serial/NrbfRecord.h"
#include "src/core/serial/NrbfWriter.h"

namespace tesselka {

// The answer of a stream reader: the object (none for an empty root) or,
// on failure, the message.
template <class T>
struct LoadResult {
    std::shared_ptr<T> value;
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

class Serializer {
public:
    // Largest file or stream the readers accept.
    static constexpr std::uintmax_t kMaxStreamBytes = 128ull * 1024 * 1024;

    // Writes the object's stream over the file. `compressed` has no effect:
    // streams are always written uncompressed. False (logged) on failure.
    template <class T>
    static bool SaveToFile(const std::string& fileName, const T& object, bool compressed = false) {
        (void)compressed;
        std::vector<std::uint8_t> bytes;
        if (!Encode(object, bytes)) {
            DebugLogger::LogError("SaveToFile " + fileName + ": the object cannot be written");
            return false;
        }
        return WriteBinaryFile(fileName, bytes);
    }

    // The file's root object; nothing for a missing file (not an error) and,
    // logged, for an unreadable, malformed or wrongly typed file.
    template <class T>
    static std::shared_ptr<T> LoadFromFile(const std::string& fileName) {
        DebugLogger::Log("LoadFromFile " + fileName);
        std::vector<std::uint8_t> bytes;
        if (!ReadBinaryFile(fileName, bytes)) return nullptr;
        LoadResult<T> result = FromBytes<T>(bytes);
        if (!result) DebugLogger::LogError("LoadFromFile " + fileName + ": " + result.error);
        return result.value;
    }

    // One stream from the current position; failures are in the result.
    template <class T>
    static LoadResult<T> LoadFromStream(std::istream& stream) {
        DebugLogger::Log("LoadFromStream ");
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadAll(stream, bytes, error)) return LoadResult<T>{nullptr, error};
        return FromBytes<T>(bytes);
    }

    // The stream of one object, and the object of one stream.
    template <class T>
    static bool Encode(const T& object, std::vector<std::uint8_t>& bytes) {
        try {
            nrbf::NrbfWriter writer;
            NrbfRecord<T>::Write(writer, object);
            bytes = writer.Finish();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    template <class T>
    static LoadResult<T> FromBytes(std::span<const std::uint8_t> bytes) {
        LoadResult<T> result;
        nrbf::Graph graph;
        if (!nrbf::ReadGraph(bytes, graph, result.error)) {
            if (result.error.empty()) result.error = "malformed stream";
            return result;
        }
        try {
            nrbf::NrbfBuilder builder(graph);
            result.value = NrbfRecord<T>::Build(builder, builder.Root());
        } catch (const std::exception& e) {
            result.value = nullptr;
            result.error = e.what();
            if (result.error.empty()) result.error = "the stream holds no readable record";
        }
        return result;
    }

    // Writes the object as an XML document (built in memory, written once).
    // `compressed` has no effect. False (logged) on failure.
    template <class T>
    static bool SaveToTextFile(const std::string& fileName, const T& object, bool compressed = false) {
        (void)compressed;
        std::string document, error;
        if (!XmlRecord<T>::Write(object, document, error)) {
            DebugLogger::LogError("SaveToTextFile " + fileName + ": " + error);
            return false;
        }
        return WriteTextFile(fileName, document);
    }

    // The file's document; nothing (logged) for a missing, unreadable or
    // malformed file.
    template <class T>
    static std::shared_ptr<T> LoadFromTextFile(const std::string& fileName) {
        std::vector<std::uint8_t> bytes;
        if (!ReadTextFileBytes(fileName, bytes)) return nullptr;
        std::string error;
        std::shared_ptr<T> value = XmlRecord<T>::Read(bytes, error);
        if (!value) DebugLogger::LogError("LoadFromTextFile " + fileName + ": " + error);
        return value;
    }

    template <class T>
    static LoadResult<T> LoadFromTextStream(std::istream& stream) {
        DebugLogger::Log("LoadFromTextStream ");
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadAll(stream, bytes, error)) return LoadResult<T>{nullptr, error};
        return FromTextBytes<T>(bytes);
    }

    template <class T>
    static LoadResult<T> FromTextBytes(std::span<const std::uint8_t> bytes) {
        LoadResult<T> result;
        result.value = XmlRecord<T>::Read(bytes, result.error);
        if (!result.value && result.error.empty()) result.error = "unreadable document";
        return result;
    }

private:
    // Makes an existing file writable for its owner (other attributes stay).
    static void SetNormalAttributesForFile(const std::string& fileName);
    static bool WriteBinaryFile(const std::string& fileName, std::span<const std::uint8_t> bytes);
    static bool WriteTextFile(const std::string& fileName, const std::string& document);
    // False when nothing is to be read: a missing file (debug log only) or an
    // unreadable one (logged).
    static bool ReadBinaryFile(const std::string& fileName, std::vector<std::uint8_t>& bytes);
    // A missing file is an error here.
    static bool ReadTextFileBytes(const std::string& fileName, std::vector<std::uint8_t>& bytes);
    static bool ReadAll(std::istream& stream, std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace tesselka
