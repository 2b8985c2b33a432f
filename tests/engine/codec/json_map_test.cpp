/*
 * Maps JSON text to plain structs and back through member lists. Each JsonMembers specialisation
 * pairs keys with pointers to fields; FromJsonText fills a Shape by those pairs and ToJsonText
 * writes one out. The tests go from input that is accepted, through input refused with the path of
 * the bad value, to the written text and its way back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/codec/JsonMap.h"

namespace {

struct Point {
    std::int32_t x = 0, y = 0;
};
// Name, Alpha and Scale default to something other than empty or zero, so a key that was missing
// can be told from one that was read as nothing.
struct Shape {
    std::string Name = "unnamed";
    std::optional<std::string> Note;
    bool Closed = false;
    std::uint8_t Alpha = 255;
    float Scale = 1;
    Point Origin;
    std::vector<Point> Points;
    std::vector<std::int32_t> Ids;
};

}  // namespace

template <>
struct engine::codec::JsonMembers<Point> {
    static auto List() { return std::make_tuple(JsonMember("x", &Point::x), JsonMember("y", &Point::y)); }
};
template <>
struct engine::codec::JsonMembers<Shape> {
    // The order of this tuple is the order of the members in the text the last test expects, so a
    // field added or moved here changes that text too.
    static auto List() {
        return std::make_tuple(JsonMember("Name", &Shape::Name), JsonMember("Note", &Shape::Note),
                               JsonMember("Closed", &Shape::Closed), JsonMember("Alpha", &Shape::Alpha),
                               JsonMember("Scale", &Shape::Scale), JsonMember("Origin", &Shape::Origin),
                               JsonMember("Points", &Shape::Points), JsonMember("Ids", &Shape::Ids));
    }
};

namespace {

using engine::codec::FromJsonText;
using engine::codec::ToJsonText;

TEST(JsonMap, MapsByNameSkipsUnknownKeysAndKeepsDefaults) {
    std::string error;
    auto shape = FromJsonText<Shape>(
        R"({"closed":true,"Extra":{"deep":[1,2]},"Origin":{"x":3,"y":-4,"z":9},"Points":[{"x":1},{"y":2}],"Alpha":7})",
        &error);
    ASSERT_TRUE(shape) << error;
    EXPECT_EQ(shape->Name, "unnamed");
    EXPECT_FALSE(shape->Closed);  // "closed" is another key: names are case-sensitive
    EXPECT_EQ(shape->Alpha, 7);
    EXPECT_EQ(shape->Origin.x, 3);
    EXPECT_EQ(shape->Origin.y, -4);
    ASSERT_EQ(shape->Points.size(), 2u);
    EXPECT_EQ(shape->Points[0].x, 1);
    EXPECT_EQ(shape->Points[1].y, 2);
    EXPECT_FALSE(shape->Note);
}

// 256 and -1 lie just outside the range of Alpha, and 2147483648 is one past the largest
// std::int32_t: such numbers are refused, not wrapped. Null fails for Name because that field is
// not optional.
TEST(JsonMap, AWrongKindFailsWithThePath) {
    const struct {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"Name":5})", "Name"},
        {R"({"Name":null})", "Name"},
        {R"({"Closed":1})", "Closed"},
        {R"({"Alpha":256})", "Alpha"},
        {R"({"Alpha":-1})", "Alpha"},
        {R"({"Origin":{"x":1.5}})", "Origin.x"},
        {R"({"Origin":{"x":2147483648}})", "Origin.x"},
        {R"({"Origin":[1,2]})", "Origin"},
        {R"({"Points":[{"x":1},{"x":"2"}]})", "Points[1].x"},
        {R"({"Ids":{"0":1}})", "Ids"},
        {R"([1,2])", "the document"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(FromJsonText<Shape>(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // The first text ends before its value; the second holds the byte 0xff, which cannot occur in
    // UTF-8.
    EXPECT_FALSE(FromJsonText<Shape>("{\"Name\":", &error));
    EXPECT_FALSE(FromJsonText<Shape>("{\"Name\":\"\xff\"}", &error));
}

TEST(JsonMap, WritesMembersInDeclarationOrderCompactly) {
    Shape shape;
    shape.Name = "a\"b";
    shape.Points = {{1, 2}};
    shape.Ids = {3, 4};
    EXPECT_EQ(ToJsonText(shape),
              R"({"Name":"a\"b","Note":null,"Closed":false,"Alpha":255,"Scale":1.0,"Origin":{"x":0,"y":0},)"
              R"("Points":[{"x":1,"y":2}],"Ids":[3,4]})");
    auto back = FromJsonText<Shape>(ToJsonText(shape));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, "a\"b");
    EXPECT_EQ(back->Ids, shape.Ids);
}

}  // namespace
