/*
 * Checks how labels turn a string into lines, sizes, colours, links and textured quads. Most cases
 * go through a fixture that puts labels on a canvas, changes their settings and reads the result
 * back at one of several stages: parsed text, shaped characters, layout lines or mesh. Expected
 * positions are worked out from the label's own shaped advances or line sizes, so they do not
 * depend on the exact metrics of a font. The glyph atlas is shared by the whole process, so the
 * test of its updates compares it before and after drawing, and the last test asks the atlas for
 * glyphs directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::Font;
using engine::ui::HorizontalWrapMode;
using engine::ui::LinkText;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::VerticalWrapMode;

// Fullwidth punctuation lies outside this range: "，" is U+FF0C and "！" is U+FF01, so the face
// checks below skip them while the glyph and advance checks still apply.
bool IsCjk(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

class Labels : public uitest::UiTest {
protected:
    Labels() {
        MakeEventSystem();
        canvas = MakeCanvas();
    }
    // Each call adds another label under the same canvas, so a test that calls it repeatedly ends
    // up with several labels at once.
    Text* MakeText(const std::string& content, glm::vec2 size, int fontSize = 40) {
        auto* rect = MakeRect("label", &canvas->gameObject(), size);
        auto* text = rect->gameObject().AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(content);
        return text;
    }
    engine::ui::Canvas* canvas;
};

TEST_F(Labels, MixedLatinAndChineseTextHasAGlyphForEveryCharacter) {
    const std::string mixed = "Color 颜色 by numbers: 数字填色，完成！ 123";
    for (const char* name : {"Default", "RobotoCondensed-Regular", "MyriadPro-Regular-dynamic"}) {
        Text* text = MakeText(mixed, {1000, 200});
        text->SetFontByName(name);
        EXPECT_EQ(text->MissingGlyphCount(), 0) << name;
        const auto& shaped = text->Shaped();
        for (std::size_t i = 0; i < shaped.chars.size(); ++i) {
            const char32_t c = shaped.chars[i];
            if (c == U' ') continue;
            ASSERT_FALSE(shaped.glyphs[i].empty()) << name << " character " << i;
            const auto& glyph = shaped.glyphs[i].front();
            // Glyph index 0 is a font's "missing character" shape, so a glyph being present is not
            // enough; its index must also differ from 0.
            EXPECT_NE(glyph.glyph, 0u) << name << " character " << i;
            EXPECT_GT(shaped.advances[i], 0.0f) << name << " character " << i;
            if (IsCjk(c)) {
                EXPECT_NE(glyph.face->Path().find("NotoSansCJK"), std::string::npos) << name;
                // One font file can hold several faces, so the path alone does not tell which of
                // them was picked; the index does.
                EXPECT_EQ(glyph.face->FaceIndex(), 2) << name;
            }
        }
        // Every visible character becomes a quad of the glyph atlas.
        int visible = 0;
        // The comparison adds 1 for each character other than a space, and each of those must give
        // four vertices. The 1000 x 200 rectangle has to hold the whole string, or dropped lines
        // would lower the vertex count.
        for (char32_t c : shaped.chars) visible += c != U' ';
        const auto& mesh = text->GetMesh(1.0f);
        EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(visible) * 4) << name;
        EXPECT_EQ(text->MainTexture(), engine::ui::GlyphAtlas::Shared().GetTexture().get());
    }
    // The Latin letters of the condensed font come from its own face.
    auto condensed = Font::Load("RobotoCondensed-Regular");
    // Two faces are accepted, so the test holds whichever of them the condensed name resolves to.
    const std::string primary = condensed->FaceFor(U'C')->Path();
    EXPECT_TRUE(primary.find("RobotoCondensed") != std::string::npos || primary.find("DejaVuSansCondensed") != std::string::npos)
        << primary;
}

TEST_F(Labels, AnUnknownFontNameFallsBackToTheDefaultFont) {
    // The capture has to exist before the load, since the message is logged during it.
    testsupport::LogCapture log;
    auto font = Font::Load("NoSuchFont-Regular");
    EXPECT_EQ(font, Font::Default());
    EXPECT_TRUE(log.Contains("NoSuchFont-Regular"));
}

// The advance of characters [from, to) of a label at its size.
float Width(const Text& text, int from, int to) {
    // Shaped advances are per unit of font size, so each is multiplied by the label's size. The
    // range is half open and spaces count: (0, 7) of "one two three" covers "one two". It uses
    // FontSize(), not FontSizeUsed(), so it does not suit a best-fit label.
    float w = 0;
    for (int i = from; i < to; ++i) w += text.Shaped().advances[static_cast<std::size_t>(i)] * static_cast<float>(text.FontSize());
    return w;
}

TEST_F(Labels, LinesWrapAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
    Text* latin = MakeText("one two three four", {100, 1000});
    // The label is made first and resized afterwards because its width can be measured only once
    // its text is shaped. "one two" is characters 0 to 6; one extra unit keeps rounding from
    // pushing "two" to the next line, and the space at 7 is where the line breaks.
    latin->GetRectTransform()->SetSizeDelta({Width(*latin, 0, 7) + 1, 1000});
    const auto& lines = latin->GetLayout().lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].start, 0);
    EXPECT_EQ(lines[1].start, 8);  // "three" starts the second line
    EXPECT_NEAR(lines[0].width, Width(*latin, 0, 7), 1e-3f);  // the trailing space does not count

    Text* chinese = MakeText("颜色数字填色", {100, 1000});
    // With equal advances this is room for 2.5 characters, so two fit on a line and the third does
    // not. Six characters then give lines starting at 0, 2 and 4, although there is no space to
    // break at.
    chinese->GetRectTransform()->SetSizeDelta({Width(*chinese, 0, 2) * 1.25f, 1000});
    const auto& chineseLines = chinese->GetLayout().lines;
    ASSERT_EQ(chineseLines.size(), 3u);
    EXPECT_EQ(chineseLines[1].start, 2);
    EXPECT_EQ(chineseLines[2].start, 4);

    Text* word = MakeText("abcdefghij", {100, 1000});
    // Room for "abc" and half a unit more: "d" does not fit and the word has no space, so it must
    // be broken inside.
    word->GetRectTransform()->SetSizeDelta({Width(*word, 0, 3) + 0.5f, 1000});
    const auto& layout = word->GetLayout();
    EXPECT_GT(layout.lines.size(), 1u);
    EXPECT_EQ(layout.characters.size(), 10u);  // broken, nothing lost

    Text* unwrapped = MakeText("one two three four", {50, 1000});
    unwrapped->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(unwrapped->GetLayout().lines.size(), 1u);
    Text* breaks = MakeText("one\ntwo\n\nthree", {1000, 1000});
    // The empty line between the two consecutive breaks counts as a line of its own.
    EXPECT_EQ(breaks->GetLayout().lines.size(), 4u);
}

TEST_F(Labels, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float leftFraction;   // of the free width
        float topFraction;    // of the free height, from the top
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
                          {TextAnchor::LowerLeft, 0, 1}};
    for (const Case& c : cases) {
        Text* text = MakeText("Hi", {400, 300});
        text->SetAlignment(c.anchor);
        const auto& layout = text->GetLayout();
        ASSERT_EQ(layout.lines.size(), 1u);
        const float width = layout.lines[0].width;
        const float height = layout.size.y;
        // The rectangle is centred on the origin, so it runs from x = -200 to 200 and its top is
        // at y = 150. For LowerRight the line starts at 200 - width and its top is at height -
        // 150, which puts the bottom of the text on the lower edge.
        EXPECT_NEAR(layout.characters[0].cursor.x, -200 + (400 - width) * c.leftFraction, 1e-3f);
        EXPECT_NEAR(layout.lines[0].top, 150 - (300 - height) * c.topFraction, 1e-3f);
    }
}

TEST_F(Labels, BestFitTakesTheLargestWholeSizeThatFits) {
    Text* text = MakeText("Colour every cell of the picture to finish it", {300, 120});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(60);
    const int chosen = text->FontSizeUsed();
    // A result strictly between the bounds shows that the size came from the fitting and not from
    // a limit.
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 60);
    // Repeats the layout at a given size, independently of the label's own search. Vertical
    // overflow keeps lines that are too low from being dropped, so the height measured is that of
    // the whole text. The shaped text can be reused for each size because its advances do not
    // depend on it.
    auto fits = [&](int size) {
        engine::ui::TextSettings s;
        s.fontSize = size;
        s.rect = text->GetRectTransform()->GetRect();
        s.verticalOverflow = VerticalWrapMode::Overflow;
        const auto layout = engine::ui::LayoutText(text->Shaped(), s);
        bool whole = layout.size.y <= s.rect.height;
        for (const auto& line : layout.lines) whole = whole && line.width <= s.rect.width;
        // A word broken inside counts as not fitting: each line must end at a space.
        for (std::size_t l = 0; l + 1 < layout.lines.size(); ++l)
            whole = whole && text->Shaped().chars[static_cast<std::size_t>(layout.lines[l + 1].start - 1)] == U' ';
        return whole;
    };
    EXPECT_TRUE(fits(chosen));
    EXPECT_FALSE(fits(chosen + 1));
    EXPECT_EQ(text->FontSize(), 40);  // the label's own size is untouched

    // Equal bounds give that size whether or not it fits.
    text->SetResizeTextMinSize(80);
    // Between these two calls the minimum of 80 is above the old maximum of 60, so the size is
    // read only after both are set.
    text->SetResizeTextMaxSize(80);
    EXPECT_EQ(text->FontSizeUsed(), 80);
}

TEST_F(Labels, ColourTagsColourTheirCharacters) {
    Text* text = MakeText("<color=#FF000080>Red</color> and <color=blue>blue</color>", {1000, 200});
    // White leaves a tag's colour unchanged even if the two are multiplied, so the vertex colours
    // can be compared with the tags directly.
    text->SetColor({1, 1, 1, 1});
    const auto& parsed = text->Parsed();
    EXPECT_EQ(engine::ui::EncodeUtf8(parsed.chars), "Red and blue");
    ASSERT_TRUE(parsed.colors[0].has_value());
    // Colours are indexed by the characters left after the tags are removed: 0 is "R", 4 is the
    // "a" of "and", 8 is the "b" of "blue". The last two hex digits are the alpha, 0x80 = 128.
    EXPECT_EQ(parsed.colors[0]->ToBytes(), (engine::Color32{255, 0, 0, 128}));
    EXPECT_FALSE(parsed.colors[4].has_value());
    EXPECT_EQ(parsed.colors[8]->ToBytes(), (engine::Color32{0, 0, 255, 255}));
    const auto& mesh = text->GetMesh(1.0f);
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.vertices.front().color, (engine::Color32{255, 0, 0, 128}));
    EXPECT_EQ(mesh.vertices.back().color, (engine::Color32{0, 0, 255, 255}));

    // Malformed tags stay as text; without rich text every tag does.
    EXPECT_EQ(engine::ui::EncodeUtf8(engine::ui::ParseRichText("<color=nope>x</color>", true).chars), "<color=nope>x</color>");
    EXPECT_EQ(engine::ui::EncodeUtf8(engine::ui::ParseRichText("<color=red>x</color>", false).chars), "<color=red>x</color>");
    EXPECT_EQ(engine::ui::EncodeUtf8(engine::ui::ParseRichText("a<color=#12>b", true).chars), "a<color=#12>b");
    // Bad UTF-8 becomes replacement characters, never a crash.
    EXPECT_EQ(engine::ui::DecodeUtf8("a\xff\xc3"), std::u32string(U"a\uFFFD\uFFFD"));
}

TEST_F(Labels, PreferredWidthAndCharacterAdvancesFollowTheSize) {
    Text* text = MakeText("Tesselka 填色", {2000, 200}, 20);
    const float at20 = text->PreferredWidth();
    text->SetFontSize(40);
    // The tight tolerance also rules out advances rounded to whole pixels, which would not double
    // exactly.
    EXPECT_NEAR(text->PreferredWidth(), 2 * at20, 1e-3f);
    const auto advances = text->CharacterAdvances();
    // Counted in characters, not bytes: 8 letters, a space and 2 Chinese characters make 11, while
    // the UTF-8 string has 15 bytes.
    ASSERT_EQ(advances.size(), 11u);
    float sum = 0;
    for (float a : advances) sum += a;
    EXPECT_NEAR(sum, text->PreferredWidth(), 1e-3f);
    EXPECT_GT(text->PreferredHeight(), 40.0f);
    EXPECT_EQ(MakeText("", {100, 100})->PreferredWidth(), 0.0f);
}

TEST_F(Labels, LinesThatDoNotFitAreDroppedWhenTruncating) {
    Text* text = MakeText("Hello", {400, 10});
    // The rectangle is 10 high and the font size 40, so not even the first line fits, and it is
    // dropped whole instead of being cut.
    EXPECT_TRUE(text->GetLayout().characters.empty());
    EXPECT_TRUE(text->GetMesh(1.0f).vertices.empty());
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->GetLayout().characters.size(), 5u);
}

TEST_F(Labels, ATappedLinkReportsItsId) {
    auto* rect = MakeRect("privacy", &canvas->gameObject(), {1000, 100});
    auto* label = rect->gameObject().AddComponent<LinkText>();
    label->SetFontSize(40);
    label->SetText("Read the <link=\"privacy\">privacy policy</link> now");
    std::vector<std::string> tapped;
    label->OnLinkClicked().AddListener([&](const std::string& id) { tapped.push_back(id); });
    const auto& layout = label->GetLayout();
    // Character 9 is the "p" of "privacy"; the canvas centre is the label's origin.
    const auto& p = layout.characters[9];
    // Aims at the middle of the character's width and 10 units below the top of the line, so the
    // point falls inside the glyph's area and not on its edge.
    const glm::vec2 onLink = glm::vec2(540, 960) + glm::vec2(p.cursor.x + p.width * 0.5f, layout.lines[0].top - 10);
    Tap(onLink);
    const auto& r = layout.characters[1];
    // Character 1 is the "e" of "Read", outside the link, so this tap must add nothing to the
    // list.
    Tap(glm::vec2(540, 960) + glm::vec2(r.cursor.x + r.width * 0.5f, layout.lines[0].top - 10));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], "privacy");
    EXPECT_EQ(label->LinkAt(onLink).value_or(""), "privacy");
    // The listener holds a reference to the local list. Once it is removed, another tap on the
    // link must leave the count at 1.
    label->OnLinkClicked().RemoveAllListeners();
    Tap(onLink);
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(Labels, TheGlyphAtlasIsUpdatedWhenNewGlyphsAreDrawn) {
    auto& atlas = engine::ui::GlyphAtlas::Shared();
    const auto revision = atlas.GetTexture()->Revision();
    const std::size_t before = atlas.GlyphCount();
    // No other label here uses size 77, so these glyphs should be new to the shared atlas
    // whichever tests ran before.
    MakeText("Ωmega 龍", {1000, 200}, 77);
    Frames(1);
    EXPECT_GT(atlas.GlyphCount(), before);
    EXPECT_GT(atlas.GetTexture()->Revision(), revision);
    int covered = 0;
    for (const auto& px : atlas.GetTexture()->Pixels32()) covered += px.a > 0;
    EXPECT_GT(covered, 0);
}

TEST(GlyphAtlasTest, EveryGlyphHasATransparentBorderAlsoAtTheAtlasEdge) {
    // A glyph drawn bilinearly samples one pixel around it; at the atlas's
    // edge that pixel was the clamped glyph itself, so the first glyphs of
    // a process drew darker than the same glyphs placed later.
    auto face = engine::ui::FontFace::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    ASSERT_TRUE(face);
    auto& atlas = engine::ui::GlyphAtlas::Shared();
    for (char32_t c : std::u32string(U"HIMW#|_")) {
        const auto* entry = atlas.Get(*face, face->GlyphIndex(c), 40 * 64);
        ASSERT_NE(entry, nullptr);
        ASSERT_GT(entry->width, 0);
        // Read after Get, so that the checks see the texture with this glyph already placed in it.
        const auto& texture = *atlas.GetTexture();
        ASSERT_GE(entry->x, 1) << "no room left of the glyph";
        ASSERT_GE(entry->y, 1) << "no room below the glyph";
        // Keeps the border inside the texture, so the pixel reads below stay in range. A glyph at
        // x = 1 with width 10 covers columns 1 to 10, and its border is columns 0 and 11.
        ASSERT_LE(entry->x + entry->width, texture.Width() - 1);
        ASSERT_LE(entry->y + entry->height, texture.Height() - 1);
        // Runs one pixel past the glyph at both ends so that the corners of the border are checked
        // too.
        for (int x = entry->x - 1; x <= entry->x + entry->width; ++x) {
            EXPECT_EQ(texture.GetPixel32(x, entry->y - 1).a, 0);
            EXPECT_EQ(texture.GetPixel32(x, entry->y + entry->height).a, 0);
        }
        for (int y = entry->y - 1; y <= entry->y + entry->height; ++y) {
            EXPECT_EQ(texture.GetPixel32(entry->x - 1, y).a, 0);
            EXPECT_EQ(texture.GetPixel32(entry->x + entry->width, y).a, 0);
        }
    }
}

}  // namespace
