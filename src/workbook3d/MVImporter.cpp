#include "src/workbook3d/MVImporter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "src/core/base/DebugLogger.h"

namespace tesselka {

namespace {

// Every chunk starts with its id, its content size and its children size.
constexpr std::int64_t kChunkHeader = 12;
// Magic, version, then the MAIN chunk's header.
constexpr std::int64_t kFileHeader = 8 + kChunkHeader;
// The file versions this reader knows: the 150 and 200 layouts.
constexpr std::int32_t kMinVersion = 150;
constexpr std::int32_t kMaxVersion = 200;

std::int32_t ReadInt32(std::span<const std::uint8_t> data, std::int64_t at) {
    const auto i = static_cast<std::size_t>(at);
    const std::uint32_t v = static_cast<std::uint32_t>(data[i]) | (static_cast<std::uint32_t>(data[i + 1]) << 8) |
                            (static_cast<std::uint32_t>(data[i + 2]) << 16) | (static_cast<std::uint32_t>(data[i + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

bool IdIs(std::span<const std::uint8_t> data, std::int64_t at, const char (&id)[5]) {
    return std::memcmp(data.data() + at, id, 4) == 0;
}

// The id as text for a log line; bytes that are not printable show as '?'.
std::string IdText(std::span<const std::uint8_t> data, std::int64_t at) {
    std::string text;
    for (std::int64_t i = 0; i < 4; ++i) {
        const auto c = static_cast<char>(data[static_cast<std::size_t>(at + i)]);
        text.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    return text;
}

std::unique_ptr<MVMainChunk> Refuse(const std::string& reason) {
    DebugLogger::LogError("[MVImport] " + reason + "; no model read");
    return nullptr;
}

// Content of one known chunk, already checked to lie inside MAIN. Returns
// the reason the chunk is refused, or nothing when it was read.
class ChunkReader {
public:
    ChunkReader(MVMainChunk& model, std::span<const std::uint8_t> content) : m_model(model), m_content(content) {}

    std::optional<std::string> Size() {
        if (m_content.size() < 12) return TooShort("SIZE", 12);
        const std::int32_t x = ReadInt32(m_content, 0), y = ReadInt32(m_content, 4), z = ReadInt32(m_content, 8);
        const auto inRange = [](std::int32_t side) { return side >= 1 && side <= MVImporter::kMaxSide; };
        if (!inRange(x) || !inRange(y) || !inRange(z)) {
            return "Model size " + std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z) +
                   " has a side outside 1.." + std::to_string(MVImporter::kMaxSide);
        }
        // The file's z is the model's up axis.
        m_model.sizeX = x;
        m_model.sizeY = z;
        m_model.sizeZ = y;
        m_model.voxelChunk = std::make_unique<MVVoxelChunk>(x, z, y);
        return std::nullopt;
    }

    std::optional<std::string> Voxels() {
        if (!m_model.voxelChunk) return std::string("XYZI chunk before any SIZE chunk");
        if (m_content.size() < 4) return TooShort("XYZI", 4);
        const std::int32_t count = ReadInt32(m_content, 0);
        const std::int64_t needed = 4 + 4 * static_cast<std::int64_t>(count);
        if (count < 0 || needed > static_cast<std::int64_t>(m_content.size())) {
            return "XYZI count " + std::to_string(count) + " does not fit its chunk of " + std::to_string(m_content.size()) +
                   " bytes";
        }
        MVVoxelChunk& grid = *m_model.voxelChunk;
        // File x, y, z are model x, z, y; a cell's flat index is
        // (x * sizeY + y) * sizeZ + z in model axes.
        const auto fileX = static_cast<std::uint32_t>(grid.sizeX()), fileY = static_cast<std::uint32_t>(grid.sizeZ()),
                   fileZ = static_cast<std::uint32_t>(grid.sizeY());
        std::uint8_t* cells = grid.MutableCells().data();
        const std::uint8_t* record = m_content.data() + 4;
        for (std::int32_t i = 0; i < count; ++i, record += 4) {
            const std::uint32_t fx = record[0], fy = record[1], fz = record[2];
            const std::uint8_t colorIndex = record[3];
            if (fx >= fileX || fy >= fileY || fz >= fileZ || colorIndex == 0) {
                const std::string where =
                    "Voxel (" + std::to_string(fx) + ", " + std::to_string(fy) + ", " + std::to_string(fz) + ")";
                // Index 0 marks an empty cell; a voxel record never carries it.
                return where + (colorIndex == 0 && fx < fileX && fy < fileY && fz < fileZ ? " has colour index 0"
                                                                                          : " lies outside the model");
            }
            cells[(fx * fileZ + fz) * fileY + fy] = colorIndex;
        }
        return std::nullopt;
    }

    std::optional<std::string> Palette() {
        if (m_content.size() < 1024) return TooShort("RGBA", 1024);
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint8_t* c = m_content.data() + 4 * i;
            m_model.palatte[i] = engine::Color{static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
                                               static_cast<float>(c[2]) / 255.0f, static_cast<float>(c[3]) / 255.0f};
        }
        return std::nullopt;
    }

    std::optional<std::string> Pack() {
        // The model count says nothing the chunks do not.
        if (m_content.size() < 4) return TooShort("PACK", 4);
        return std::nullopt;
    }

private:
    std::string TooShort(const char* id, std::size_t needed) const {
        return std::string(id) + " chunk of " + std::to_string(m_content.size()) + " bytes, " + std::to_string(needed) +
               " needed";
    }

    MVMainChunk& m_model;
    std::span<const std::uint8_t> m_content;
};

}  // namespace

std::string VoxCubeName(const VoxCubeRecord& cube) {
    return "Voxel (" + std::to_string(cube.x) + ", " + std::to_string(cube.y) + ", " + std::to_string(cube.z) + ")";
}

void MVImporter::Init(PaletteHandler colorsPalleteLoadComplete) {
    ColorsPalleteLoadComplete = std::move(colorsPalleteLoadComplete);
}

std::unique_ptr<MVMainChunk> MVImporter::LoadVOXFromData(std::span<const std::uint8_t> data) {
    usedPallate.clear();
    colorCountArray.fill(0);

    // Every offset below is 64-bit and checked against the data before it
    // is read, so no size in the file can wrap around or walk backwards.
    const auto dataSize = static_cast<std::int64_t>(data.size());
    if (dataSize < kFileHeader) return Refuse("File of " + std::to_string(dataSize) + " bytes is too short for a VOX header");
    if (!IdIs(data, 0, "VOX ")) return Refuse("Invalid magic " + IdText(data, 0) + ", VOX file expected");
    const std::int32_t version = ReadInt32(data, 4);
    // Chunks describe their own sizes, so a file of another version is still
    // read chunk by chunk; the warning says where a wrong model comes from.
    if (version < kMinVersion || version > kMaxVersion)
        DebugLogger::LogWarning("[MVImport] VOX version " + std::to_string(version) + " is not one this reader knows");
    if (!IdIs(data, 8, "MAIN")) {
        DebugLogger::LogError("[MVImport] Invalid MainChunk ID, main chunk expected");
        return nullptr;
    }
    const std::int64_t mainContent = ReadInt32(data, 12), mainChildren = ReadInt32(data, 16);
    if (mainContent < 0 || mainChildren < 0) return Refuse("Negative size in the MAIN chunk");
    const std::int64_t mainEnd = kFileHeader + mainContent + mainChildren;
    if (mainEnd > dataSize) {
        return Refuse("MAIN chunk ends at " + std::to_string(mainEnd) + ", past the data's " + std::to_string(dataSize) +
                      " bytes");
    }

    auto model = std::make_unique<MVMainChunk>();
    std::memcpy(model->version.data(), data.data() + 4, 4);
    bool hasPalette = false;

    for (std::int64_t at = kFileHeader + mainContent; at < mainEnd;) {
        if (mainEnd - at < kChunkHeader) return Refuse("Truncated chunk header at offset " + std::to_string(at));
        const std::string id = IdText(data, at);
        const std::int64_t content = ReadInt32(data, at + 4), children = ReadInt32(data, at + 8);
        if (content < 0 || children < 0) return Refuse("Negative size in chunk " + id + " at offset " + std::to_string(at));
        const std::int64_t end = at + kChunkHeader + content + children;
        if (end > mainEnd) {
            return Refuse("Chunk " + id + " at offset " + std::to_string(at) + " ends at " + std::to_string(end) +
                          ", past the MAIN chunk's end " + std::to_string(mainEnd));
        }
        ChunkReader reader(*model, data.subspan(static_cast<std::size_t>(at + kChunkHeader), static_cast<std::size_t>(content)));
        std::optional<std::string> failure;
        bool known = true;
        if (IdIs(data, at, "SIZE")) {
            failure = reader.Size();
        } else if (IdIs(data, at, "XYZI")) {
            failure = reader.Voxels();
        } else if (IdIs(data, at, "RGBA")) {
            failure = reader.Palette();
            hasPalette = hasPalette || !failure;
        } else if (IdIs(data, at, "PACK")) {
            failure = reader.Pack();
        } else {
            known = false;
            DebugLogger::LogWarning("[MVImport] Chunk ID not recognized, got " + id);
        }
        if (failure) return Refuse(*failure);
        if (known && children > 0) DebugLogger::LogWarning("[MVImporter] Nested chunk not supported");
        // The declared end, not what was consumed: a longer chunk than its
        // content needs must not throw the next chunk off.
        at = end;
    }

    if (!model->voxelChunk) return Refuse("No SIZE chunk, so the file holds no model");
    if (!hasPalette) model->palatte = MVMainChunk::defaultPalatte();
    return model;
}

bool MVImporter::IsVoxelVisible(const MVVoxelChunk& grid, std::int32_t x, std::int32_t y, std::int32_t z) {
    if (x == 0 || y == 0 || z == 0 || x == grid.sizeX() - 1 || y == grid.sizeY() - 1 || z == grid.sizeZ() - 1) return true;
    return grid.Get(x - 1, y, z) == 0 || grid.Get(x + 1, y, z) == 0 || grid.Get(x, y - 1, z) == 0 ||
           grid.Get(x, y + 1, z) == 0 || grid.Get(x, y, z - 1) == 0 || grid.Get(x, y, z + 1) == 0;
}

std::vector<VoxCubeRecord> MVImporter::CollectVisibleCubes(const MVMainChunk& model, float sizePerVox) {
    usedPallate.clear();
    colorCountArray.fill(0);
    std::vector<VoxCubeRecord> cubes;
    if (!model.voxelChunk) return cubes;
    const MVVoxelChunk& grid = *model.voxelChunk;

    // Each palette entry stands for the first entry of the same colour, so
    // that a colour repeated in the palette is one number, not two numbers
    // of which the panel can show only one.
    std::array<std::uint8_t, 256> canonical{};
    for (std::size_t k = 0; k < 256; ++k) {
        canonical[k] = static_cast<std::uint8_t>(k);
        for (std::size_t j = 0; j < k; ++j) {
            if (model.palatte[j] == model.palatte[k]) {
                canonical[k] = static_cast<std::uint8_t>(j);
                break;
            }
        }
    }

    const std::int32_t sx = grid.sizeX(), sy = grid.sizeY(), sz = grid.sizeZ();
    // Counting pass: the flat indices of the seen cells, in x, y, z order
    // (z innermost, which is also memory order), so that the listing pass
    // visits only them.
    const std::ptrdiff_t stepY = sz, stepX = static_cast<std::ptrdiff_t>(sy) * sz;
    const std::uint8_t* cells = grid.Cells().data();
    std::vector<std::uint32_t> seen;
    std::array<bool, 256> used{};
    const auto load = [](const std::uint8_t* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    // Whether any of the eight bytes of a word is 0.
    const auto hasEmpty = [](std::uint64_t v) {
        return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
    };
    // Eight cells of a row at a time: a word of empty cells is skipped, and
    // so is a word of cells whose neighbours (the words one cell along z
    // either way, and the rows beside it in y and x) are all filled, since
    // all eight are buried. A solid model is nearly all such words; the
    // rest is tested cell by cell.
    for (std::int32_t x = 0; x < sx; ++x)
        for (std::int32_t y = 0; y < sy; ++y) {
            const std::size_t rowStart = (static_cast<std::size_t>(x) * static_cast<std::size_t>(sy) + static_cast<std::size_t>(y)) *
                                         static_cast<std::size_t>(sz);
            const std::uint8_t* row = cells + rowStart;
            const bool edge = x == 0 || y == 0 || x == sx - 1 || y == sy - 1;
            for (std::int32_t z0 = 0; z0 < sz; z0 += 8) {
                const std::int32_t z1 = std::min(z0 + 8, sz);
                if (z1 - z0 == 8) {
                    const std::uint64_t word = load(row + z0);
                    if (word == 0) continue;
                    if (!edge && z0 >= 1 && z0 + 9 <= sz && !hasEmpty(word) && !hasEmpty(load(row + z0 - 1)) &&
                        !hasEmpty(load(row + z0 + 1)) && !hasEmpty(load(row + z0 - stepY)) &&
                        !hasEmpty(load(row + z0 + stepY)) && !hasEmpty(load(row + z0 - stepX)) &&
                        !hasEmpty(load(row + z0 + stepX)))
                        continue;
                }
                for (std::int32_t z = z0; z < z1; ++z) {
                    const std::uint8_t c = row[z];
                    if (c == 0) continue;
                    const std::uint8_t* cell = row + z;
                    // The rule of IsVoxelVisible, on flat offsets.
                    if (!edge && z != 0 && z != sz - 1 && cell[-1] != 0 && cell[1] != 0 && cell[-stepY] != 0 &&
                        cell[stepY] != 0 && cell[-stepX] != 0 && cell[stepX] != 0)
                        continue;
                    seen.push_back(static_cast<std::uint32_t>(rowStart + static_cast<std::size_t>(z)));
                    const std::uint8_t entry = canonical[c - 1];
                    ++colorCountArray[entry];
                    used[entry] = true;
                }
            }
        }
    std::array<std::int32_t, 256> numberOfEntry{};
    for (std::size_t k = 0; k < 256; ++k) {
        if (!used[k]) continue;
        usedPallate.push_back(static_cast<std::int32_t>(k));
        numberOfEntry[k] = static_cast<std::int32_t>(usedPallate.size());
    }

    const float ox = static_cast<float>(sx) * 0.5f, oy = static_cast<float>(sy) * 0.5f, oz = static_cast<float>(sz) * 0.5f;
    cubes.resize(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::size_t flat = seen[i];
        const auto x = static_cast<std::int32_t>(flat / static_cast<std::size_t>(stepX));
        const auto y = static_cast<std::int32_t>(flat / static_cast<std::size_t>(stepY) % static_cast<std::size_t>(sy));
        const auto z = static_cast<std::int32_t>(flat % static_cast<std::size_t>(stepY));
        const std::uint8_t* cell = cells + flat;
        const std::uint8_t c = *cell;
        VoxCubeRecord& cube = cubes[i];
        cube.x = x;
        cube.y = y;
        cube.z = z;
        cube.paletteEntry = c - 1;
        cube.number = numberOfEntry[canonical[c - 1]];
        cube.localPosition = glm::vec3((static_cast<float>(x) - ox + 0.5f) * sizePerVox, (static_cast<float>(y) - oy + 0.5f) * sizePerVox,
                                       (static_cast<float>(z) - oz + 0.5f) * sizePerVox);
        // A face shows where the neighbour is empty or outside the grid.
        cube.faces = {y == sy - 1 || cell[stepY] == 0, y == 0 || cell[-stepY] == 0, z == 0 || cell[-1] == 0,
                      z == sz - 1 || cell[1] == 0,     x == 0 || cell[-stepX] == 0, x == sx - 1 || cell[stepX] == 0};
    }
    return cubes;
}

std::vector<VoxCubeRecord> MVImporter::CreateIndividualVoxelCubes(const MVMainChunk& model, IVoxCubeFactory& factory,
                                                                  float sizePerVox) {
    std::vector<VoxCubeRecord> cubes = CollectVisibleCubes(model, sizePerVox);
    for (const VoxCubeRecord& cube : cubes) factory.CreateVoxelCube(cube, model.palatte[static_cast<std::size_t>(cube.paletteEntry)]);
    if (ColorsPalleteLoadComplete) {
        std::vector<engine::Color> colors;
        colors.reserve(usedPallate.size());
        for (std::int32_t entry : usedPallate) colors.push_back(model.palatte[static_cast<std::size_t>(entry)]);
        ColorsPalleteLoadComplete(colors);
    }
    return cubes;
}

CashImage3D::ModelCounts MVImporter::ModelCounts(const MVMainChunk& model) {
    return CashImage3D::ModelCounts{model.sizeX, model.sizeY, model.sizeZ, usedPallate, colorCountArray};
}

void InitCashImage3D(CashImage3D& record, const MVMainChunk& model) { record.Init(MVImporter::ModelCounts(model)); }

}  // namespace tesselka
