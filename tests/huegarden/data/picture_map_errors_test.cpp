// A description that does not map names the value that broke it, by its
// path in the document, for the picture JSON and the region list alike.

#include <gtest/gtest.h>

#include <string>

#include "src/huegarden/data/TextureInfo.h"
#include "tests/support/TestRuntime.h"

namespace {

using huegarden::TextureInfo;

TEST(PictureMapErrors, TheReasonNamesThePathOfTheBrokenValue) {
    // A region that maps without trouble. Placed before the broken one, it moves the index in the
    // expected path to 1 or 2, so a path that always said 0 would fail.
    const std::string part = R"({"PartId":1,"PartWidth":2,"PartHeight":2,"Base64Str":"Dw=="})";
    const struct {
        std::string json;
        // Chooses the reader: true for the region list, whose paths start at an array index, false
        // for the picture JSON.
        bool regionList;
        std::string reason;
    } cases[] = {
        {R"({"TexWidth":"1024"})", false, "TexWidth: expected an integer, found string"},
        {R"({"PartsList":[)" + part + R"(,{"PartColor":{"r":256}}]})", false,
         "PartsList[1].PartColor.r: expected an integer in range, found number"},
        {R"({"PartsList":[)" + part + "," + part + R"(,{"CenterPoint":{"x":1.5}}]})", false,
         "PartsList[2].CenterPoint.x: expected an integer, found number"},
        {R"({"PartsList":{}})", false, "PartsList: expected an array, found object"},
        {R"([1])", false, "the document: expected an object, found array"},
        {R"([{"X":1},{"X":2},{"numberSize":"big"}])", true, "[2].numberSize: expected an integer, found string"},
        {R"([{"X":1},7])", true, "[1]: expected an object, found number"},
        {R"({"X":1})", true, "the document: expected an array, found object"},
    };
    testsupport::LogCapture quiet(engine::LogType::Error);
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // search.
        std::string error;
        // The region list comes with an empty SVG text and no image, yet the reason is still the
        // mapping error: the JSON is judged before the image is.
        const bool mapped = c.regionList ? TextureInfo::FromPureVector("pv", c.json, "", {}, &error).has_value()
                                         : TextureInfo::FromDescription(c.json, &error).has_value();
        EXPECT_FALSE(mapped) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
