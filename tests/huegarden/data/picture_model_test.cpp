// The HueGarden picture model: the mask layout, the numbering of regions,
// the colour shifts of repeated shapes, and what a description must be
// before the board writes pixels where it says.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/codec/Image.h"
#include "engine/codec/JsonMap.h"
#include "src/huegarden/data/TextureInfo.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using huegarden::Part;
using huegarden::TextureInfo;
using huegarden::Vec2;
using Bytes = std::vector<std::uint8_t>;

// An unparsed region and one parsed to nothing both give an empty list here, so tests that care
// about the difference ask has_value() themselves.
std::vector<Vec2> Pixels(const Part& part) { return part.PixelsVectors.value_or(std::vector<Vec2>{}); }

// One raster region: a 3 x 2 box at (10, 20) with the mask "LQ==".
nlohmann::json RasterPart() {
    // LQ== is the single byte 0x2D. Its low six bits, lowest first, are 1, 0, 1, 1, 0, 1, which
    // fill the two rows of the box as 1 0 1 and 1 0 1.
    return {{"PartId", 7},
            {"MaxR", 4},
            {"CenterPoint", {{"x", 11}, {"y", 21}}},
            {"ColorId", 1},
            {"PartColor", {{"r", 200}, {"g", 100}, {"b", 50}, {"a", 255}}},
            {"PartStartPoint", {{"x", 10}, {"y", 20}}},
            {"PartWidth", 3},
            {"PartHeight", 2},
            {"Base64Str", "LQ=="}};
}

nlohmann::json RasterPicture() {
    // The Extra key belongs to no field, so each test that loads this picture also relies on
    // unknown keys being skipped.
    return {{"TexWidth", 1024}, {"TexHeight", 1024}, {"SVGWidth", 512}, {"Extra", "skipped"},
            {"PartsList", nlohmann::json::array({RasterPart()})}};
}

Bytes Png(int w, int h) {
    // All pixels are opaque black, as the tests here depend on the size and the format of the
    // image, not on its content.
    return engine::codec::EncodePng(w, h, std::vector<Color32>(static_cast<std::size_t>(w) * h, {0, 0, 0, 255}));
}

engine::TessellatedShapePtr Shape(Color32 fill, bool hasFill = true) {
    // One triangle is enough, since binding goes by fill colour and position in the list. With
    // hasFill false the shape still carries a colour but counts as a stroke.
    return std::make_shared<engine::TessellatedShape>(std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}},
                                                      std::vector<std::uint32_t>{0, 1, 2}, hasFill,
                                                      engine::Color::FromBytes(fill));
}

std::string Record(int numberSize, const char* color, const char* family, int xMin = 0, int xMax = 10, int yMin = 0,
                   int yMax = 10) {
    // The default box of 10 x 10 at the corner lies inside the picture, so a test sets only the
    // values it is about. A numberSize of 0 marks a record without a number.
    return nlohmann::json({{"X", 1}, {"Y", 2}, {"color", color}, {"colorFamily", family}, {"numberSize", numberSize},
                           {"XMin", xMin}, {"XMax", xMax}, {"YMin", yMin}, {"YMax", yMax}})
        .dump();
}

std::optional<TextureInfo> PureVector(const std::vector<std::string>& records, Bytes png = Png(1024, 1024),
                                      std::string* error = nullptr) {
    // Joins the records into one JSON array; with no records this is [], which maps well and is
    // refused later for having no regions.
    std::string json = "[";
    for (std::size_t i = 0; i < records.size(); ++i) json += (i ? "," : "") + records[i];
    json += "]";
    return TextureInfo::FromPureVector("pv", json, "<svg/>", std::move(png), error);
}

TEST(PictureModel, TheMaskLqYieldsItsFourPixelsInRowOrderOnceUntilCleared) {
    testsupport::LogCapture log(engine::LogType::Error);
    auto info = TextureInfo::FromDescription(RasterPicture().dump());
    ASSERT_TRUE(info) << (log.Messages().empty() ? "" : log.Messages().front());
    EXPECT_EQ(info->SVGWidth, 512);
    // The box starts at (10, 20) and the set bits are 0, 2, 3 and 5. Bit 5 is column 5 % 3 = 2 of
    // row 5 / 3 = 1, hence (12, 21).
    const std::vector<Vec2> expected{{10, 20}, {12, 20}, {10, 21}, {12, 21}};
    EXPECT_FALSE(info->PartsList[0].PixelsVectors.has_value());
    info->ParseParts();
    EXPECT_EQ(Pixels(info->PartsList[0]), expected);
    // Emptying the list in place leaves a trace: if the next ParseParts decoded the mask again,
    // the four pixels would be back.
    info->PartsList[0].PixelsVectors->clear();
    info->ParseParts();  // already parsed: left alone
    EXPECT_TRUE(Pixels(info->PartsList[0]).empty());
    // Clearing drops the lists and also resets the flag. With the flag left set, the next
    // ParseParts would do nothing and the region would stay without pixels.
    info->ClearParts();
    EXPECT_FALSE(info->PartsList[0].PixelsVectors.has_value());
    EXPECT_FALSE(info->IsParseParts);
    info->ParseParts();
    EXPECT_EQ(Pixels(info->PartsList[0]), expected);
    EXPECT_TRUE(info->ContainsPartId(7));
    EXPECT_FALSE(info->ContainsPartId(0));
    const auto& points = *info->PartsList[0].PixelsVectors;
    EXPECT_NE(std::find(points.begin(), points.end(), Vec2(12, 21)), points.end());
}

TEST(PictureModel, Vec2HashTextAndEquality) {
    EXPECT_EQ(Vec2(3, 4), Vec2(3, 4));
    EXPECT_NE(Vec2(3, 4), Vec2(4, 3));
    EXPECT_EQ(Vec2(3, -4).ToString(), "(3,-4)");
    // The origin gives the bare constant. x is multiplied by -1521134295 and y is added as it is,
    // all modulo 2 to the power 32.
    EXPECT_EQ(Vec2(0, 0).Hash(), 1809320515);
    // The sum is formed in unsigned arithmetic, where wrapping is defined, and then converted; the
    // same steps on signed integers could overflow.
    EXPECT_EQ(Vec2(1, 0).Hash(), static_cast<std::int32_t>(1809320515u - 1521134295u));
    EXPECT_EQ(Vec2(2, 5).Hash(), static_cast<std::int32_t>(2u * static_cast<std::uint32_t>(-1521134295) + 5u + 1809320515u));
}

TEST(PictureModel, ShiftDeinterleavesTheCounterIntoThreeOffsets) {
    const Color32 c{200, 100, 50, 255};
    // Bits 0, 3, 6 and so on form the red offset, bits 1, 4, 7 the green and bits 2, 5, 8 the
    // blue. So 8 is red offset 2 and 200 becomes 198, while 0x7FFF gives 31 to each channel: 169,
    // 131, 81.
    const struct {
        std::uint32_t n;
        Color32 expected;
    } cases[] = {
        {0, {200, 100, 50, 255}},   {1, {199, 100, 50, 255}},  {2, {200, 101, 50, 255}},
        {3, {199, 101, 50, 255}},   {4, {200, 100, 51, 255}},  {8, {198, 100, 50, 255}},
        {7, {199, 101, 51, 255}},   {0x7FFF, {169, 131, 81, 255}},
        {0x8000, {200, 100, 50, 255}},  // bits above 14 are ignored
    };
    for (const auto& k : cases) EXPECT_EQ(huegarden::ShiftColor(c, k.n), k.expected) << k.n;
    // 128 or less goes up, 129 or more down; alpha is opaque.
    EXPECT_EQ(huegarden::ShiftColor(Color32{128, 129, 0, 7}, 7), (Color32{129, 128, 1, 255}));
    // Values are limited to 0 to 1 and then cut, not rounded: 0.5 * 255 is 127.5 and gives 127,
    // and 0.999 * 255 is 254.7 and gives 254.
    EXPECT_EQ(huegarden::ToColor32Truncated(engine::Color{0.5f, 1.5f, -1.0f, 0.999f}), (Color32{127, 255, 0, 254}));
    EXPECT_EQ(huegarden::ParseHexColor("#C86432"), (Color32{200, 100, 50, 255}));
}

TEST(PictureModel, RecordsWithoutANumberLeaveGapsAndFamiliesNumberInOrderOfFirstSight) {
    const char* F1 = "#102030";
    const char* F2 = "#C86432";
    // The second record has no number and yields no region, but it still uses up id 1, so the
    // regions get the ids 0, 2 and 3. Code that takes a PartId for an index into PartsList would
    // go wrong here.
    auto info = PureVector({Record(5, "#000001", F2, 10, 30, 100, 140), Record(0, "#000002", F1),
                            Record(3, "#000003", F1), Record(4, "#000004", F2)});
    ASSERT_TRUE(info);
    ASSERT_EQ(info->PartsList.size(), 3u);
    const Part& first = info->PartsList[0];
    EXPECT_EQ(first.PartId, 0);
    EXPECT_EQ(info->PartsList[1].PartId, 2);
    EXPECT_EQ(info->PartsList[2].PartId, 3);
    // The family decides the number, not the index colour: the first and last regions share one
    // family and so share number 1.
    EXPECT_EQ(first.ColorId, 1);
    EXPECT_EQ(info->PartsList[1].ColorId, 2);
    EXPECT_EQ(info->PartsList[2].ColorId, 1);  // same family, another index colour
    EXPECT_EQ(first.PartColor, (Color32{200, 100, 50, 255}));
    EXPECT_EQ(first.ColorIndex, (Color32{0, 0, 1, 255}));
    // The record's numberSize ends up in MaxR, while NumberSize stays 0.
    EXPECT_EQ(first.MaxR, 5);
    EXPECT_EQ(first.NumberSize, 0);
    EXPECT_EQ(first.CenterPoint, Vec2(1, 2));
    // Records measure y downwards from the top, and regions start at their lower-left corner. The
    // record's YMax of 140 therefore becomes 1024 - 140 = 884, while PosYMin keeps the unflipped
    // 100.
    EXPECT_EQ(first.PartStartPoint, Vec2(10, 1024 - 140));
    EXPECT_EQ(first.PartWidth, 20);
    EXPECT_EQ(first.PartHeight, 40);
    EXPECT_EQ(first.PosYMin, 100);
    EXPECT_TRUE(info->IsPureVector);
    EXPECT_EQ(info->TexWidth, 0);
    EXPECT_EQ(info->Name, "pv");
}

TEST(PictureModel, RepeatedShapeColoursShiftAndShapesGroupByTen) {
    const Color32 c{200, 100, 50, 255};
    std::vector<engine::TessellatedShapePtr> shapes;
    // Each shape starts with a blue value of its own, 30 to 54, so the only repeats are the ones
    // set below.
    for (int s = 0; s < 25; ++s) shapes.push_back(Shape(Color32{10, 20, static_cast<std::uint8_t>(30 + s), 255}));
    shapes[3] = Shape(c);
    shapes[9] = Shape(c);
    shapes[17] = Shape(c);
    // Black fills and shapes without a fill take no part in the recolouring; the checks at the end
    // expect both to keep their colours.
    shapes[5] = Shape(Color32{0, 0, 0, 255});      // an outline
    shapes[6] = Shape(Color32{1, 2, 3, 255}, false);  // a stroke
    // The index colours are those the three equal shapes get in list order: C86432 unshifted,
    // C76432 for shift 1 (red 199) and C86532 for shift 2 (green 101). 0A141E is 10, 20, 30, the
    // colour of shape 0.
    auto info = PureVector({Record(3, "#C86432", "#C86432"), Record(3, "#C76432", "#C86432"),
                            Record(3, "#C86532", "#C86432"), Record(3, "#0A141E", "#0A141E")});
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->SetSVGGeometry(shapes));
    const int bound[] = {3, 9, 17, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info->PartsList[i].GeomIndex, bound[i]) << i;
        EXPECT_EQ(info->PartsList[i].Geom, shapes[bound[i]]) << i;
    }
    // GeomIndex counts through the whole list, so the group is the quotient by 10 and the place in
    // it the remainder: shape 17 is groups[1][7].
    EXPECT_EQ(info->PartsList[2].GeomIndex / 10, 1);
    ASSERT_TRUE(info->List_PureVectorGeometrys);
    const auto& groups = *info->List_PureVectorGeometrys;
    // 25 shapes make two full groups and one of 5; outlines and strokes keep their places, or the
    // quotient would point to the wrong group.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 10u);
    EXPECT_EQ(groups[1].size(), 10u);
    EXPECT_EQ(groups[2].size(), 5u);
    EXPECT_EQ(groups[1][7], shapes[17]);
    EXPECT_EQ(shapes[5]->FillColor(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(shapes[6]->FillColor(), engine::Color::FromBytes(Color32{1, 2, 3, 255}));
    // Filled shapes turn white once bound, whether a region uses them, as shape 3, or not, as
    // shape 24. Their former colours can then be learned only from the regions.
    EXPECT_EQ(shapes[3]->FillColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(shapes[24]->FillColor(), (engine::Color{1, 1, 1, 1}));
    // For a pure vector picture the shapes live on in the groups alone, and the flat list stays
    // unset.
    EXPECT_FALSE(info->SVGGeometry.has_value());
}

TEST(PictureModel, AShapeWhoseFillWasHandedOutEarlierStartsAFamilyOfItsOwnColour) {
    const Color32 c{200, 100, 50, 255};
    const Color32 shifted{199, 100, 50, 255};  // what the second c shape gets
    std::vector<engine::TessellatedShapePtr> shapes{Shape(c), Shape(c), Shape(shifted), Shape(shifted)};
    // C66432 is red 198, one below the shifted colour, and C76532 is that colour with green 101.
    // Had the last two shapes joined the family of c, they would have got other colours and these
    // regions would find no shape.
    auto info = PureVector({Record(3, "#C86432", "#C86432"), Record(3, "#C76432", "#C86432"),
                            Record(3, "#C66432", "#C76432"), Record(3, "#C76532", "#C76432")});
    ASSERT_TRUE(info);
    testsupport::LogCapture log(engine::LogType::Error);
    ASSERT_TRUE(info->SetSVGGeometry(shapes)) << (log.Messages().empty() ? "" : log.Messages().front());
    // Shape 2's own colour is taken: it becomes (198, 100, 50), shift 1 of
    // its own one-colour family; shape 3 then gets shift 2 of it.
    const int bound[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(info->PartsList[i].GeomIndex, bound[i]) << i;
    // A fill that is already taken is an expected case and must be resolved without logging an
    // error.
    EXPECT_TRUE(log.Messages().empty());
}

TEST(PictureModel, APartWhoseIndexColourNamesNoShapeOrTooManyShapesFailTheBinding) {
    // The second region's index colour, 1, 2, 3, matches no shape in the first attempt, and one
    // such region fails the whole binding although the first has its shape.
    auto info = PureVector({Record(3, "#C86432", "#C86432"), Record(3, "#010203", "#C86432")});
    ASSERT_TRUE(info);
    {
        testsupport::LogCapture log(engine::LogType::Error);
        EXPECT_FALSE(info->SetSVGGeometry({Shape(Color32{200, 100, 50, 255})}));
        EXPECT_TRUE(log.Contains("!GeoDict.ContainsKey(item.ColorIndex)"));
    }
    std::vector<engine::TessellatedShapePtr> many;
    // The bound is inclusive, so this makes one shape more than the limit. The low byte of s goes
    // to red and the next to green, which keeps all 30001 fills distinct.
    for (std::size_t s = 0; s <= TextureInfo::kMaxShapes; ++s)
        many.push_back(Shape(Color32{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8), 3, 255}));
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(info->SetSVGGeometry(many));
    EXPECT_TRUE(log.Contains("more than 30000"));
    many.pop_back();
    // The loop's fills all have blue 3, so the shape for C86432 has to be added. The colour 1, 2,
    // 3 is already there as shape 513, since 513 = 2 * 256 + 1.
    many.push_back(Shape(Color32{200, 100, 50, 255}));
    many.push_back(Shape(Color32{1, 2, 3, 255}));
    many.erase(many.begin(), many.begin() + 2);  // 30000 exactly
    EXPECT_EQ(many.size(), TextureInfo::kMaxShapes);
    // The same info failed twice above and binds now, so a failed attempt must leave the regions
    // fit for another.
    EXPECT_TRUE(info->SetSVGGeometry(many));
    // A raster picture keeps its line art as given.
    auto raster = TextureInfo::FromDescription(RasterPicture().dump());
    ASSERT_TRUE(raster);
    EXPECT_TRUE(raster->SetSVGGeometry({Shape(Color32{9, 9, 9, 255})}));
    EXPECT_EQ(raster->SVGGeometry->size(), 1u);
    EXPECT_FALSE(raster->List_PureVectorGeometrys.has_value());
}

TEST(PictureModel, ARasterDescriptionThatWouldSteerWritesOutsideThePictureIsRefused) {
    using J = nlohmann::json;
    // Each case makes one change to a good picture. The box is 3 x 2, so x may reach 1021 (1021 +
    // 3 = 1024) but not 1022, and y = 1023 ends at 1025. The number out of int range is 2 to the
    // power 32 plus 1024: cut to 32 bits it would pass for the right width.
    const struct {
        const char* what;
        std::function<void(J&)> change;
        // A part of the message is enough. "does not map" stands for values the JSON mapping
        // rejects, before the rules about content are reached.
        const char* reason;  // empty: accepted
    } cases[] = {
        {"as delivered", [](J&) {}, ""},
        {"TexWidth 512", [](J& j) { j["TexWidth"] = 512; }, "not 1024 x 1024"},
        {"TexWidth 2048", [](J& j) { j["TexWidth"] = 2048; }, "not 1024 x 1024"},
        {"TexHeight 1023", [](J& j) { j["TexHeight"] = 1023; }, "not 1024 x 1024"},
        {"no TexWidth", [](J& j) { j.erase("TexWidth"); }, "not 1024 x 1024"},
        {"no regions", [](J& j) { j["PartsList"] = J::array(); }, "no regions"},
        {"no region list", [](J& j) { j.erase("PartsList"); }, "no regions"},
        {"a box past the right edge", [](J& j) { j["PartsList"][0]["PartStartPoint"]["x"] = 1022; }, "outside"},
        {"a box at the right edge", [](J& j) { j["PartsList"][0]["PartStartPoint"]["x"] = 1021; }, ""},
        {"a box past the top", [](J& j) { j["PartsList"][0]["PartStartPoint"]["y"] = 1023; }, "outside"},
        {"a box left of the picture", [](J& j) { j["PartsList"][0]["PartStartPoint"]["x"] = -1; }, "outside"},
        {"a box below the picture", [](J& j) { j["PartsList"][0]["PartStartPoint"]["y"] = -1; }, "outside"},
        {"a box of no width", [](J& j) { j["PartsList"][0]["PartWidth"] = 0; }, "outside"},
        {"a box of negative height", [](J& j) { j["PartsList"][0]["PartHeight"] = -2; }, "outside"},
        {"a box overflowing int", [](J& j) { j["PartsList"][0]["PartWidth"] = 2147483647; }, "outside"},
        {"ColorId 0", [](J& j) { j["PartsList"][0]["ColorId"] = 0; }, "the number 0"},
        {"ColorId -3", [](J& j) { j["PartsList"][0]["ColorId"] = -3; }, "the number -3"},
        {"an all-zero PartColor", [](J& j) { j["PartsList"][0]["PartColor"] = {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}; },
         "no fill colour"},
        {"a black PartColor", [](J& j) { j["PartsList"][0]["PartColor"] = {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 255}}; }, ""},
        {"no PartColor", [](J& j) { j["PartsList"][0].erase("PartColor"); }, "no fill colour"},
        {"a mask of 0 bytes for 6 bits", [](J& j) { j["PartsList"][0]["Base64Str"] = ""; }, "a mask of 0 bytes"},
        {"a mask one byte short", [](J& j) {
             j["PartsList"][0]["PartWidth"] = 3;
             j["PartsList"][0]["PartHeight"] = 3;  // 9 bits: 2 bytes
         }, "a mask of 1 bytes"},
        {"a mask that is not Base64", [](J& j) { j["PartsList"][0]["Base64Str"] = "L*=="; }, "not Base64"},
        {"a second region bad", [](J& j) {
             // The first region stays good, so the check has to go through the whole list to find
             // this one.
             J second = RasterPart();
             second["ColorId"] = 0;
             j["PartsList"].push_back(second);
         }, "the number 0"},
        {"a number out of int range", [](J& j) { j["TexWidth"] = 4294968320.0; }, "does not map"},
        {"a colour channel of 256", [](J& j) { j["PartsList"][0]["PartColor"]["r"] = 256; }, "does not map"},
        {"a list where an object goes", [](J& j) { j["PartsList"][0]["PartStartPoint"] = J::array(); }, "does not map"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that changes do not pile up.
        J picture = RasterPicture();
        c.change(picture);
        testsupport::LogCapture log(engine::LogType::Error);
        std::string error;
        auto info = TextureInfo::FromDescription(picture.dump(), &error);
        const bool accepted = std::string(c.reason).empty();
        EXPECT_EQ(info.has_value(), accepted) << c.what << ": " << error;
        if (!accepted) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
            // The reason handed back to the caller must also be in the log, for callers that pass
            // no error string.
            EXPECT_TRUE(log.Contains(error)) << c.what;
        }
    }
    testsupport::LogCapture log(engine::LogType::Error);
    // A text that breaks off and an array in place of the picture object are both refused, here
    // without asking for the reason.
    EXPECT_FALSE(TextureInfo::FromDescription("{\"TexWidth\":"));
    EXPECT_FALSE(TextureInfo::FromDescription("[]"));
}

TEST(PictureModel, APureVectorDescriptionBreakingTheContentRulesIsRefused) {
    // The right and bottom limits are exclusive, so 1024 is accepted and 1025 is not, and equal or
    // swapped limits leave no box. Hex digits may be lower case. A record without a number is
    // dropped before its colours are read, so "red" does no harm there but would refuse a numbered
    // one.
    const struct {
        const char* what;
        std::vector<std::string> records;
        // The image must have the right size and be a PNG: the JPEG of 1024 x 1024 is refused for
        // its format alone.
        Bytes png;
        const char* reason;  // empty: accepted
    } cases[] = {
        {"as delivered", {Record(3, "#C86432", "#c86432")}, Png(1024, 1024), ""},
        {"no records", {}, Png(1024, 1024), "no regions"},
        {"only unnumbered records", {Record(0, "#C86432", "#C86432")}, Png(1024, 1024), "no regions"},
        {"an unnumbered record with a bad colour", {Record(0, "red", "red"), Record(3, "#C86432", "#C86432")},
         Png(1024, 1024), ""},
        {"a colour without #", {Record(3, "C86432", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a colour of another sign", {Record(3, "*C86432", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a short colour", {Record(3, "#C8643", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a long colour", {Record(3, "#C864320", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a colour with alpha", {Record(3, "#C86432FF", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a non-hex colour", {Record(3, "#C8643G", "#C86432")}, Png(1024, 1024), "not #RRGGBB"},
        {"a bad family", {Record(3, "#C86432", "")}, Png(1024, 1024), "not #RRGGBB"},
        {"a box past the right", {Record(3, "#C86432", "#C86432", 1000, 1025)}, Png(1024, 1024), "outside"},
        {"a box to the edge", {Record(3, "#C86432", "#C86432", 1000, 1024, 1000, 1024)}, Png(1024, 1024), ""},
        {"a box past the bottom", {Record(3, "#C86432", "#C86432", 0, 10, 0, 1025)}, Png(1024, 1024), "outside"},
        {"a negative box", {Record(3, "#C86432", "#C86432", -1, 10)}, Png(1024, 1024), "outside"},
        {"an empty box", {Record(3, "#C86432", "#C86432", 5, 5)}, Png(1024, 1024), "outside"},
        {"an upside-down box", {Record(3, "#C86432", "#C86432", 0, 10, 10, 0)}, Png(1024, 1024), "outside"},
        {"a recolour image of 512", {Record(3, "#C86432", "#C86432")}, Png(512, 512), "1024 x 1024 PNG"},
        {"a recolour image of 1024 x 1023", {Record(3, "#C86432", "#C86432")}, Png(1024, 1023), "1024 x 1024 PNG"},
        {"no recolour image", {Record(3, "#C86432", "#C86432")}, Bytes(), "1024 x 1024 PNG"},
        {"a JPEG recolour image", {Record(3, "#C86432", "#C86432")},
         engine::codec::EncodeJpeg(1024, 1024, std::vector<Color32>(1024 * 1024, {1, 2, 3, 255}), 50), "1024 x 1024 PNG"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log(engine::LogType::Error);
        std::string error;
        // The image is copied for each call, because PureVector takes it by value and moves it on.
        auto info = PureVector(c.records, c.png, &error);
        const bool accepted = std::string(c.reason).empty();
        EXPECT_EQ(info.has_value(), accepted) << c.what << ": " << error;
        if (!accepted) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        }
    }
    testsupport::LogCapture log(engine::LogType::Error);
    // The image is valid in both calls, so the refusal comes from the JSON: an object where the
    // list belongs, then a text where a number belongs.
    EXPECT_FALSE(TextureInfo::FromPureVector("pv", "{}", "", Png(1024, 1024)));
    EXPECT_FALSE(TextureInfo::FromPureVector("pv", "[{\"numberSize\":\"x\"}]", "", Png(1024, 1024)));
}

}  // namespace
