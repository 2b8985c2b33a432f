/*
 * Checks how shader text becomes a Shader: the directives at its head set the name, queue, render
 * state and properties, and the #vertex and #fragment sections after them hold the stage sources.
 * Register parses a text and returns the shader, or null with a logged error. Find then returns a
 * shader by its name; the shipped ones are found without a Register call here. Properties are
 * looked up through the ids that PropertyToID hands out.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Shader;

class Shaders : public testsupport::RuntimeTest {};

TEST_F(Shaders, TheShippedShadersAreFoundByTheirNames) {
    const auto names = Shader::Names();
    for (const char* name : {"Unlit/Texture", "Custom/StandardVertex", "Sprites/Default", "UI/Default", "Hidden/UIMask"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        // ASSERT rather than EXPECT, since the next line dereferences the result.
        ASSERT_NE(Shader::Find(name), nullptr) << name;
        EXPECT_EQ(Shader::Find(name)->Name(), name);
    }
    const Shader* vertexColour = Shader::Find("Custom/StandardVertex");
    EXPECT_TRUE(vertexColour->IsTransparent());
    EXPECT_EQ(vertexColour->State().blend, engine::BlendMode::Alpha);
    EXPECT_EQ(vertexColour->State().cull, engine::CullMode::Off);
    EXPECT_FALSE(vertexColour->State().zWrite);
    EXPECT_FALSE(Shader::Find("Unlit/Texture")->IsTransparent());
}

TEST_F(Shaders, AMissingShaderGivesNothingAndIsReportedOnce) {
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(Shader::Find("Custom/NoSuchShader"), nullptr);
    // The second lookup must return null again without adding another line to the log.
    EXPECT_EQ(Shader::Find("Custom/NoSuchShader"), nullptr);
    EXPECT_EQ(std::count_if(log.Messages().begin(), log.Messages().end(),
                            [](const std::string& m) { return m.find("Custom/NoSuchShader") != std::string::npos; }),
              1);
}

// Covers each property type once, plus a texture with no default. Only _Highlighted and _Color are
// instanced, and the instance size checks in the next test depend on that.
constexpr const char* kFullHeader = R"(// comment
#shader "Test/Everything"
#queue transparent+10
#blend premultiplied
#zwrite off
#ztest always
#cull front
#property float _Alpha 0.5
#property int _Highlighted 1 instanced
#property color _Color 1 0.5 0.25 1 instanced
#property vector _Offset 1 2 3 4
#property texture _MainTex black
#property texture _ResTex
#vertex
void main() { gl_Position = tk_ObjectToClipPos(tk_Vertex); }
#fragment
out vec4 c;
void main() { c = _Color; }
)";

TEST_F(Shaders, TheHeaderSetsQueueStateAndProperties) {
    const Shader* s = Shader::Register(kFullHeader);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Shader::Find("Test/Everything"), s);
    // The transparent queue is 3000, and the +10 from the header is added to it.
    EXPECT_EQ(s->RenderQueue(), 3010);
    EXPECT_EQ(s->State().blend, engine::BlendMode::Premultiplied);
    EXPECT_FALSE(s->State().zWrite);
    EXPECT_EQ(s->State().zTest, engine::CompareFunction::Always);
    EXPECT_EQ(s->State().cull, engine::CullMode::Front);
    ASSERT_EQ(s->Properties().size(), 6u);
    const auto* alpha = s->FindProperty(Shader::PropertyToID("_Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->type, engine::ShaderPropertyType::Float);
    EXPECT_FLOAT_EQ(alpha->defaultValue.x, 0.5f);
    EXPECT_FALSE(alpha->instanced);
    const auto* color = s->FindProperty(Shader::PropertyToID("_Color"));
    EXPECT_TRUE(color->instanced);
    EXPECT_EQ(color->defaultValue, glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(s->FindProperty(Shader::PropertyToID("_MainTex"))->defaultTexture, "black");
    // _ResTex names no default in the header, so it falls back to white.
    EXPECT_EQ(s->FindProperty(Shader::PropertyToID("_ResTex"))->defaultTexture, "white");
    // Two instanced properties: the matrix, then a colour of four packed
    // words and an int of one.
    EXPECT_EQ(s->InstancedCount(), 2);
    EXPECT_EQ(s->InstanceWords(), 5);
    // In bytes: a 4 x 4 float matrix takes 16 * 4 = 64 and the 5 packed words take 5 * 4 = 20, so
    // 84 per instance.
    EXPECT_EQ(s->InstanceStride(), 64 + 20);
}

TEST_F(Shaders, MalformedTextIsRefusedWithTheLineAtFault) {
    // Valid stages shared by most cases, so that there only the header lines put before them can
    // be at fault.
    const std::string body = "#vertex\nvoid main() {}\n#fragment\nvoid main() {}\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"no name", "#queue geometry\n" + body, "no #shader name"},
        {"unquoted name", "#shader Plain\n" + body, "line 1"},
        {"no fragment stage", "#shader \"T/A\"\n#vertex\nvoid main() {}\n", "needs a #vertex and a #fragment"},
        {"fragment first", "#shader \"T/B\"\n#fragment\nvoid main() {}\n", "line 2"},
        {"unknown directive", "#shader \"T/C\"\n#colour red\n" + body, "unknown directive"},
        {"stray text", "#shader \"T/D\"\nvoid main() {}\n" + body, "expected a directive"},
        {"bad queue", "#shader \"T/E\"\n#queue later\n" + body, "bad #queue"},
        {"bad blend", "#shader \"T/F\"\n#blend sometimes\n" + body, "bad #blend"},
        {"unknown type", "#shader \"T/G\"\n#property matrix _M\n" + body, "unknown property type"},
        {"reserved name", "#shader \"T/H\"\n#property float tk_Mine\n" + body, "bad property name"},
        {"double underscore", "#shader \"T/I\"\n#property float a__b\n" + body, "bad property name"},
        {"twice", "#shader \"T/J\"\n#property float _A\n#property int _A\n" + body, "declared twice"},
        {"instanced texture", "#shader \"T/K\"\n#property texture _T white instanced\n" + body, "cannot be instanced"},
        {"wrong value count", "#shader \"T/L\"\n#property color _C 1 1\n" + body, "needs 4 values"},
        {"not a number", "#shader \"T/M\"\n#property float _F one\n" + body, "bad value"},
        {"unknown default texture", "#shader \"T/N\"\n#property texture _T purple\n" + body, "unknown default"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged for an earlier one cannot satisfy this
        // check.
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_EQ(Shader::Register(c.text, c.what), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << (log.Messages().empty() ? "" : log.Messages()[0]);
    }
    // Nine instanced floats, _P0 to _P8, go one over the limit of 8, though each declaration is
    // valid on its own.
    std::string nine = "#shader \"T/O\"\n";
    for (int i = 0; i < 9; ++i) nine += "#property float _P" + std::to_string(i) + " 0 instanced\n";
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(Shader::Register(nine + body), nullptr);
    EXPECT_TRUE(log.Contains("more than 8 instanced"));
}

TEST_F(Shaders, PropertyNamesMapToStableNumbers) {
    const int id = Shader::PropertyToID("_SomethingNew");
    EXPECT_EQ(Shader::PropertyToID("_SomethingNew"), id);
    EXPECT_NE(Shader::PropertyToID("_SomethingElse"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_SomethingNew");
    // An id that belongs to no property gives an empty name.
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

}  // namespace
