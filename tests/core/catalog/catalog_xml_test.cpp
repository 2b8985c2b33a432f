// Catalog records and the catalog XML.

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/storage/Files.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;

// Views the text's bytes in place, with no copy, so the span is good just while xml lives, which
// covers the call. The error goes to a local first because Read needs a string even when the
// caller passes none; errorOut is then overwritten on success too, so text from an earlier parse
// does not linger.
std::shared_ptr<ImagesInfo> Parse(const std::string& xml, std::string* errorOut = nullptr) {
    std::string error;
    auto catalog = XmlRecord<ImagesInfo>::Read(std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()), error);
    if (errorOut) *errorOut = error;
    return catalog;
}

// Puts image elements into a full document without escaping them, so callers pass ready XML. The
// default Count of 12 is independent of how many images are passed, which the test with 40 entries
// relies on.
std::string Doc(const std::string& images, const std::string& head = "<Version>3</Version><Count>12</Count>") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><ImagesInfo>" + head + "<Images>" + images + "</Images></ImagesInfo>";
}

// Used by the tests that touch files, because DownloadsPath() is read after AppPathsConfig::Init()
// here. The base class is constructed first, so the runtime stands before Init runs. Tests that
// parse from memory use plain TEST.
class CatalogXmlTest : public testsupport::RuntimeTest {
protected:
    CatalogXmlTest() { AppPathsConfig::Init(); }
};

TEST_F(CatalogXmlTest, SaveToTextFileWritesTheExactDocument) {
    ImagesInfo catalog;
    catalog.Version = 2;
    catalog.Count = 40;  // carried, never corrected
    ImageInfo a("a1");
    a.Name = "Fish & <chips>";
    a.Url = "";
    a.Is3D = true;
    a.Source = "gallery_3D";
    a.Type = ImageTheme::Food;
    ImageInfo b("b2");
    b.AccessStatus = AccessStatus::Paid;
    catalog.Images = {a, b};  // b has no Type: its element is left out
    const std::string path = AppPathsConfig::DownloadsPath() + "images3D.xml";
    ASSERT_TRUE(Serializer::SaveToTextFile(path, catalog, true));
    auto text = engine::storage::ReadTextFile(path);
    ASSERT_TRUE(text);
    // The whole file is compared, so element order, the two-space indent and the final line break
    // are part of the format. The set but empty Url of a gives an empty element, while b has no
    // Url value and gets no line. AccessStatus and Is3D are written even at their defaults, as
    // Free and false show.
    EXPECT_EQ(*text,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ImagesInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <Version>2</Version>\n"
              "  <Count>40</Count>\n"
              "  <Images>\n"
              "    <ImageInfo>\n"
              "      <Name>Fish &amp; &lt;chips&gt;</Name>\n"
              "      <Id>a1</Id>\n"
              "      <AccessStatus>Free</AccessStatus>\n"
              "      <Url />\n"
              "      <Is3D>true</Is3D>\n"
              "      <Source>gallery_3D</Source>\n"
              "      <Type>Food</Type>\n"
              "    </ImageInfo>\n"
              "    <ImageInfo>\n"
              "      <Id>b2</Id>\n"
              "      <AccessStatus>Paid</AccessStatus>\n"
              "      <Is3D>false</Is3D>\n"
              "    </ImageInfo>\n"
              "  </Images>\n"
              "</ImagesInfo>\n");

    // Reads the same file back to prove the round trip: the escaped Name returns as plain text,
    // and Count is still 40 beside two images.
    auto back = Serializer::LoadFromTextFile<ImagesInfo>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Count, 40);
    ASSERT_EQ(back->Images.size(), 2u);
    EXPECT_EQ(back->Images[0].Name, "Fish & <chips>");
    EXPECT_EQ(back->Images[0].Url, "");  // the empty text, not no value
    EXPECT_FALSE(back->Images[1].Url);
    // A missing Type reads back as 0. The cast compares the raw number, since this value stands
    // for no theme name.
    EXPECT_EQ(static_cast<int>(back->Images[1].Type), 0);
    EXPECT_EQ(back->Images[1].AccessStatus, AccessStatus::Paid);

    ImagesInfo empty;
    // Saves over the longer document at the same path, so a leftover tail of the old text would
    // show in the comparison. A fresh catalog has Version -1 and Count 0, and its empty list still
    // gets an Images element.
    ASSERT_TRUE(Serializer::SaveToTextFile(path, empty));
    EXPECT_EQ(*engine::storage::ReadTextFile(path),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ImagesInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <Version>-1</Version>\n"
              "  <Count>0</Count>\n"
              "  <Images />\n"
              "</ImagesInfo>\n");
}

TEST_F(CatalogXmlTest, TextsXmlCannotCarryFailTheSaveAndKeepTheOldFile) {
    const std::string path = AppPathsConfig::DownloadsPath() + "images3D.xml";
    ImagesInfo good;
    // A good save first gives the path known contents. A save that emptied or cut the file before
    // finding the bad text would then differ from this at the end.
    ASSERT_TRUE(Serializer::SaveToTextFile(path, good));
    auto before = engine::storage::ReadTextFile(path);
    // XML 1.0 has no place for the control character 0x01, even escaped. The byte C3 opens a
    // two-byte UTF-8 sequence that has no second byte, and ED A0 80 would encode the surrogate
    // U+D800, which UTF-8 forbids.
    for (std::string bad : {std::string("a\x01z"), std::string("\xC3"), std::string("\xED\xA0\x80")}) {
        ImagesInfo catalog;
        ImageInfo info("x");
        info.Name = bad;
        catalog.Images = {info};
        // The capture lives for one round, so a message from an earlier text cannot satisfy the
        // check for this one.
        testsupport::LogCapture log;
        EXPECT_FALSE(Serializer::SaveToTextFile(path, catalog));
        EXPECT_FALSE(log.Messages().empty());
    }
    EXPECT_EQ(engine::storage::ReadTextFile(path), before);
}

TEST(CatalogXml, ReaderFollowsTheElementRules) {
    std::string error;
    // Any order, unknown elements skipped, Count carried as given, Booleans in
    // their four spellings with blanks, the namespace declarations ignored.
    auto catalog = Parse(
        "<?xml version=\"1.0\"?>"
        "<ImagesInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" unknown=\"1\">"
        "<Images>"
        "<ImageInfo><Type>Cute</Type><Id>p1</Id><Later>new field</Later><Is3D> 1 </Is3D></ImageInfo>"
        "<ImageInfo><Id>p2</Id><Is3D>false</Is3D><Url></Url><Name>  spaced  </Name></ImageInfo>"
        "<ImageInfo><Id>p3</Id><Is3D>0</Is3D></ImageInfo>"
        "<Other />"
        "</Images>"
        "<Count> 12 </Count><Version>-5</Version>"
        "</ImagesInfo>",
        &error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->Version, -5);
    // Blanks around a number are dropped, whereas the blanks in Name below are content and stay.
    EXPECT_EQ(catalog->Count, 12);
    // Three, not four: the Other element inside Images is skipped and makes no entry.
    ASSERT_EQ(catalog->Images.size(), 3u);
    EXPECT_EQ(catalog->Images[0].Id, "p1");
    EXPECT_TRUE(catalog->Images[0].Is3D);
    EXPECT_EQ(catalog->Images[0].Type, ImageTheme::Cute);
    // The first image has no Url element and so no value, while the second has an element with
    // nothing in it and so holds the empty text. Code that reads Url must keep the two apart.
    EXPECT_FALSE(catalog->Images[0].Url);
    EXPECT_FALSE(catalog->Images[0].Source);
    EXPECT_EQ(catalog->Images[1].Url, "");
    EXPECT_EQ(catalog->Images[1].Name, "  spaced  ");
    EXPECT_EQ(static_cast<int>(catalog->Images[1].Type), 0);
    EXPECT_FALSE(catalog->Images[2].Is3D);

    // Missing elements leave the constructor's values.
    auto bare = Parse("<ImagesInfo/>", &error);
    ASSERT_TRUE(bare) << error;
    EXPECT_EQ(bare->Version, -1);
    EXPECT_EQ(bare->Count, 0);
    EXPECT_TRUE(bare->Images.empty());
    // An Images element with nothing in it is valid too. The result is asserted first because the
    // next line dereferences what Parse returns.
    ASSERT_TRUE(Parse(Doc("")));
    EXPECT_TRUE(Parse(Doc(""))->Images.empty());

    // A Count of 12 over 40 entries stays 12.
    std::string forty;
    // Builds entries i0 to i39. The size of the list comes from the elements found, not from
    // Count.
    for (int i = 0; i < 40; ++i) forty += "<ImageInfo><Id>i" + std::to_string(i) + "</Id></ImageInfo>";
    auto many = Parse(Doc(forty));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->Count, 12);
    EXPECT_EQ(many->Images.size(), 40u);
}

TEST(CatalogXml, UnreadableDocumentsGiveNoPartialCatalog) {
    // Unknown elements are skipped, but a known element with a bad value fails the whole document.
    // 1.5 is no integer and 99999999999 is beyond 2147483647. Enum elements take names, so a Type
    // of 0 is refused even though 0 is what a missing Type leaves. Name holds text and may not
    // contain a child element.
    const char* cases[] = {
        "",
        "not xml",
        "<ImagesInfo><Version>1</Version>",                         // not closed
        "<Images><ImageInfo /></Images>",                           // wrong root
        "<imagesinfo />",                                           // case matters
        "<ImagesInfo xmlns=\"urn:other\"><Version>1</Version></ImagesInfo>",  // in a namespace
        "<ImagesInfo><Version>1.5</Version></ImagesInfo>",
        "<ImagesInfo><Version>99999999999</Version></ImagesInfo>",
        "<ImagesInfo><Count>x</Count></ImagesInfo>",
        "<ImagesInfo><Images><ImageInfo><Is3D>yes</Is3D></ImageInfo></Images></ImagesInfo>",
        "<ImagesInfo><Images><ImageInfo><Type>animal</Type></ImageInfo></Images></ImagesInfo>",
        "<ImagesInfo><Images><ImageInfo><Type>0</Type></ImageInfo></Images></ImagesInfo>",
        "<ImagesInfo><Images><ImageInfo><AccessStatus>Locked</AccessStatus></ImageInfo></Images></ImagesInfo>",
        "<ImagesInfo><Images><ImageInfo><Name><b>x</b></Name></ImageInfo></Images></ImagesInfo>",
    };
    for (const char* xml : cases) {
        std::string error;
        EXPECT_FALSE(Parse(xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
    // Entities of a document type are never expanded.
    auto laughs = Parse("<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                        "<ImagesInfo><Images><ImageInfo><Name>&b;</Name></ImageInfo></Images></ImagesInfo>");
    // The reader may refuse the document or leave the entity unexpanded; both pass. Expanded, b
    // would be five times the ten letters of a, 50 characters, well over the limit of 8, while the
    // bare reference is 3 characters long.
    if (laughs && !laughs->Images.empty()) {
        EXPECT_LE(laughs->Images[0].Name.value_or("").size(), 8u);
    }
}

TEST_F(CatalogXmlTest, LoadFromTextFileOfAMissingFileLogsAnError) {
    testsupport::LogCapture log(engine::LogType::Log);
    EXPECT_FALSE(Serializer::LoadFromTextFile<ImagesInfo>(AppPathsConfig::DownloadsPath() + "none.xml"));
    // The path is in the message, so the log tells which file was asked for.
    ASSERT_EQ(log.Messages().size(), 1u);  // the error, and no debug line
    EXPECT_TRUE(log.Contains("none.xml"));
}

TEST(ImageInfo, EqualityTextFormAndSource) {
    ImageInfo a("abc"), b("abc"), c("ABC");
    b.Name = "other";
    b.Is3D = true;
    // Equality goes by Id alone: a and b differ in Name and Is3D. The Id is compared with its
    // case, so c is another image.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<ImageInfo>()(a), std::hash<ImageInfo>()(b));
    EXPECT_FALSE(a == c);
    // The hash has to agree with equality or the set would keep both a and b. Here b is dropped as
    // a duplicate, leaving abc and ABC.
    std::unordered_set<ImageInfo> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);

    ImageInfo shown("p");
    shown.Url = "2d/p.png";
    shown.Is3D = true;
    // This form writes the flag as True, unlike the lower-case true in the XML. An image without a
    // Url value prints it as empty text, as the next line shows.
    EXPECT_EQ(shown.ToString(), "[ImageInfo: Id=p, AccessStatus=Free, Url=2d/p.png, Is3D=True]");
    EXPECT_EQ(ImageInfo().ToString(), "[ImageInfo: Id=, AccessStatus=Free, Url=, Is3D=False]");

    // With no Source yet, the call derives one from Is3D and stores it in the field. The order
    // matters: once stored, the later change of Is3D has no effect. A source given to the
    // constructor, as for photo below, is returned as it is.
    EXPECT_EQ(shown.GetRightSource(), "gallery_3D");
    EXPECT_EQ(shown.Source, "gallery_3D");
    shown.Is3D = false;
    EXPECT_EQ(shown.GetRightSource(), "gallery_3D");  // kept once set
    ImageInfo photo("ph", "camera");
    EXPECT_EQ(photo.GetRightSource(), "camera");
    EXPECT_FALSE(photo.Url);
}

TEST(ImageInfo, DictionaryForm) {
    // The keys differ from the XML element names: ID, ImageUrl and 3d. A number is accepted for
    // Name and becomes the text 42, and Source is filled in from the 3d flag.
    auto info = ImageInfo::FromDictionary({{"Name", std::int64_t{42}}, {"ID", std::string("d1")}, {"ImageUrl", std::string("u.png")},
                                           {"3d", std::string("true")}, {"AccessStatus", std::string("Paid")}});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, "42");
    EXPECT_EQ(info->Id, "d1");
    EXPECT_TRUE(info->Is3D);
    EXPECT_EQ(info->Source, "gallery_3D");
    EXPECT_EQ(info->AccessStatus, AccessStatus::Paid);
    EXPECT_EQ(static_cast<int>(info->Type), 0);
    auto flat = ImageInfo::FromDictionary({{"Name", std::int64_t{1}}, {"ID", std::string("d")}, {"ImageUrl", std::string("u")}, {"3d", std::string("True")}});
    ASSERT_TRUE(flat);
    // The flag's text is matched with its case, so True counts as false, yet the record is still
    // accepted.
    EXPECT_FALSE(flat->Is3D);
    // Neither dictionary here has a 3d entry, and both give no record. The accepted one above has
    // 3d but no AccessStatus, so a missing status does not stop a record.
    EXPECT_FALSE(ImageInfo::FromDictionary({{"ID", std::string("d")}, {"ImageUrl", std::string("u")}}));
    EXPECT_FALSE(ImageInfo::FromDictionary({{"Name", std::string("x")}, {"ID", std::string("d")}, {"ImageUrl", std::string("u")}}));
}

}  // namespace
