// HueGarden's sample content: the catalog files of both servers (at the
// paths the game's loaders ask for), every picture's files in every folder
// that lists it, the banners, theme pictures and puzzle diagrams, the
// cache-clearing date and the two string tables.

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/content/Canvas.h"
#include "tools/content/HueGarden.h"
#include "tools/content/HueGardenPicture.h"

namespace tesselka::content {

namespace {

using namespace huegarden;

// Ends in "/", so a folder name is appended directly. Being a std::string, it can start a chain of
// + with literals.
const std::string kPictures = kHueGardenPictureRoot;

// ------------------------------------------------------------ catalog data

struct Album {
    // The name is also the key of a row in Texts(), and the folder is where the album's list is
    // written below kPictures. For the Hot and Activity albums only this entry is written; hot
    // marks and activity days travel with the items of the Normal lists.
    std::string name, type, folder;
    bool isNew = false;
    // Empty means the field is left out of the configuration.
    std::string newestDate;
};

const std::vector<Album>& Albums() {
    static const std::vector<Album> albums = {
        {"花园", "Normal", "Garden", true, ""},
        {"动物", "Normal", "Animals", false, ""},
        {"图案", "Normal", "Patterns", false, ""},
        {"最新", "Newest", "Newest", false, "2020/6/1"},
        {"热门", "Hot", "Hot", false, ""},
        {"主题", "Themes", "Themes", false, ""},
        {"拼图", "Puzzles", "Puzzles", false, ""},
        {"每日活动", "ActivityAlbum", "Activity", false, ""},
        {"精选花朵", "Featured", "FeaturedFlowers", false, ""},
        {"精选海洋", "Featured", "FeaturedSea", false, ""},
    };
    return albums;
}

// One entry of a picture list.
struct Item {
    // Must be the name of a sample picture, as the list writer looks it up and throws when there
    // is none.
    std::string name;
    bool isLock = false;
    bool isNew = false;
    // Zero means no price, and ItemJson then leaves the field out.
    int price = 0;
    bool isHot = false;
    std::string newestDate;
    std::string currentDate;  // an activity day (with kEventRange)
};

// Shared by the activity days and the activity puzzle. It is wide enough to contain each date
// given to Day() below, from 2020/1/1 to 2098/12/31.
constexpr const char* kEventRange = "2020/1/1,2099/1/1";

// The helpers below start from this one and then set their own mark, so whatever they do not
// mention keeps its default.
Item Plain(std::string name) {
    Item i;
    i.name = std::move(name);
    return i;
}
Item New(std::string name) { Item i = Plain(std::move(name)); i.isNew = true; return i; }
Item Hot(std::string name) { Item i = Plain(std::move(name)); i.isHot = true; return i; }
// Sets the lock and the price together, so a priced picture is also marked as locked.
Item Priced(std::string name, int price) { Item i = Plain(std::move(name)); i.isLock = true; i.price = price; return i; }
Item Dated(std::string name, std::string date) { Item i = Plain(std::move(name)); i.newestDate = std::move(date); return i; }
Item Day(std::string name, std::string date) { Item i = Plain(std::move(name)); i.currentDate = std::move(date); return i; }

// The picture lists of the three Normal albums: new, hot, priced and
// newest-dated pictures, and the five days of the activity calendar
// (four past, one far ahead).
const std::map<std::string, std::vector<Item>>& NormalLists() {
    // The key is the album's folder, and the order of the items is their order in images.json. A
    // picture may stand in several albums: "butterfly" is in Garden and Animals, and its files are
    // written to both folders.
    static const std::map<std::string, std::vector<Item>> lists = {
        {"Garden",
         {New("daisy_meadow"), Hot("cottage"), Dated("tulip_bouquet", "2020/6/1"), Priced("ladybug_leaf", 20),
          Plain("balloons"), Hot("sunset_lake"), Dated("little_heart", "2020/5/31"), Plain("butterfly"),
          Dated("city_houses", "2020/7/15"), Priced("owl", 30), Plain("compass_star"), New("goldfish_bowl"),
          Day("sailboat", "2020/1/1"), Day("mandala_rose", "2020/1/2")}},
        {"Animals",
         {New("reef_fish"), Hot("butterfly"), Plain("owl"), Dated("goldfish_bowl", "2020/6/20"), Plain("ladybug_leaf"),
          Plain("daisy_meadow"), Priced("sailboat", 20), Plain("balloons"), Hot("little_heart"), Plain("tulip_bouquet"),
          Plain("cottage"), Day("compass_star", "2020/1/3"), Day("city_houses", "2020/1/4")}},
        {"Patterns",
         {New("mandala_rose"), Dated("pinwheel_quilt", "2020/8/8"), Hot("compass_star"), Plain("city_houses"),
          Priced("little_heart", 30), Plain("sunset_lake"), Plain("reef_fish"), Plain("tulip_bouquet"), New("balloons"),
          Plain("owl"), Day("goldfish_bowl", "2098/12/31")}},
    };
    return lists;
}

// Needs at least three items, because the banner card takes items 0, 1 and 2 without checking the
// size.
struct Theme {
    std::string name, folder, banner;
    int price;
    // Kept as text because they go into the JSON as quoted strings, so "430.5" is written exactly
    // as it stands here.
    std::string cardinality, increments[3];
    std::vector<Item> items;
};

const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = {
        {"春日花园", "Spring", "theme_spring", 0, "1200", {"3.5", "1.25", "0.5"},
         {New("daisy_meadow"), Plain("tulip_bouquet"), Plain("ladybug_leaf"), Plain("butterfly"), Plain("cottage"),
          Plain("little_heart")}},
        {"海洋世界", "Ocean", "theme_ocean", 30, "860", {"2", "0.75", "0.25"},
         {Plain("reef_fish"), New("goldfish_bowl"), Plain("sailboat"), Plain("sunset_lake"), Plain("balloons"),
          Plain("compass_star")}},
        {"几何之美", "Geometry", "theme_geometry", 60, "430.5", {"1.5", "0.5", "0.1"},
         {Plain("mandala_rose"), Plain("pinwheel_quilt"), Plain("compass_star"), Plain("city_houses"), Plain("owl"),
          Plain("little_heart")}},
    };
    return themes;
}

// The order of the items decides their place in the completion diagram: the first two form the top
// row, the next two the bottom row.
struct Puzzle {
    std::string name, folder, diagram;
    // Adds the event date range to the puzzle's entry in the configuration.
    bool activity;
    std::vector<Item> items;
};

// Three puzzles and an activity puzzle of four pictures, one of them
// locked behind a price.
const std::vector<Puzzle>& Puzzles() {
    static const std::vector<Puzzle> puzzles = {
        {"每日拼图", "Daily", "diagram_daily", true,
         {Plain("owl"), Plain("butterfly"), Priced("reef_fish", 20), Plain("ladybug_leaf")}},
        {"花之拼图", "Flowers", "diagram_flowers", false,
         {Plain("daisy_meadow"), Plain("tulip_bouquet"), Plain("little_heart"), Priced("sunset_lake", 30)}},
        {"海之拼图", "Sea", "diagram_sea", false,
         {Plain("sailboat"), Priced("goldfish_bowl", 20), Plain("reef_fish"), Plain("balloons")}},
        {"图案拼图", "Shapes", "diagram_shapes", false,
         {Plain("mandala_rose"), Plain("compass_star"), Priced("pinwheel_quilt", 30), Plain("city_houses")}},
    };
    return puzzles;
}

const std::map<std::string, std::vector<Item>>& FeaturedLists() {
    // These lists are written without the album form, so a hot mark or a date set here would not
    // reach the JSON; New, Priced and Plain do.
    static const std::map<std::string, std::vector<Item>> lists = {
        {"FeaturedFlowers",
         {New("daisy_meadow"), Plain("tulip_bouquet"), Plain("ladybug_leaf"), Plain("butterfly"), Priced("little_heart", 20),
          Plain("balloons")}},
        {"FeaturedSea",
         {Plain("reef_fish"), Plain("goldfish_bowl"), New("sailboat"), Plain("sunset_lake"), Plain("compass_star"),
          Plain("owl")}},
    };
    return lists;
}

struct Banner {
    // The last three are optional: an empty one is left out of the banner's JSON. Where given, the
    // album and theme names are the Chinese names used in Albums() and Themes().
    std::string name, jumpType, albumName, textureInfoName, themeName;
    // Card draws the first three and ignores further ones.
    std::vector<std::string> pictures;  // drawn on it
    Rgb8 from, to;
};

const std::vector<Banner>& Banners() {
    // Static, so the banners outlive the card jobs, which hold references to them while running on
    // other threads.
    static const std::vector<Banner> banners = {
        {"banner_welcome", "Normal", "", "", "", {"daisy_meadow", "mandala_rose", "owl"}, C(0xF8BBD0), C(0xB39DDB)},
        {"banner_signin", "SignIn", "", "", "", {"little_heart", "balloons", "little_heart"}, C(0xFFE082), C(0xFFAB91)},
        {"banner_play", "PlayGame", "花园", "daisy_meadow", "", {"daisy_meadow", "tulip_bouquet", "cottage"}, C(0xC5E1A5), C(0x80CBC4)},
        {"banner_discover", "Discover", "", "", "", {"compass_star", "pinwheel_quilt", "reef_fish"}, C(0x81D4FA), C(0x9FA8DA)},
        {"banner_theme", "Themes", "主题", "", "春日花园", {"butterfly", "ladybug_leaf", "sunset_lake"}, C(0xFFF59D), C(0xA5D6A7)},
    };
    return banners;
}

// The newest order: two marked hot, one placed past the end of the list.
struct NewestEntry {
    std::string name;
    int insertIndex;
    bool isShowHot;
};
const std::vector<NewestEntry>& NewestOrder() {
    static const std::vector<NewestEntry> order = {
        {"pinwheel_quilt", 0, true}, {"owl", 1, false}, {"tulip_bouquet", 2, true}, {"reef_fish", 40, false}};
    return order;
}

// --------------------------------------------------------------- writers

std::string Bool(bool v) { return v ? "true" : "false"; }

// Combines what the list says about a picture with the kind found when it was processed. A raster
// picture gets false for both isPureVector and isColorful. Priced("owl", 30) yields "isLock":true,
// "isNew":false and "price":30, with no field for a hot mark or a date.
std::string ItemJson(const Item& item, const ProcessedPicture& picture, bool albumForm) {
    std::string json = "{\"name\":" + JsonString(item.name) + ",\"isLock\":" + Bool(item.isLock) + ",\"isNew\":" +
                       Bool(item.isNew) + ",\"isPureVector\":" + Bool(picture.kind == PictureKind::PureVector) +
                       ",\"isColorful\":" + Bool(picture.kind == PictureKind::Colorful);
    if (item.price > 0) json += ",\"price\":" + std::to_string(item.price);
    // Only the Normal albums ask for this form. Theme, puzzle and featured lists end after the
    // price, whatever else the item holds.
    if (albumForm) {
        if (item.isHot) json += ",\"isHot\":true";
        if (!item.newestDate.empty()) json += ",\"newestDate\":" + JsonString(item.newestDate);
        if (!item.currentDate.empty())
            json += ",\"eventDate\":" + JsonString(kEventRange) + ",\"currentDate\":" + JsonString(item.currentDate);
    }
    return json + "}";
}

// Writes albums and banners in table order. The separator goes in front of an entry when the text
// already holds one, so there is no trailing comma, which JSON forbids.
std::string AlbumConfig() {
    std::string albums, banners;
    for (const Album& a : Albums()) {
        if (!albums.empty()) albums += ",\n    ";
        albums += "{\"name\":" + JsonString(a.name) + ",\"albumType\":" + JsonString(a.type) +
                  (a.isNew ? ",\"isNew\":true" : "") +
                  (a.newestDate.empty() ? "" : ",\"newestDate\":" + JsonString(a.newestDate)) + ",\"folder\":" +
                  JsonString(a.folder) + "}";
    }
    for (const Banner& b : Banners()) {
        if (!banners.empty()) banners += ",\n    ";
        // The banner's name doubles as its picture name, and "Banners" is the folder where its
        // card is written, so the three have to change together.
        banners += "{\"name\":" + JsonString(b.name) + ",\"folder\":\"Banners\",\"picture\":" + JsonString(b.name) +
                   ",\"jumpType\":" + JsonString(b.jumpType);
        if (!b.albumName.empty()) banners += ",\"albumName\":" + JsonString(b.albumName);
        if (!b.textureInfoName.empty()) banners += ",\"textureInfoName\":" + JsonString(b.textureInfoName);
        if (!b.themeName.empty()) banners += ",\"themeName\":" + JsonString(b.themeName);
        banners += "}";
    }
    return "{\n  \"AlbumCategory\": [\n    " + albums + "\n  ],\n  \"BannerCategory\": [\n    " + banners + "\n  ]\n}\n";
}

// Expects entries that are already complete JSON objects and only joins them. An empty list still
// gives valid JSON with an empty array.
std::string ListJson(const std::vector<std::string>& entries) {
    std::string json = "{\n  \"TextureItems\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) json += (i ? ",\n    " : "\n    ") + entries[i];
    return json + "\n  ]\n}\n";
}

// ------------------------------------------------------------- pictures

struct Image {
    int width, height;
    std::vector<std::uint8_t> rgba;
    // Starts as opaque white. The cast comes first so that the whole product is computed in size_t
    // rather than int.
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 255) {}
    void Set(int x, int y, Rgb8 c) {
        // Points outside the image are dropped, so discs and frames may hang over the edge without
        // their callers clipping them.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // Rows run from the top with four bytes a pixel: in an image 1080 wide, (2, 1) starts at
        // byte (1080 + 2) * 4 = 4328.
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    // Left-to-right gradient in eight bands.
    void Gradient(Rgb8 from, Rgb8 to) {
        for (int x = 0; x < width; ++x) {
            // The floor gives band 0 to 7, and dividing by 7 lets the last band reach `to`
            // exactly. At width 1080 a band is 135 pixels: x = 134 gives t = 0, x = 135 gives 1/7,
            // and x = 945 onwards gives 1.
            const double t = std::floor(8.0 * x / width) / 7.0;
            // The difference may be negative, so the sum is worked out in floating point and
            // narrowed only at the end.
            const Rgb8 c{static_cast<std::uint8_t>(from.r + (to.r - from.r) * t), static_cast<std::uint8_t>(from.g + (to.g - from.g) * t),
                         static_cast<std::uint8_t>(from.b + (to.b - from.b) * t)};
            for (int y = 0; y < height; ++y) Set(x, y, c);
        }
    }
    void Disc(double cx, double cy, double r, Rgb8 c) {
        // The test below measures from each pixel's centre, hence the added 0.5.
        for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
            for (int x = static_cast<int>(cx - r); x <= cx + r; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, c);
    }
    // A picture's preview with a white frame, its top-left corner at (x, y).
    void Paste(const std::vector<Rgb8>& preview, int x, int y, int border = 8) {
        // The frame lies outside the preview: (x, y) is the corner of the preview itself, and a
        // border of 8 starts at x - 8 and y - 8. With a border of 0 only the preview is drawn.
        for (int yy = -border; yy < kPreviewSide + border; ++yy)
            for (int xx = -border; xx < kPreviewSide + border; ++xx) {
                // Also guards the lookup below, since the preview has no pixels for the frame's
                // coordinates.
                const bool inside = xx >= 0 && yy >= 0 && xx < kPreviewSide && yy < kPreviewSide;
                Set(x + xx, y + yy, inside ? preview[static_cast<std::size_t>(yy) * kPreviewSide + xx] : Rgb8{255, 255, 255});
            }
    }
    Bytes Png() const { return EncodeRgbaPng(width, height, rgba); }
};

// A wide card: a banded gradient, a few soft discs and three pictures.
Bytes Card(int width, int height, Rgb8 from, Rgb8 to, const std::vector<const ProcessedPicture*>& pictures) {
    Image image(width, height);
    image.Gradient(from, to);
    // Seeded from the card's own width and colours, not from the time, so repeated runs draw the
    // same discs. The theme cards all use 1080 * 31 + 255 * 7 + 231 = 35496 and therefore share
    // one background.
    Scatter scatter(static_cast<std::uint32_t>(width * 31 + from.r * 7 + to.b));
    for (int i = 0; i < 12; ++i) {
        // Lightens the start colour. The cap at 255 comes before the narrowing, as 250 + 30 = 280
        // would otherwise wrap round to 24.
        const Rgb8 c{static_cast<std::uint8_t>(std::min(255, from.r + 30)), static_cast<std::uint8_t>(std::min(255, from.g + 30)),
                     static_cast<std::uint8_t>(std::min(255, from.b + 30))};
        image.Disc(scatter.Next() * width, scatter.Next() * height, 20 + scatter.Next() * 50, c);
    }
    // The width left over by three previews is split into four equal gaps. If the side were 300, a
    // 1080 card would leave 180, so the gap is 45 and the previews start at 45, 390 and 735.
    const int gap = (width - 3 * kPreviewSide) / 4;
    for (std::size_t i = 0; i < pictures.size() && i < 3; ++i)
        image.Paste(pictures[i]->preview, gap + static_cast<int>(i) * (kPreviewSide + gap), (height - kPreviewSide) / 2);
    return image.Png();
}

// The completed puzzle: its four pictures in a 2 x 2 square.
Bytes Diagram(const std::vector<const ProcessedPicture*>& pictures) {
    Image image(2 * kPreviewSide, 2 * kPreviewSide);
    // The remainder gives the column and the quotient the row, so picture 2 lands at the left of
    // the second row. No border is used, so the tiles touch.
    for (std::size_t i = 0; i < pictures.size() && i < 4; ++i)
        image.Paste(pictures[i]->preview, static_cast<int>(i % 2) * kPreviewSide, static_cast<int>(i / 2) * kPreviewSide, 0);
    return image.Png();
}

// ---------------------------------------------------------------- strings

struct Text {
    // The key is the Chinese text itself and fills the zh-CN column too. An empty `ja` keeps the
    // row out of the downloaded table.
    std::string key, en, ja;
};

// Every text the HueGarden screens look up (Parts 7.x, 8.x): album, theme
// and puzzle names, the keys the Parts name, and the labels of the panels.
const std::vector<Text>& Texts() {
    // The tables put one row on a line and separate columns with "|", so no text may contain
    // either. That is why a line break inside a text is written "\\n", which reaches the file as a
    // backslash and an n.
    static const std::vector<Text> texts = {
        {"花园", "Garden", "ガーデン"},
        {"动物", "Animals", "どうぶつ"},
        {"图案", "Patterns", "もよう"},
        {"最新", "Newest", "新着"},
        {"热门", "Popular", "人気"},
        {"主题", "Themes", "テーマ"},
        {"拼图", "Puzzles", "パズル"},
        {"每日活动", "Daily event", "毎日イベント"},
        {"精选花朵", "Featured flowers", "おすすめの花"},
        {"精选海洋", "Featured sea", "おすすめの海"},
        {"春日花园", "Spring garden", "春の庭"},
        {"海洋世界", "Ocean world", "海の世界"},
        {"几何之美", "Beauty of geometry", "幾何学の美"},
        {"每日拼图", "Daily puzzle", ""},
        {"花之拼图", "Flower puzzle", ""},
        {"海之拼图", "Sea puzzle", ""},
        {"图案拼图", "Pattern puzzle", ""},
        {"(已签到{0}/5天)", "(Signed in {0}/5 days)", ""},
        {"这幅拼图已完成{0}", "This puzzle is {0} complete", ""},
        {"是否观看广告获得钻石\\n额外获取<color=#64A8FA>20</color>钻石\\n(上限次数<color=red>{0}/5</color>)",
         "Watch a video for diamonds?\\nGet <color=#64A8FA>20</color> extra diamonds\\n(limit <color=red>{0}/5</color>)", ""},
        {"增加1次提示机会\\n(上限次数<color=red>{0}/10</color>)", "Get 1 more hint\\n(limit <color=red>{0}/10</color>)", ""},
        {"专辑", "Albums", ""},
        {"我的作品", "My works", ""},
        {"发现", "Discover", ""},
        {"签到", "Sign in", ""},
        {"每日签到", "Daily sign-in", ""},
        {"领取", "Claim", ""},
        {"双倍领取", "Claim double", ""},
        {"已完成", "Completed", ""},
        {"未完成", "In progress", ""},
        {"继续", "Continue", ""},
        {"删除", "Delete", ""},
        {"重玩", "Replay", ""},
        {"保存", "Save", ""},
        {"分享", "Share", ""},
        {"取消", "Cancel", ""},
        {"确定", "OK", ""},
        {"返回", "Back", ""},
        {"下一张", "Next", ""},
        {"今天", "Today", ""},
        {"新", "New", ""},
        {"购买", "Buy", ""},
        {"免费", "Free", ""},
        {"加载中...", "Loading...", ""},
        {"保存成功", "Saved to your gallery", ""},
        {"保存失败", "Could not save the picture", ""},
        {"钻石不足", "Not enough diamonds", ""},
        {"是否购买该主题？", "Buy this theme?", ""},
        {"是否购买这幅图？", "Buy this picture?", ""},
        {"是否删除这幅作品？", "Delete this work?", ""},
        {"是否重新开始这幅作品？", "Start this work again?", ""},
        {"恭喜完成！", "Well done!", ""},
        {"下一块拼图明天开放", "The next puzzle piece opens tomorrow", ""},
        {"视频暂时无法加载，请稍后再试", "The video cannot load right now. Please try again later.", ""},
        {"隐私政策", "Privacy policy", ""},
        {"同意", "Agree", ""},
        {"{0}人正在涂色", "{0} people are colouring", ""},
        {"活动时间：{0}", "Event: {0}", ""},
        {"限时免费", "Free for a limited time", ""},
    };
    return texts;
}

std::string BuiltinTable() {
    std::string table = "key|zh-CN|en-US\n";
    // The key is written twice, the second time as the Chinese text, as in "花园|花园|Garden".
    for (const Text& t : Texts()) table += t.key + "|" + t.key + "|" + t.en + "\n";
    return table;
}

// The downloaded table: English before Chinese, a Japanese column on some
// rows (empty on the others), two keys the built-in table lacks.
std::string ServerTable() {
    // Takes just the rows with a Japanese text, which are the album and theme names. A row follows
    // this header's order: "花园|Garden|花园|ガーデン".
    std::string table = "key|en-US|zh-CN|ja-JP\n";
    for (const Text& t : Texts())
        if (!t.ja.empty()) table += t.key + "|" + t.en + "|" + t.key + "|" + t.ja + "\n";
    table += "限时活动|Limited-time event|限时活动|期間限定イベント\n";
    // The closing "|" keeps the fourth column present, though empty.
    table += "新图案每周更新|New pictures every week|新图案每周更新|\n";
    return table;
}

}  // namespace

// Processes the pictures in parallel, then assembles the files on the calling thread in a map from
// path to bytes, while the cards are drawn in the background. The result comes out in path order,
// so thread timing does not affect it.
std::vector<GeneratedFile> BuildHueGardenFiles(std::vector<HueGardenPictureSummary>* summaries) {
    // Every picture, and later every card, is made on a thread of its own.
    struct Made {
        ProcessedPicture picture;
        Bytes descriptionZip, svgZip;
    };
    // A future from std::async waits for its job when destroyed, so leaving early through an
    // exception does not abandon running jobs.
    std::vector<std::future<Made>> work;
    // Each job keeps a reference to its definition, so the definitions have to outlive the jobs.
    for (const PictureDef& def : SamplePictures())
        work.push_back(std::async(std::launch::async, [&def] {
            Made made{ProcessPicture(def), {}, {}};
            made.descriptionZip = ZipOneEntry(made.picture.name + ".json", made.picture.description);
            // For the other kinds svgZip stays empty and is not stored below.
            if (made.picture.kind == PictureKind::PureVector)
                made.svgZip = ZipOneEntry(made.picture.name + ".svg", ToBytes(made.picture.svg));
            return made;
        }));
    // Filled completely before the first card starts. The card jobs keep pointers to these
    // elements, which std::map does not move.
    std::map<std::string, ProcessedPicture> pictures;
    std::map<std::string, Bytes> descriptionZips, svgZips;
    // Results are taken in the order of the definitions, not of completion, which gives the
    // summaries a fixed order.
    for (auto& job : work) {
        Made made = job.get();  // rethrows a picture's failure
        // A copy, because the picture that owns the name is moved away at the end of the loop
        // body.
        const std::string name = made.picture.name;
        descriptionZips[name] = std::move(made.descriptionZip);
        if (made.picture.kind == PictureKind::PureVector) svgZips[name] = std::move(made.svgZip);
        if (summaries) summaries->push_back({name, KindName(made.picture.kind), made.picture.regions});
        pictures.emplace(name, std::move(made.picture));
    }
    // The explicit return type matters: without it the lambda would return a copy, and callers
    // could not take the address of the stored picture.
    auto picture = [&](const std::string& name) -> const ProcessedPicture& {
        auto it = pictures.find(name);
        if (it == pictures.end()) throw std::runtime_error("HueGarden: no sample picture " + name);
        return it->second;
    };

    std::map<std::string, Bytes> files;
    // Two files claiming one path end the build instead of one silently replacing the other.
    auto add = [&](const std::string& path, Bytes bytes) {
        if (!files.emplace(path, std::move(bytes)).second) throw std::runtime_error("HueGarden: written twice: " + path);
    };
    // Must stay declared after `pictures`: locals are destroyed in reverse order, so if an
    // exception is thrown the card jobs are waited for while the pictures they point to still
    // exist.
    std::vector<std::pair<std::string, std::future<Bytes>>> cards;
    // The job starts at once and runs beside this thread, so `make` has to own its data or refer
    // to something that lasts.
    auto addCard = [&](const std::string& path, std::function<Bytes()> make) {
        cards.emplace_back(path, std::async(std::launch::async, std::move(make)));
    };
    // A picture's files in the folder of one list, where the loaders look.
    std::set<std::string> placed;
    auto place = [&](const std::string& folder, const std::string& name) {
        // A picture listed twice in one folder is placed once; a second attempt would make `add`
        // throw.
        if (!placed.insert(folder + "/" + name).second) return;
        const ProcessedPicture& p = picture(name);
        const std::string base = kPictures + folder + "/";
        add(base + "Json/" + name + ".zip", descriptionZips.at(name));
        add(base + "LineDraft/" + name + ".png", p.lineArtPng);
        // The kind decides the set of files: a raster picture has the description and line art, a
        // colorful one also a Recolor image, and a pure vector one both that and the zipped SVG.
        if (p.kind != PictureKind::Raster) add(base + "Recolor/" + name + ".png", p.imagePng);
        if (p.kind == PictureKind::PureVector) add(base + "SVG/" + name + ".zip", svgZips.at(name));
    };
    // Writes a folder's images.json and puts the files of each listed picture beside it, so an
    // entry cannot lack its files. An unknown name throws in the lookup.
    auto list = [&](const std::string& folder, const std::vector<Item>& items, bool albumForm) {
        std::vector<std::string> entries;
        for (const Item& item : items) {
            entries.push_back(ItemJson(item, picture(item.name), albumForm));
            place(folder, item.name);
        }
        add(kPictures + folder + "/images.json", ToBytes(ListJson(entries)));
    };

    const std::string clearDate = "2020/1/1 0:00:00";
    add(std::string(kHueGardenRoot) + "ClearCacheDate.txt", ToBytes(clearDate));
    add(std::string(kHueGardenOverseasRoot) + "ClearCacheDate.txt", ToBytes(clearDate));
    add(std::string(kHueGardenRoot) + "Localization.csv", ToBytes(ServerTable()));
    add(kHueGardenBuiltinTable, ToBytes(BuiltinTable()));
    // The default server's configuration and the overseas server's.
    const std::string config = AlbumConfig();
    add(std::string(kHueGardenOverseasRoot) + "album_config_v3.json", ToBytes(config));
    add(std::string(kHueGardenOverseasRoot) + "album_config.json", ToBytes(config));

    // Only these lists use the album form, which carries hot marks and dates.
    for (const auto& [folder, items] : NormalLists()) list(folder, items, true);
    for (const auto& [folder, items] : FeaturedLists()) list(folder, items, false);
    {
        std::vector<std::string> entries;
        for (const NewestEntry& e : NewestOrder()) {
            // Called for its check alone: an unknown name throws here. The Newest folder receives
            // just the list, without picture files.
            picture(e.name);
            entries.push_back("{\"name\":" + JsonString(e.name) + ",\"insertIndex\":" + std::to_string(e.insertIndex) +
                              (e.isShowHot ? ",\"isShowHot\":true" : "") + "}");
        }
        add(kPictures + "Newest/images.json", ToBytes(ListJson(entries)));
    }
    {
        std::string themes;
        for (const Theme& t : Themes()) {
            if (!themes.empty()) themes += ",\n    ";
            themes += "{\"name\":" + JsonString(t.name) + ",\"folder\":" + JsonString(t.folder) + ",\"bannerName\":" +
                      JsonString(t.banner) + ",\"price\":" + std::to_string(t.price) + ",\"cardinality\":" +
                      JsonString(t.cardinality) + ",\"increment0\":" + JsonString(t.increments[0]) +
                      ",\"increment1\":" + JsonString(t.increments[1]) + ",\"increment2\":" +
                      JsonString(t.increments[2]) + ",\"updateTime\":\"2020/1/1 0:00:00\"}";
            // Gives "Themes/Spring/images.json" and the pictures' folders next to it; the banner
            // card goes into the same folder.
            list("Themes/" + t.folder, t.items, false);
            std::vector<const ProcessedPicture*> shown = {&picture(t.items[0].name), &picture(t.items[1].name),
                                                          &picture(t.items[2].name)};
            // `shown` is captured by value because the local vector ends with this pass of the
            // loop, possibly before the job has run.
            addCard(kPictures + "Themes/" + t.folder + "/" + t.banner + ".png",
                    [shown] { return Card(1080, 433, Rgb8{255, 243, 224}, Rgb8{225, 190, 231}, shown); });
        }
        add(kPictures + "Themes/themes_config.json", ToBytes("{\n  \"Themes\": [\n    " + themes + "\n  ]\n}\n"));
    }
    {
        std::string puzzles;
        for (const Puzzle& p : Puzzles()) {
            if (!puzzles.empty()) puzzles += ",\n    ";
            puzzles += "{\"name\":" + JsonString(p.name) + ",\"folder\":" + JsonString(p.folder) +
                       ",\"completionDiagramName\":" + JsonString(p.diagram) +
                       (p.activity ? ",\"eventDate\":" + JsonString(kEventRange) : "") + "}";
            list("Puzzles/" + p.folder, p.items, false);
            // Pointers in item order, which is the order in which Diagram fills the square.
            std::vector<const ProcessedPicture*> tiles;
            for (const Item& item : p.items) tiles.push_back(&picture(item.name));
            addCard(kPictures + "Puzzles/" + p.folder + "/" + p.diagram + ".png", [tiles] { return Diagram(tiles); });
        }
        add(kPictures + "Puzzles/puzzles_config.json", ToBytes("{\n  \"Puzzles\": [\n    " + puzzles + "\n  ]\n}\n"));
    }
    for (const Banner& b : Banners()) {
        std::vector<const ProcessedPicture*> shown;
        for (const std::string& name : b.pictures) shown.push_back(&picture(name));
        // `b` may be captured by reference because it lives in the static table of Banners(),
        // while `shown` is local and has to be copied.
        addCard(kPictures + "Banners/" + b.name + ".png", [shown, &b] { return Card(1080, 432, b.from, b.to, shown); });
    }
    // Waits for each card and rethrows its failure. Adding them here keeps `files` in the hands of
    // one thread, so it needs no lock.
    for (auto& [path, job] : cards) add(path, job.get());

    std::vector<GeneratedFile> out;
    out.reserve(files.size());
    // The bytes are moved out, as the map is no longer needed; the path is a constant map key and
    // has to be copied.
    for (auto& [path, bytes] : files) out.push_back({path, std::move(bytes)});
    return out;
}

}  // namespace tesselka::content
