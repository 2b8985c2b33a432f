// Textures packed into atlas pages: where each lands, what the page holds,
// when a texture stops being drawn from its page; the resource folders
// whose textures are packed as they load; and the batching of objects whose
// textures share a page, on the null back end.

#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using engine::Rect;
using engine::Resources;
using engine::Texture2D;
using engine::TextureAtlas;

constexpr float kPage = static_cast<float>(TextureAtlas::kPageSide);

// A texture whose every pixel tells its place and its texture apart.
std::shared_ptr<Texture2D> Numbered(int width, int height, std::uint8_t tag) {
    auto t = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, 255});
    t->Apply();
    return t;
}

TEST(TextureAtlas, TexturesTakeAlignedCellsOfTheirSizeAndThePageHoldsTheirPixels) {
    TextureAtlas atlas("Numbers");
    struct Case {
        int width, height;
        Rect uv;  // where it lands, packed in this order
        int page;
    };
    const Case cases[] = {
        {64, 64, Rect(0, 0, 64 / kPage, 64 / kPage), 0},
        {64, 64, Rect(64 / kPage, 0, 64 / kPage, 64 / kPage), 0},
        {40, 24, Rect(128 / kPage, 0, 40 / kPage, 24 / kPage), 0},  // a 64 cell, in its lower-left corner
        {16, 16, Rect(0, 0, 16 / kPage, 16 / kPage), 1},             // another cell size: a page of its own
        {1, 3, Rect(16 / kPage, 0, 1 / kPage, 3 / kPage), 1},
    };
    std::vector<std::shared_ptr<Texture2D>> packed;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto texture = Numbered(c.width, c.height, static_cast<std::uint8_t>(packed.size() + 1));
        ASSERT_TRUE(atlas.Pack(*texture));
        const Texture2D::AtlasRegion* region = texture->Region();
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->uv, c.uv);
        ASSERT_LT(static_cast<std::size_t>(c.page), atlas.Pages().size());
        EXPECT_EQ(region->page, atlas.Pages()[static_cast<std::size_t>(c.page)]);
        // The texture keeps its own pixels.
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_TRUE(texture->IsReadable());
        EXPECT_EQ(texture->GetPixel32(c.width - 1, c.height - 1).b, packed.size() + 1);
        packed.push_back(texture);
    }
    ASSERT_EQ(atlas.Pages().size(), 2u);
    EXPECT_EQ(atlas.Pages()[0]->Width(), TextureAtlas::kPageSide);
    EXPECT_EQ(atlas.Pages()[0]->Name(), "Numbers 64 #0");
    EXPECT_TRUE(atlas.Pages()[0]->Mipmaps());
    // Every texel of every texture sits in its page where its rectangle says,
    // and the rest of its cell stays clear.
    for (const auto& texture : packed) {
        const Texture2D::AtlasRegion& r = *texture->Region();
        const int x0 = static_cast<int>(r.uv.x * kPage), y0 = static_cast<int>(r.uv.y * kPage);
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x)
                ASSERT_EQ(r.page->GetPixel32(x0 + x, y0 + y), texture->GetPixel32(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(atlas.Pages()[0]->GetPixel32(128 + 40, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(atlas.Pages()[0]->GetPixel32(128, 24), (Color32{0, 0, 0, 0}));

    // Too large, empty or without pixels: not packed, untouched.
    auto large = Numbered(TextureAtlas::kMaxCellSide + 1, 8, 9);
    auto empty = std::make_shared<Texture2D>(0, 0);
    auto released = Numbered(8, 8, 9);
    released->Apply(false, true);
    for (const auto& t : {large, empty, released}) {
        EXPECT_FALSE(atlas.Pack(*t));
        EXPECT_EQ(t->Region(), nullptr);
    }
    EXPECT_EQ(atlas.Pages().size(), 2u);
}

TEST(TextureAtlas, AFullPageOpensTheNextOne) {
    TextureAtlas atlas("Full");
    const int perPage = (TextureAtlas::kPageSide / 64) * (TextureAtlas::kPageSide / 64);
    std::shared_ptr<Texture2D> last;
    for (int i = 0; i <= perPage; ++i) {
        last = Numbered(64, 64, 1);
        ASSERT_TRUE(atlas.Pack(*last));
    }
    ASSERT_EQ(atlas.Pages().size(), 2u);
    EXPECT_EQ(last->Region()->page, atlas.Pages()[1]);
    EXPECT_EQ(last->Region()->uv, Rect(0, 0, 64 / kPage, 64 / kPage));
}

TEST(TextureAtlas, ATextureChangedAfterPackingDrawsFromItsOwnPixelsAgain) {
    TextureAtlas atlas("Changes");
    auto written = Numbered(8, 8, 1), filtered = Numbered(8, 8, 2), untouched = Numbered(8, 8, 3);
    for (const auto& t : {written, filtered, untouched}) ASSERT_TRUE(atlas.Pack(*t));
    written->SetPixel32(0, 0, Color32{1, 2, 3, 4});
    filtered->SetFilter(engine::FilterMode::Point);
    EXPECT_EQ(written->Region(), nullptr) << "the page still shows the old pixel";
    EXPECT_EQ(filtered->Region(), nullptr) << "the page samples bilinearly";
    EXPECT_NE(untouched->Region(), nullptr);
    // Reading leaves it packed.
    (void)untouched->GetPixels();
    EXPECT_NE(untouched->Region(), nullptr);
}

class AtlasResources : public testsupport::RuntimeTest {
protected:
    AtlasResources() {
        engine::storage::Paths::SetBuiltinFolder(Folder() / "builtin");
        Resources::UnloadAll();
    }
    ~AtlasResources() override {
        Resources::UnloadAll();
        engine::storage::Paths::SetBuiltinFolder({});
    }
    void WritePng(const std::string& relative, int side, Color32 colour) {
        const auto file = Folder() / "builtin" / (relative + ".png");
        ASSERT_TRUE(engine::storage::CreateDirectories(file.parent_path()));
        std::vector<Color32> pixels(static_cast<std::size_t>(side * side), colour);
        pixels[0] = Color32{0, 0, 0, 0};
        ASSERT_TRUE(engine::storage::WriteFileAtomic(file, engine::codec::EncodePng(side, side, pixels)));
    }
};

TEST_F(AtlasResources, TexturesOfAnAtlasFolderLoadByTheirPathsAsRegionsOfSharedPages) {
    WritePng("Faces/Grey/7", 64, {128, 128, 128, 255});
    WritePng("Faces/Black/7", 64, {0, 0, 0, 255});
    WritePng("Faces/Black/8", 300, {0, 0, 0, 255});
    WritePng("FacesOther/1", 64, {1, 1, 1, 255});
    Resources::AddAtlasFolder("Faces/");
    EXPECT_TRUE(Resources::AtlasPages("Faces").empty()) << "no page before a texture loads";

    const auto grey = Resources::LoadTexture("Faces/Grey/7");
    const auto black = Resources::LoadTexture("Faces/Black/7");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(black, nullptr);
    // As any loaded texture: its name, size and pixels, the same object each time.
    EXPECT_EQ(grey->Name(), "Faces/Grey/7");
    EXPECT_EQ(grey->Width(), 64);
    EXPECT_EQ(grey->GetPixel32(5, 5), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(grey->GetPixel32(0, 0), (Color32{0, 0, 0, 0})) << "bottom row first";
    EXPECT_EQ(Resources::LoadTexture("Faces/Grey/7"), grey);
    // Both on the folder's one page, side by side.
    ASSERT_NE(grey->Region(), nullptr);
    ASSERT_NE(black->Region(), nullptr);
    const auto pages = Resources::AtlasPages("Faces");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(grey->Region()->page, pages[0]);
    EXPECT_EQ(black->Region()->page, pages[0]);
    EXPECT_NE(grey->Region()->uv, black->Region()->uv);
    EXPECT_EQ(pages[0]->GetPixel32(static_cast<int>(black->Region()->uv.x * kPage) + 5, 5), (Color32{0, 0, 0, 255}));

    // Too large for a cell, or outside the folder: a texture of its own.
    const auto large = Resources::LoadTexture("Faces/Black/8");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->Region(), nullptr);
    const auto other = Resources::LoadTexture("FacesOther/1");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Region(), nullptr);

    // A name the folder does not have is nothing, reported once.
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_EQ(Resources::LoadTexture("Faces/Grey/999"), nullptr);
        EXPECT_EQ(Resources::LoadTexture("Faces/Grey/999"), nullptr);
        EXPECT_EQ(static_cast<int>(log.Messages().size()), 1);
        EXPECT_TRUE(log.Contains("Faces/Grey/999"));
    }
    EXPECT_EQ(Resources::AtlasPages("Faces").size(), 1u);

    // Unloading forgets the pages; the folder stays an atlas folder.
    Resources::UnloadAll();
    EXPECT_TRUE(Resources::AtlasPages("Faces").empty());
    const auto again = Resources::LoadTexture("Faces/Grey/7");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->Region(), nullptr);
    EXPECT_NE(again->Region()->page, pages[0]);
}

TEST_F(AtlasResources, AnAtlasFolderOutsideTheBuiltInFolderIsRefused) {
    testsupport::LogCapture log(engine::LogType::Error);
    for (const char* folder : {"../Faces", "/abs", "", "a/../b"}) Resources::AddAtlasFolder(folder);
    EXPECT_EQ(static_cast<int>(log.Messages().size()), 4);
}

// Batching on the null back end: a shader whose texture is an atlas draws
// every object whose texture lies on one page together.
class AtlasBatches : public testsupport::RuntimeTest {
protected:
    AtlasBatches() {
        engine::Graphics::Init(100, 100, false);
        shader = engine::Shader::Register(
            "#shader \"Test/AtlasFaces\"\n"
            "#property texture _MainTex white atlas\n"
            "#property color _Color 1 1 1 1 instanced\n"
            "#vertex\nout vec2 v_uv;\n"
            "void main() { v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST); gl_Position = tk_ObjectToClipPos(tk_Vertex); }\n"
            "#fragment\nin vec2 v_uv;\nout vec4 fragColor;\n"
            "void main() { fragColor = texture(_MainTex, v_uv) * _Color; }\n");
    }
    ~AtlasBatches() override { engine::LayerMask::ResetUserLayers(); }
    std::shared_ptr<engine::Material> With(std::shared_ptr<Texture2D> texture, engine::Color colour = {1, 1, 1, 1}) {
        auto m = std::make_shared<engine::Material>(shader);
        m->SetMainTexture(std::move(texture));
        m->SetColor(colour);
        return m;
    }
    static int DrawCalls() {
        engine::Graphics::RenderFrame();
        return engine::Graphics::LastFrameStats().drawCalls;
    }
    engine::Shader* shader = nullptr;
};

TEST_F(AtlasBatches, ObjectsWhoseTexturesShareAPageDrawTogetherAndPagesAreNotMixed) {
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->HasAtlasTexture());
    testsupport::MakeOrthoCamera(20.0f);
    auto quad = engine::Mesh::CreateQuad();
    TextureAtlas first("First"), second("Second");
    std::vector<std::shared_ptr<Texture2D>> onFirst, onSecond;
    for (int i = 0; i < 5; ++i) {
        onFirst.push_back(Numbered(64, 64, static_cast<std::uint8_t>(i)));
        ASSERT_TRUE(first.Pack(*onFirst.back()));
        onSecond.push_back(Numbered(64, 64, static_cast<std::uint8_t>(i)));
        ASSERT_TRUE(second.Pack(*onSecond.back()));
    }
    // Ten objects of five textures and five colours on one page: one call.
    for (int i = 0; i < 10; ++i)
        testsupport::MakeMeshObject(quad, With(onFirst[static_cast<std::size_t>(i % 5)], {i / 10.0f, 0, 0, 1}),
                                    {i - 5.0f, 0, 0});
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(engine::Graphics::LastFrameStats().instances, 10);
    // The other page, a texture on its own and none at all: a call each.
    testsupport::MakeMeshObject(quad, With(onSecond[0]), {0, 2, 0});
    testsupport::MakeMeshObject(quad, With(onSecond[3]), {1, 2, 0});
    EXPECT_EQ(DrawCalls(), 2);
    testsupport::MakeMeshObject(quad, With(Numbered(4, 4, 1)), {0, 4, 0});
    testsupport::MakeMeshObject(quad, With(nullptr), {0, 6, 0});
    EXPECT_EQ(DrawCalls(), 4);
    // A texture changed after packing leaves its page's call.
    onFirst[2]->SetPixel32(0, 0, Color32{});
    EXPECT_EQ(DrawCalls(), 5);
}

TEST(ShaderAtlas, OnlyATextureCanBeAnAtlasAndItsScaleAndOffsetTravelPerObject) {
    testsupport::LogCapture log(engine::LogType::Error);
    const std::string body = "#vertex\nvoid main() { gl_Position = vec4(0.0); }\n#fragment\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    EXPECT_EQ(engine::Shader::Register("#shader \"T/AtlasColour\"\n#property color _C 1 1 1 1 atlas\n" + body), nullptr);
    EXPECT_TRUE(log.Contains("only a texture can be an atlas"));
    const engine::Shader* s = engine::Shader::Register("#shader \"T/AtlasTex\"\n#property texture _MainTex white atlas\n"
                                                       "#property float _F 0 instanced\n" + body);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->InstancedCount(), 2);
    // The scale and offset take four words of the packed values, the float one.
    EXPECT_EQ(s->InstanceStride(), 64 + 20);
    const std::string vertex = s->VertexSource(), fragment = s->FragmentSource();
    EXPECT_NE(vertex.find("tk_u_MainTex_ST = uintBitsToFloat(tk_iPack0);"), std::string::npos);
    EXPECT_EQ(vertex.find("uniform vec4 _MainTex_ST;"), std::string::npos);
    EXPECT_NE(fragment.find("flat in vec4 tk_v_MainTex_ST;"), std::string::npos);
    EXPECT_NE(vertex.find("uniform sampler2D _MainTex;"), std::string::npos);
}

}  // namespace
