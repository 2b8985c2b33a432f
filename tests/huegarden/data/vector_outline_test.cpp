// A pure-vector picture read by the SVG tessellator and bound by the model:
// an element's outline comes out as a shape without fill in the stroke's
// colour, so binding never recolours it or takes it for a region.

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/codec/Svg.h"
#include "src/huegarden/data/TextureInfo.h"

namespace {

TEST(VectorOutlines, AColouredOutlineKeepsItsColourAndTheRegionBindsToTheFill) {
    const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">)~"
                            R"~(<rect x="100" y="100" width="200" height="200" fill="#C86432" stroke="#FF0000" stroke-width="6"/>)~"
                            R"~(<circle cx="600" cy="600" r="80" fill="#C86432" stroke="#000000" stroke-width="4"/></svg>)~";
    const std::string regions = R"~([{"X":200,"Y":200,"color":"#C86432","colorFamily":"#4080C0","numberSize":5,"XMin":100,"XMax":300,"YMin":100,"YMax":300},)~"
                                R"~({"X":600,"Y":600,"color":"#C76432","colorFamily":"#4080C0","numberSize":5,"XMin":520,"XMax":680,"YMin":520,"YMax":680}])~";
    const std::vector<engine::Color32> white(1024 * 1024, engine::Color32{255, 255, 255, 255});
    auto info = huegarden::TextureInfo::FromPureVector("outlined", regions, svg, engine::codec::EncodePng(1024, 1024, white));
    ASSERT_TRUE(info.has_value());

    engine::codec::SvgTessellationOptions options;
    options.stepDistance = 1.0f;
    options.samplingStepSize = 0.1f;
    auto shapes = engine::codec::ImportSvg(svg, {}, options);
    ASSERT_TRUE(shapes.has_value());
    ASSERT_EQ(shapes->size(), 4u);  // rect fill, its red outline, circle fill, its black outline
    ASSERT_TRUE(info->SetSVGGeometry(*shapes));

    // The second fill of the same colour was shifted, and both regions found
    // their fills; the fills turned white, the outlines kept their colours.
    EXPECT_EQ(info->PartsList[0].GeomIndex, 0);
    EXPECT_EQ(info->PartsList[1].GeomIndex, 2);
    EXPECT_EQ((*shapes)[0]->FillColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ((*shapes)[1]->FillColor().ToBytes(), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ((*shapes)[3]->FillColor().ToBytes(), (engine::Color32{0, 0, 0, 255}));
}

}  // namespace
