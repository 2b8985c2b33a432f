/*
 * Builds voxel models in a dense grid of one-byte colour indices and encodes them as VOX files. A
 * colour has to enter the palette through Color() before its index can be drawn with; the shapes
 * then write through Set(), which clips to the grid and checks the index. EncodeVox writes the
 * model's own palette, EncodeVoxDefaultPalette translates to the format's built-in one, and
 * EncodeVoxScene merges the palettes of several models. Chunk headers carry lengths, so the
 * encoders gather or compute the contents before writing a header.
 */
#include "tools/content/VoxModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tesselka::content {

namespace {

// Lowest byte first, whatever the machine's own order: 150 becomes 96 00 00 00 in hex.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The array reference admits only literals of four characters plus the terminator, which is not
// written. Short names need padding, as in "VOX ".
void PutId(std::vector<std::uint8_t>& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

// Both lengths leave out this 12-byte header itself; a parent's children length does include the
// headers of its children.
void PutChunkHeader(std::vector<std::uint8_t>& out, const char (&id)[5], std::size_t content, std::size_t children) {
    PutId(out, id);
    PutU32(out, static_cast<std::uint32_t>(content));
    PutU32(out, static_cast<std::uint32_t>(children));
}

}  // namespace

VoxModel::VoxModel(int sizeX, int sizeY, int sizeZ) : m_sizeX(sizeX), m_sizeY(sizeY), m_sizeZ(sizeZ) {
    // The upper limit keeps coordinates within 0..255, so that the encoders can write each as one
    // byte.
    if (sizeX < 1 || sizeY < 1 || sizeZ < 1 || sizeX > 256 || sizeY > 256 || sizeZ > 256)
        throw std::invalid_argument("voxel model side outside 1..256");
    m_cells.assign(static_cast<std::size_t>(sizeX) * sizeY * sizeZ, 0);
}

// Equal colours share one index, so calling this again with a known colour is harmless, even when
// the palette is full.
std::uint8_t VoxModel::Color(Rgb color) {
    auto it = std::find(m_palette.begin(), m_palette.end(), color);
    if (it != m_palette.end()) return static_cast<std::uint8_t>(it - m_palette.begin() + 1);
    // 255 and not 256, because index 0 stands for an empty cell.
    if (m_palette.size() >= 255) throw std::length_error("voxel palette holds at most 255 colours");
    m_palette.push_back(color);
    return static_cast<std::uint8_t>(m_palette.size());
}

std::uint8_t VoxModel::Get(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= m_sizeX || y >= m_sizeY || z >= m_sizeZ) return 0;
    // x runs fastest, then y, then z: in a 4 x 3 x 2 model, cell (1, 2, 1) is at (1 * 3 + 2) * 4 +
    // 1 = 21.
    return m_cells[(static_cast<std::size_t>(z) * m_sizeY + y) * m_sizeX + x];
}

void VoxModel::Set(int x, int y, int z, std::uint8_t colorIndex) {
    if (x < 0 || y < 0 || z < 0 || x >= m_sizeX || y >= m_sizeY || z >= m_sizeZ) return;
    // Index 0 passes even with an empty palette, which lets Clear() work. A write outside the grid
    // has returned already, so its index is not checked.
    if (colorIndex > m_palette.size()) throw std::out_of_range("voxel colour index not in the palette");
    m_cells[(static_cast<std::size_t>(z) * m_sizeY + y) * m_sizeX + x] = colorIndex;
}

// The corners may come in either order and both belong to the box: 2 to 5 is four cells. Parts
// outside the grid are dropped by Set().
void VoxModel::Box(int x0, int y0, int z0, int x1, int y1, int z1, std::uint8_t colorIndex) {
    for (int z = std::min(z0, z1); z <= std::max(z0, z1); ++z)
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, z, colorIndex);
}

void VoxModel::Ellipsoid(double cx, double cy, double cz, double rx, double ry, double rz, std::uint8_t colorIndex) {
    for (int z = 0; z < m_sizeZ; ++z)
        for (int y = 0; y < m_sizeY; ++y)
            for (int x = 0; x < m_sizeX; ++x) {
                // Measured from cell centres: with cx = 2 and rx = 2, along the middle axis, x = 0
                // gives -0.75 and is inside, while x = 4 gives 1.25 and is not. A zero radius
                // gives infinity or NaN, which fails the test, so nothing is filled.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, dz = (z + 0.5 - cz) / rz;
                if (dx * dx + dy * dy + dz * dz <= 1.0) Set(x, y, z, colorIndex);
            }
}

// With equal end radii the cone's interpolation stays at r for every layer.
void VoxModel::CylinderZ(double cx, double cy, double r, int z0, int z1, std::uint8_t colorIndex) {
    ConeZ(cx, cy, r, r, z0, z1, colorIndex);
}

void VoxModel::CylinderX(double cy, double cz, double r, int x0, int x1, std::uint8_t colorIndex) {
    // Only the length is taken from the arguments; layers beyond the grid are visited but Set()
    // ignores them.
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        for (int z = 0; z < m_sizeZ; ++z)
            for (int y = 0; y < m_sizeY; ++y) {
                const double dy = y + 0.5 - cy, dz = z + 0.5 - cz;
                if (dy * dy + dz * dz <= r * r) Set(x, y, z, colorIndex);
            }
}

// The same disc test as CylinderX, taken across x and z.
void VoxModel::CylinderY(double cx, double cz, double r, int y0, int y1, std::uint8_t colorIndex) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int z = 0; z < m_sizeZ; ++z)
            for (int x = 0; x < m_sizeX; ++x) {
                const double dx = x + 0.5 - cx, dz = z + 0.5 - cz;
                if (dx * dx + dz * dz <= r * r) Set(x, y, z, colorIndex);
            }
}

// Walks from the front, y = 0, to the back and stops at the first cube. An empty column, or one
// outside the grid, reads as 0 throughout and stays unchanged.
void VoxModel::PaintFront(int x, int z, std::uint8_t colorIndex) {
    for (int y = 0; y < m_sizeY; ++y) {
        if (Get(x, y, z) != 0) {
            Set(x, y, z, colorIndex);
            return;
        }
    }
}

void VoxModel::ConeZ(double cx, double cy, double r0, double r1, int z0, int z1, std::uint8_t colorIndex) {
    for (int z = std::min(z0, z1); z <= std::max(z0, z1); ++z) {
        // Measured from z0 even when z0 lies above z1, as both differences then change sign. A
        // single layer takes r0, which avoids dividing by zero.
        const double t = z1 == z0 ? 0.0 : static_cast<double>(z - z0) / (z1 - z0);
        // From r0 = 4 at z = 0 to r1 = 0 at z = 4, layer 1 has t = 0.25 and radius 3.
        const double r = r0 + (r1 - r0) * t;
        for (int y = 0; y < m_sizeY; ++y)
            for (int x = 0; x < m_sizeX; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) Set(x, y, z, colorIndex);
            }
    }
}

// The largest grid has 256 * 256 * 256 = 16777216 cells, which fits an int.
int VoxModel::CountFilled() const {
    return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(), [](std::uint8_t c) { return c != 0; }));
}

std::vector<std::uint8_t> EncodeVox(const VoxModel& model) {
    // Collected first because the chunk length and the voxel count stand in front of the list.
    std::vector<std::uint8_t> voxels;
    std::uint32_t count = 0;
    for (int z = 0; z < model.SizeZ(); ++z)
        for (int y = 0; y < model.SizeY(); ++y)
            for (int x = 0; x < model.SizeX(); ++x) {
                const std::uint8_t c = model.Get(x, y, z);
                if (c == 0) continue;
                voxels.insert(voxels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                             static_cast<std::uint8_t>(z), c});
                ++count;
            }

    // Three integers for SIZE; the count plus four bytes per voxel for XYZI; 256 records of four
    // bytes for RGBA.
    const std::size_t sizeContent = 12, xyziContent = 4 + voxels.size(), rgbaContent = 1024;
    // Each 12 is a chunk header. Ten voxels give 24 + 56 + 1036 = 1116.
    const std::size_t children = (12 + sizeContent) + (12 + xyziContent) + (12 + rgbaContent);

    std::vector<std::uint8_t> out;
    // The 20 bytes are the file id, the version and the MAIN header.
    out.reserve(20 + children);
    PutId(out, "VOX ");
    PutU32(out, 150);
    // MAIN has no content of its own; the sum must match the three chunks below exactly, or a
    // reader loses its place.
    PutChunkHeader(out, "MAIN", 0, children);

    PutChunkHeader(out, "SIZE", sizeContent, 0);
    PutU32(out, static_cast<std::uint32_t>(model.SizeX()));
    PutU32(out, static_cast<std::uint32_t>(model.SizeY()));
    PutU32(out, static_cast<std::uint32_t>(model.SizeZ()));

    PutChunkHeader(out, "XYZI", xyziContent, 0);
    PutU32(out, count);
    out.insert(out.end(), voxels.begin(), voxels.end());

    // Record k is the colour of colour index k + 1.
    PutChunkHeader(out, "RGBA", rgbaContent, 0);
    // All 256 records are written to fill the declared 1024 bytes. The last can belong to no
    // colour, as index 256 does not fit a byte.
    for (int k = 0; k < 256; ++k) {
        const Rgb c = k < static_cast<int>(model.Palette().size()) ? model.Palette()[k] : Rgb{0, 0, 0};
        out.insert(out.end(), {c.r, c.g, c.b, 255});
    }
    return out;
}

}  // namespace tesselka::content

namespace tesselka::content {

namespace {

// The conversion keeps the two's complement bits, so -1 is written as ff ff ff ff.
void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }

// The format's strings and dictionaries: a length, then the bytes; a pair
// count, then the keys and values.
void PutString(std::vector<std::uint8_t>& out, const std::string& text) {
    // The length replaces a terminator: "_t" becomes 02 00 00 00 and its two characters.
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

using Dict = std::vector<std::pair<std::string, std::string>>;

// Pairs are written in the order given; an empty dictionary is just four zero bytes.
void PutDict(std::vector<std::uint8_t>& out, const Dict& dict) {
    PutU32(out, static_cast<std::uint32_t>(dict.size()));
    for (const auto& [key, value] : dict) {
        PutString(out, key);
        PutString(out, value);
    }
}

// For chunks without children, whose content is complete by the time of the call.
void PutChunk(std::vector<std::uint8_t>& out, const char (&id)[5], const std::vector<std::uint8_t>& content) {
    PutChunkHeader(out, id, content.size(), 0);
    out.insert(out.end(), content.begin(), content.end());
}

// SIZE and XYZI of one model, its colours looked up through `indexOf`
// (the model's colour index to the file's).
template <typename IndexOf>
void PutModel(std::vector<std::uint8_t>& out, const VoxModel& model, IndexOf indexOf) {
    std::vector<std::uint8_t> size;
    PutU32(size, static_cast<std::uint32_t>(model.SizeX()));
    PutU32(size, static_cast<std::uint32_t>(model.SizeY()));
    PutU32(size, static_cast<std::uint32_t>(model.SizeZ()));
    PutChunk(out, "SIZE", size);
    std::vector<std::uint8_t> voxels;
    std::uint32_t count = 0;
    for (int z = 0; z < model.SizeZ(); ++z)
        for (int y = 0; y < model.SizeY(); ++y)
            for (int x = 0; x < model.SizeX(); ++x) {
                const std::uint8_t c = model.Get(x, y, z);
                if (c == 0) continue;
                // Empty cells have been skipped, so indexOf never receives 0 and may look up c -
                // 1.
                voxels.insert(voxels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                             static_cast<std::uint8_t>(z), indexOf(c)});
                ++count;
            }
    std::vector<std::uint8_t> xyzi;
    PutU32(xyzi, count);
    xyzi.insert(xyzi.end(), voxels.begin(), voxels.end());
    PutChunk(out, "XYZI", xyzi);
}

// Expects complete chunks, headers included, since their total size becomes MAIN's children
// length.
std::vector<std::uint8_t> WrapInMain(int version, const std::vector<std::uint8_t>& children) {
    std::vector<std::uint8_t> out;
    out.reserve(20 + children.size());
    PutId(out, "VOX ");
    PutU32(out, static_cast<std::uint32_t>(version));
    PutChunkHeader(out, "MAIN", 0, children.size());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}

}  // namespace

std::uint8_t DefaultPaletteIndex(Rgb color) {
    // Step k of a channel is 0xff - 0x33 k.
    const auto step = [](std::uint8_t v) { return v % 0x33 == 0 ? (0xff - v) / 0x33 : -1; };
    const int r = step(color.r), g = step(color.g), b = step(color.b);
    // Black would come to 1 + 180 + 30 + 5 = 216, one past the highest index this formula hands
    // out.
    if (r < 0 || g < 0 || b < 0 || (r == 5 && g == 5 && b == 5)) return 0;
    // White has steps 0, 0, 0 and index 1; ff9900 has steps 0, 2, 5 and index 1 + 12 + 5 = 18.
    return static_cast<std::uint8_t>(1 + 36 * r + 6 * g + b);
}

std::vector<std::uint8_t> EncodeVoxDefaultPalette(const VoxModel& model) {
    // Entry k holds the file's index for the model's index k + 1. The whole palette is translated,
    // so an unsuitable colour throws even when no cell uses it.
    std::vector<std::uint8_t> fileIndex;
    for (const Rgb& color : model.Palette()) {
        const std::uint8_t index = DefaultPaletteIndex(color);
        if (index == 0) throw std::invalid_argument("colour not in the default VOX palette");
        fileIndex.push_back(index);
    }
    std::vector<std::uint8_t> children;
    PutModel(children, model, [&](std::uint8_t c) { return fileIndex[c - 1]; });
    return WrapInMain(150, children);
}

std::vector<std::uint8_t> EncodeVoxScene(const std::vector<const VoxModel*>& models) {
    // Checked first because back() on an empty list is undefined.
    if (models.empty()) throw std::invalid_argument("a scene needs a model");
    // One palette: the last model's, then the colours only the others use.
    std::vector<Rgb> palette = models.back()->Palette();
    // fileIndex[m][k] is the file's index for colour index k + 1 of model m.
    std::vector<std::vector<std::uint8_t>> fileIndex(models.size());
    for (std::size_t m = 0; m < models.size(); ++m) {
        for (const Rgb& color : models[m]->Palette()) {
            // If the last model holds A, B and another B, C, then C is appended and the other's
            // table reads 2, 3. The last model finds its colours where they were, so its table
            // changes nothing.
            auto it = std::find(palette.begin(), palette.end(), color);
            if (it == palette.end()) {
                if (palette.size() >= 255) throw std::invalid_argument("a scene holds at most 255 colours");
                palette.push_back(color);
                // push_back may have moved the entries, so the iterator is taken anew.
                it = palette.end() - 1;
            }
            fileIndex[m].push_back(static_cast<std::uint8_t>(it - palette.begin() + 1));
        }
    }

    // The models go out in list order because the shape nodes below name them by that position.
    std::vector<std::uint8_t> children;
    for (std::size_t m = 0; m < models.size(); ++m)
        PutModel(children, *models[m], [&](std::uint8_t c) { return fileIndex[m][c - 1]; });

    // Node 0: the root transform; node 1: the group; then per model a
    // transform (2 + 2m) over its shape (3 + 2m).
    std::vector<std::uint8_t> node;
    // A transform node is written as id, attributes, child id, the reserved -1, layer, frame count
    // and then one dictionary per frame.
    PutI32(node, 0);
    PutDict(node, {});
    PutI32(node, 1);   // child
    PutI32(node, -1);  // reserved
    PutI32(node, -1);  // no layer
    PutI32(node, 1);   // frames
    PutDict(node, {});
    PutChunk(children, "nTRN", node);
    // One buffer serves all nodes, so it must be emptied before the next is begun.
    node.clear();
    PutI32(node, 1);
    PutDict(node, {});
    // The child count, then that many ids: two models give 2, 2, 4.
    PutI32(node, static_cast<std::int32_t>(models.size()));
    for (std::size_t m = 0; m < models.size(); ++m) PutI32(node, static_cast<std::int32_t>(2 + 2 * m));
    PutChunk(children, "nGRP", node);
    int offset = 0;
    for (std::size_t m = 0; m < models.size(); ++m) {
        node.clear();
        PutI32(node, static_cast<std::int32_t>(2 + 2 * m));
        PutDict(node, {{"_name", "model " + std::to_string(m)}});
        PutI32(node, static_cast<std::int32_t>(3 + 2 * m));
        PutI32(node, -1);
        // Models alternate between layers 0 and 1, the two ids written as LAYR below.
        PutI32(node, static_cast<std::int32_t>(m % 2));  // layer
        PutI32(node, 1);
        // The translation is text, "x y z"; half the height is rounded down, so a height of 9
        // gives 4.
        PutDict(node, {{"_t", std::to_string(offset) + " 0 " + std::to_string(models[m]->SizeZ() / 2)}});
        PutChunk(children, "nTRN", node);
        // Widths of 10, 6 and 8 give the offsets 0, 14 and 24.
        offset += models[m]->SizeX() + 4;
        node.clear();
        PutI32(node, static_cast<std::int32_t>(3 + 2 * m));
        PutDict(node, {});
        PutI32(node, 1);  // models
        // The model's position among the SIZE and XYZI pairs, not a node id.
        PutI32(node, static_cast<std::int32_t>(m));
        PutDict(node, {});
        PutChunk(children, "nSHP", node);
    }
    // Both layers are written even for a single model, which uses only layer 0.
    for (int layer = 0; layer < 2; ++layer) {
        node.clear();
        PutI32(node, layer);
        PutDict(node, {{"_name", layer == 0 ? "shown" : "spare"}, {"_hidden", "0"}});
        PutI32(node, -1);
        PutChunk(children, "LAYR", node);
    }
    std::vector<std::uint8_t> rgba;
    // The merged palette, laid out as in EncodeVox: record k belongs to index k + 1, and the rest
    // is opaque black.
    for (int k = 0; k < 256; ++k) {
        const Rgb c = k < static_cast<int>(palette.size()) ? palette[k] : Rgb{0, 0, 0};
        rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
    }
    PutChunk(children, "RGBA", rgba);
    node.clear();
    PutDict(node, {{"_type", "_bg_c"}, {"_color", "64 64 64"}});
    PutChunk(children, "rOBJ", node);
    // The editor writes a material for every entry; the used ones are
    // enough to show the chunk, and each costs the game a warning line.
    for (int k = 1; k <= static_cast<int>(palette.size()); ++k) {
        node.clear();
        // Material ids are colour indices and therefore start at 1.
        PutI32(node, k);
        PutDict(node, {{"_type", "_diffuse"}, {"_weight", "1"}, {"_rough", "0.1"}, {"_spec", "0.5"}, {"_ior", "0.3"}});
        PutChunk(children, "MATL", node);
    }
    node.clear();
    // The number of strings that follow.
    PutU32(node, 1);
    PutString(node, "generated");
    PutChunk(children, "NOTE", node);
    return WrapInMain(200, children);
}

}  // namespace tesselka::content
