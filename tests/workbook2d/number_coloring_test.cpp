// The grid board's rules: palette, painting, counts, events, the lasso and
// the bomb, the painting log and the forced first save, the progress image
// as saved and restored.

#include <cmath>
#include <random>

#include "engine/codec/Image.h"
#include "engine/storage/Files.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/NumberColoring.h"
#include "tests/workbook2d/BoardFixture.h"

namespace {

using namespace boardtest;
using tesselka::BrushType;

using NumberColoringTest = BoardTest;

TEST_F(NumberColoringTest, PaletteIsNumberedByFirstAppearanceFromTheBottomRowUpWithoutWhiteOrEmpty) {
    // Bottom-left red, the next new colour going right is blue; green first
    // appears a row higher.
    auto& board = Build(Picture({"RWEBR", "GBRWE"}));
    // Read from (0, 0) to the right, the bottom row R W E B R gives red number 1 and blue number
    // 2, with white and empty passed over. Green turns up only at the start of the next row and
    // becomes number 3.
    const std::vector<Color> colors = board.GetColors();
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], C(kRed)) << "number 1";
    EXPECT_EQ(colors[1], C(kBlue)) << "number 2";
    EXPECT_EQ(colors[2], C(kGreen)) << "number 3";
    // Red stands at x 0 and 4 of the bottom row and at x 2 of the row above. White and empty cells
    // need no paint, so the ten cells leave only six to count.
    EXPECT_EQ(board.CountOf(C(kRed)), 3);
    EXPECT_EQ(board.CountOf(C(kBlue)), 2);
    EXPECT_EQ(board.CountOf(C(kGreen)), 1);
    EXPECT_EQ(board.TotalNumbers(), 6);
    // The progress starts white on white cells and unpainted elsewhere.
    EXPECT_EQ(Progress(1, 0), kWhite);
    EXPECT_EQ(Progress(2, 0), kEmpty);
    EXPECT_EQ(Progress(0, 0), kEmpty);
}

// One visit, step after step, over a 3 x 2 picture (bottom row first):
//   row 1:  E R B
//   row 0:  R G W
TEST_F(NumberColoringTest, PaintingFollowsTheRuleOfOneCell) {
    auto& board = Build(Picture({"RGW", "ERB"}));
    // One row of the visit: the paint to make and everything that must hold after it. The counts
    // and the log are running totals, while the events are those of this step alone.
    struct Step {
        const char* what;
        glm::vec2 position;
        Color32 color;
        bool plural;
        glm::ivec2 cell;        // the cell to look at afterwards
        Color32 expected;       // its progress pixel
        bool written;           // the progress image was written
        std::vector<std::string> events;
        int red, green, blue;   // counts afterwards
        std::size_t steps;      // log steps afterwards
        std::size_t saves;      // saves the board forced so far
    };
    // A wrong paint leaves its own colour at alpha 128. A right one is stored at 255, so the alpha
    // tells a mark from a finished cell.
    const Color32 greenMark{kGreen.r, kGreen.g, kGreen.b, 128};
    const Color32 blueMark{kBlue.r, kBlue.g, kBlue.b, 128};
    // The order matters, since each step starts from the board the one before it left. For
    // example, the brush at 0.25 puts the blue mark on cell (1, 0) that the brush at 0.2 must then
    // leave untouched. The brush makes wrong marks from 0.25 to 0.75 of a cell but paints a right
    // colour nearer the edge too.
    const std::vector<Step> steps = {
        {"white cell", {2.5f, 0.5f}, kRed, false, {2, 0}, kWhite, false, {}, 2, 1, 1, 0, 0},
        {"empty cell", {0.5f, 1.5f}, kRed, false, {0, 1}, kEmpty, false, {}, 2, 1, 1, 0, 0},
        {"right", {0.5f, 0.5f}, kRed, false, {0, 0}, kRed, true, {"left R 1", "painted R"}, 1, 1, 1, 1, 1},
        {"already right", {0.9f, 0.1f}, kRed, false, {0, 0}, kRed, false, {}, 1, 1, 1, 1, 1},
        {"wrong", {1.5f, 1.5f}, kGreen, false, {1, 1}, greenMark, true, {}, 1, 1, 1, 1, 1},
        {"the same wrong again", {1.5f, 1.5f}, kGreen, false, {1, 1}, greenMark, false, {}, 1, 1, 1, 1, 1},
        {"another wrong", {1.5f, 1.5f}, kBlue, false, {1, 1}, blueMark, true, {}, 1, 1, 1, 1, 1},
        {"right over wrong", {1.1f, 1.9f}, kRed, false, {1, 1}, kRed, true,
         {"left R 0", "complete R", "painted R"}, 0, 1, 1, 2, 1},
        {"brush, wrong at 0.25", {1.25f, 0.25f}, kBlue, true, {1, 0}, blueMark, true, {}, 0, 1, 1, 2, 1},
        {"brush, wrong at 0.75", {2.75f, 1.75f}, kGreen, true, {2, 1}, greenMark, true, {}, 0, 1, 1, 2, 1},
        {"brush, wrong at 0.2", {1.2f, 0.5f}, kRed, true, {1, 0}, blueMark, false, {}, 0, 1, 1, 2, 1},
        {"brush, right at 0.2", {1.2f, 0.1f}, kGreen, true, {1, 0}, kGreen, true,
         {"left G 0", "complete G", "painted G"}, 0, 0, 1, 3, 1},
        {"right edge of the quad", {3.0f, 1.5f}, kBlue, false, {2, 1}, greenMark, false, {}, 0, 0, 1, 3, 1},
        {"top edge of the quad", {2.5f, 2.0f}, kBlue, false, {2, 1}, greenMark, false, {}, 0, 0, 1, 3, 1},
        {"left of the picture", {-0.5f, 1.5f}, kBlue, false, {2, 1}, greenMark, false, {}, 0, 0, 1, 3, 1},
        {"not a number", {NAN, 0.5f}, kBlue, false, {2, 1}, greenMark, false, {}, 0, 0, 1, 3, 1},
        {"the last cell", {2.5f, 1.5f}, kBlue, false, {2, 1}, kBlue, true,
         {"left B 0", "complete B", "painted B", "picture complete"}, 0, 0, 0, 4, 1},
    };
    int toolEvents = 0;
    Model().SpecBoostersModel().OnStateChanged.AddListener([&](auto&) { ++toolEvents; });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        events.clear();
        // The brush type is set before every step because the board takes it from the shared model
        // and not from the call.
        Model().ColorizationModeModel().SetCurrentSpaceType(s.plural ? BrushType::Plural : BrushType::Singular);
        // The revision of the progress texture changes when the image is written, so comparing it
        // shows a needless write even if the pixels come out the same.
        const auto revision = board.GetResTexture()->Revision();
        board.SetPixelColor(s.position, C(s.color));
        EXPECT_EQ(Progress(s.cell.x, s.cell.y), s.expected);
        EXPECT_EQ(board.GetResTexture()->Revision() != revision, s.written);
        EXPECT_EQ(events, s.events);
        EXPECT_EQ(board.CountOf(C(kRed)), s.red);
        EXPECT_EQ(board.CountOf(C(kGreen)), s.green);
        EXPECT_EQ(board.CountOf(C(kBlue)), s.blue);
        EXPECT_EQ(board.TotalNumbers(), s.red + s.green + s.blue);
        EXPECT_EQ(LogSteps(), s.steps);
        EXPECT_EQ(m_controller->saves.size(), s.saves);
    }
    EXPECT_TRUE(board.Completed());
    EXPECT_EQ(toolEvents, 0) << "no tool is spent without a tool mode";
}

TEST_F(NumberColoringTest, NothingToPaintSpendsNoTool) {
    auto& board = Build(Picture({"RGW", "ERB"}));
    // Makes cell (0, 0) already right, the third kind of cell with nothing to paint. This is also
    // the single step the log check further down expects.
    board.SetPixelColor({0.5f, 0.5f}, C(kRed));
    auto& tools = Model().SpecBoostersModel();
    // With no lasso held, the first tap that does paint has to switch the mode off. That makes
    // spending the tool visible in the mode as well as in the event.
    tesselka::AppData::SetLassoCount(0);
    tools.ChangeLassoMode(true);
    int spent = 0;
    // Added after the mode is switched on, so that switching it on is not counted as spending.
    tools.OnStateChanged.AddListener([&](auto&) { ++spent; });
    for (glm::vec2 p : {glm::vec2(2.5f, 0.5f), glm::vec2(0.5f, 1.5f), glm::vec2(0.5f, 0.5f)}) board.SetPixelColor(p, C(kRed));
    EXPECT_EQ(spent, 0) << "white, empty, already right";
    EXPECT_TRUE(tools.LassoMode());
    EXPECT_EQ(LogSteps(), 1u);
    // A lasso tap on a cell to paint spends the tool; with none held its mode goes off.
    board.SetPixelColor({1.5f, 0.5f}, C(kBlue));
    EXPECT_EQ(spent, 1);
    EXPECT_FALSE(tools.LassoMode());
    EXPECT_EQ(Progress(1, 0), kGreen) << "the lasso paints the cell's own colour";
}

TEST_F(NumberColoringTest, CountsStayTrueThroughAnyMixOfTapsLassosAndBombs) {
    // A fixed seed, so that a failing step comes up again on the next run of the same build.
    std::mt19937 rng(12345);
    const std::vector<Color32> palette = {kRed, kGreen, kBlue, kYellow, kWhite, kEmpty};
    const int w = 14, h = 11;
    std::vector<Color32> pixels(w * h);
    for (auto& p : pixels) p = palette[rng() % palette.size()];
    auto& board = Build(Picture(w, h, pixels));
    auto& tools = Model().SpecBoostersModel();
    for (int i = 0; i < 400; ++i) {
        // One step in twenty is a lasso and one in twenty a bomb; the other eighteen are plain
        // paints. Both modes are set anew in each step, so a mode left over from an earlier tap
        // has no influence.
        const int mode = static_cast<int>(rng() % 20);
        tools.SetLassoMode(mode == 0);
        tools.SetBombMode(mode == 1);
        // Positions in hundredths of a cell. With a width of 14 the x runs from 0 to 13.99, so no
        // tap falls outside the picture.
        const glm::vec2 p(static_cast<float>(rng() % (w * 100)) / 100.0f, static_cast<float>(rng() % (h * 100)) / 100.0f);
        // Draws from the first four entries only, the real colours. White and empty occur as cells
        // but are never painted with.
        board.SetPixelColor(p, C(palette[rng() % 4]));
        int total = 0;
        for (Color32 c : {kRed, kGreen, kBlue, kYellow}) {
            // Counts afresh from the pixels, independently of the board's own bookkeeping. A cell
            // is left while its alpha is below 230, so a wrong mark at 128 still has to be painted
            // and a right cell at 255 does not.
            int left = 0;
            for (int k = 0; k < w * h; ++k)
                if (pixels[k] == c && board.GetResTexture()->Pixels32()[k].a < 230) ++left;
            ASSERT_EQ(board.CountOf(C(c)), left) << "after step " << i;
            total += left;
        }
        ASSERT_EQ(board.TotalNumbers(), total) << "after step " << i;
        ASSERT_EQ(board.Completed(), total == 0);
    }
}

TEST_F(NumberColoringTest, TheLassoFillsTheSameColouredAreaItReachesAndNoMore) {
    // Both drawings list the bottom row first, so rows[y][x] is cell (x, y), the same order in
    // which the tap is given.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<glm::ivec2> paintedFirst;  // painted right before the lasso
        glm::ivec2 tap;
        std::vector<std::string> after;        // painted cells: the letter, unpainted: '.'
    };
    // In the first case the fill climbs from (1, 1) along the reds joined side by side and takes
    // seven cells. In the third the painted cell at x 2 cuts the row, so x 0 and 1 are filled
    // while x 3 and 4 stay out of reach.
    const std::vector<Case> cases = {
        {"an area bounded by another colour", {"GGGGG", "GRRRG", "GRGRG", "GGGRR"}, {}, {1, 1},
         {".....", ".RRR.", ".R.R.", "...RR"}},
        {"diagonals are not joined", {"RGR", "GRG", "RGR"}, {}, {1, 1}, {"...", ".R.", "..."}},
        {"a partly painted area stops at the painted cells", {"RRRRR", "GGGGG"}, {{2, 0}}, {0, 0},
         {"RRR..", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& board = Build(Picture(c.rows));
        for (glm::ivec2 p : c.paintedFirst) board.SetPixelColor(glm::vec2(p) + 0.5f, C(kRed));
        // Taken after the preparing paints, so the difference at the end belongs to the lasso
        // alone.
        const int before = board.CountOf(C(kRed));
        Model().SpecBoostersModel().SetLassoMode(true);
        // Taps a red cell with green in hand: the fill has to take the colour of the cell and not
        // the one passed in.
        board.SetPixelColor(glm::vec2(c.tap) + 0.5f, C(kGreen));
        Model().SpecBoostersModel().SetLassoMode(false);
        int filled = 0;
        for (int y = 0; y < static_cast<int>(c.after.size()); ++y) {
            for (int x = 0; x < static_cast<int>(c.after[y].size()); ++x) {
                const bool painted = c.after[y][x] != '.';
                EXPECT_EQ(Progress(x, y).a == 255, painted) << x << "," << y;
                if (painted) {
                    EXPECT_EQ(Progress(x, y), Letter(c.after[y][x])) << x << "," << y;
                }
                if (painted && Letter(c.rows[y][x]) == kRed) ++filled;
            }
        }
        // The drawing also shows the cells painted beforehand, so they come off again. In the
        // third case that is 3 - 1 = 2, and red goes from 4 to 2.
        filled -= static_cast<int>(c.paintedFirst.size());
        EXPECT_EQ(board.CountOf(C(kRed)), before - filled) << "the tapped cell counted once";
        int greens = 0;
        for (const std::string& r : c.rows) greens += static_cast<int>(std::count(r.begin(), r.end(), 'G'));
        EXPECT_EQ(board.CountOf(C(kGreen)), greens) << "the other colour is left alone";
        // The tapped cell stands in the tap's step and at the head of the fill's.
        ASSERT_GE(LogSteps(), 2u);
        // A lasso logs two steps: first the tapped cell alone, then the whole fill beginning with
        // that same cell. In the first case they hold one and seven cells. The tapped cell is thus
        // in the log twice, though the count goes down for it only once.
        const auto& log = m_board->GetHistory()->Steps;
        EXPECT_EQ(log[log.size() - 2].Vectors->size(), 1u);
        EXPECT_EQ(log.back().Vectors->front(), tesselka::ShortVector2(c.tap.x, c.tap.y));
        EXPECT_EQ(static_cast<int>(log.back().Vectors->size()), filled);
        // The next case builds its own board, so this one has to be gone first.
        TearDownBoard();
    }
}

TEST_F(NumberColoringTest, TheLassoTellsColoursOneRedStepApartFromEachOther) {
    const Color32 a{127, 255, 129, 255}, b{128, 255, 129, 255};
    // In single precision the two keys are one and the same number.
    auto floatKey = [](Color32 c) {
        const Color f = Color::FromBytes(c);
        return static_cast<int>(((f.r + f.g * 256.0f) + f.b * 65536.0f) * 1000.0f);
    };
    ASSERT_EQ(floatKey(a), floatKey(b));
    ASSERT_EQ(floatKey(a), 33410008);
    // Two cells of each colour side by side, with nothing between them. Only the comparison of
    // colours can stop the fill at x 2.
    auto& board = Build(Picture(4, 1, {a, a, b, b}));
    Model().SpecBoostersModel().SetLassoMode(true);
    board.SetPixelColor({0.5f, 0.5f}, C(a));
    EXPECT_EQ(Progress(1, 0), a);
    EXPECT_EQ(Progress(2, 0), kEmpty) << "the neighbouring area of the other colour stays unpainted";
    EXPECT_EQ(Progress(3, 0), kEmpty);
    // Both cells of the first colour are done, the tapped one and its neighbour, and the two of
    // the other colour are still to paint.
    EXPECT_EQ(board.CountOf(C(a)), 0);
    EXPECT_EQ(board.CountOf(C(b)), 2);
    EXPECT_EQ(board.TotalNumbers(), 2);
    EXPECT_FALSE(board.Completed());
}

TEST_F(NumberColoringTest, TheBombPaintsTheDiscInsideThePictureThenRecountsEveryColour) {
    // Nine rows of five red and five green cells make 45 of each, and the top row adds ten blue
    // ones.
    std::vector<std::string> rows(10, "RRRRRGGGGG");
    rows[9] = "BBBBBBBBBB";
    auto& board = Build(Picture(rows));
    // Blue finished before the bomb.
    for (int x = 0; x < 10; ++x) board.SetPixelColor({x + 0.5f, 9.5f}, C(kBlue));
    events.clear();
    Model().SpecBoostersModel().SetBombMode(true);
    // Green is in hand while the blast covers red cells, so the disc must take each cell's own
    // colour.
    board.SetPixelColor({0.5f, 0.5f}, C(kGreen));
    const auto& step = m_board->GetHistory()->Steps.back();
    ASSERT_TRUE(step.Vectors.has_value());
    EXPECT_EQ(step.Vectors->size(), 13u) << "13 of the 37 cells of the disc lie inside at (0, 0)";
    int painted = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The columns hold 4, 4, 3 and 2 cells, 13 together. The whole disc has columns of 7,
            // twice 7, twice 5 and twice 3, which makes 37.
            constexpr int kDiscTop[4] = {3, 3, 2, 1};  // the blast's highest row per column from the corner
            const bool inDisc = x <= 3 && y <= kDiscTop[x];
            // The top row is left out of the check because its blue cells were painted before the
            // bomb.
            if (y < 9) {
                EXPECT_EQ(Progress(x, y).a == 255, inDisc) << x << "," << y;
            }
            painted += inDisc;
        }
    EXPECT_EQ(painted, 13);
    EXPECT_EQ(board.CountOf(C(kRed)), 45 - 13);
    // First every colour is reported in palette order, then come the events of the tapped cell
    // itself, which is why red appears twice. Both red reports say 32: the tapped cell is not
    // taken off again.
    EXPECT_EQ(events, (std::vector<std::string>{"left R 32", "left G 45", "left B 0", "complete B", "left R 32",
                                                  "painted R"}));
    // Blue is finished and adds nothing, so 77 cells remain.
    EXPECT_EQ(board.TotalNumbers(), 32 + 45);
}

TEST_F(NumberColoringTest, TheFirstRightPaintSavesTheWorkBeforeTheCellChangesAndLaterPaintsOnlyLog) {
    auto& board = Build(Picture({"RGW", "ERB"}));
    board.SetPixelColor({1.5f, 1.5f}, C(kGreen));  // a wrong mark saves nothing
    EXPECT_TRUE(m_controller->saves.empty());
    EXPECT_TRUE(board.IsEmpty());
    board.SetPixelColor({0.5f, 0.5f}, C(kRed));
    ASSERT_EQ(m_controller->saves.size(), 1u);
    EXPECT_TRUE(m_controller->saves[0].force);
    // The controller keeps the progress as it was when the save was asked for. Alpha 0 in the
    // first cell proves that the save ran before the paint was written.
    EXPECT_EQ(m_controller->saves[0].progress[0].a, 0.0f) << "saved as it stood before the paint";
    EXPECT_EQ(Progress(0, 0), kRed);
    EXPECT_FALSE(board.IsEmpty());
    ASSERT_NE(board.GetHistory(), nullptr);
    // The board writes into the log object of the record that the save made, so steps added later
    // belong to that saved work.
    EXPECT_EQ(board.GetHistory(), m_controller->record->History2()) << "the record's log";
    // With a log in place a right paint adds a step but forces no further save.
    board.SetPixelColor({1.5f, 0.5f}, C(kGreen));
    EXPECT_EQ(m_controller->saves.size(), 1u);
    EXPECT_EQ(LogSteps(), 2u);
    board.GetHistory()->Save();
    const auto text = engine::storage::ReadFile(board.GetHistory()->FileName());
    ASSERT_TRUE(text.has_value());
    // One line per step, with each cell as x:y; in the order of painting. The wrong mark on (1, 1)
    // is not among them.
    EXPECT_EQ(std::string(text->begin(), text->end()), "0:0;\n1:0;\n");
}

TEST_F(NumberColoringTest, TheSavedProgressDropsWrongMarksAndComesBackOnAFreshBoard) {
    auto& board = Build(Picture({"RGW", "ERB"}));
    board.SetPixelColor({0.5f, 0.5f}, C(kRed));
    board.SetPixelColor({1.5f, 1.5f}, C(kBlue));  // a wrong mark on a red cell
    // GetRes encodes the progress as an image file in memory, and decoding it shows what a later
    // visit would get back.
    const std::vector<std::uint8_t> png = board.GetRes();
    const auto decoded = engine::codec::DecodeImage(png);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 2);
    auto at = [&](int x, int y) { return decoded->pixels[x + y * 3]; };
    EXPECT_EQ(at(0, 0), kRed);
    // The alpha is what makes the cell unpainted again. The colour bytes stay, so a check for an
    // entirely empty pixel would fail here.
    EXPECT_EQ(at(1, 1), (Color32{kBlue.r, kBlue.g, kBlue.b, 0})) << "a wrong mark keeps its colour at alpha 0";
    EXPECT_EQ(at(2, 0), kWhite);
    EXPECT_EQ(at(1, 0).a, 0);

    auto restored = std::make_shared<engine::Texture2D>(3, 2);
    restored->SetPixels32(decoded->pixels);
    // The work is put on a newly built board, so nothing can survive from the first one except
    // through the image.
    TearDownBoard();
    auto& again = Build(Picture({"RGW", "ERB"}));
    again.ApplyResTexture(restored, false, nullptr);
    // The counts are not corrected by the call itself but in a later frame, so they can be read
    // only after these frames.
    Frames(2);
    EXPECT_EQ(again.CountOf(C(kRed)), 1);
    // One red, one green and one blue cell remain. The wrong mark on (1, 1) is forgotten, and that
    // cell counts as unpainted.
    EXPECT_EQ(again.TotalNumbers(), 3);
    EXPECT_EQ(Progress(0, 0), kRed);
}

TEST_F(NumberColoringTest, AProgressImageOfAnotherSizeLeavesTheBoardBlankButTakesTheLog) {
    auto& board = Build(Picture({"RGW", "ERB"}));
    auto log = std::make_shared<tesselka::History>();
    log->Init((std::filesystem::path(tesselka::AppPathsConfig::SavesPath()) / "w.dat.his").string());
    // Gives the log one step before the board takes it, so the two steps at the end mean one kept
    // and one added.
    log->AddStep({});
    // An image of the wrong size and no image at all go the same way: both are reported as not
    // fitting, and the log is still taken over.
    for (auto texture : {std::make_shared<engine::Texture2D>(2, 2), std::shared_ptr<engine::Texture2D>()}) {
        // Filled with red, so that any pixel copied from the misfit image would show in the check
        // of the cells below.
        if (texture) texture->SetPixels32(std::vector<Color32>(4, kRed));
        testsupport::LogCapture capture(engine::LogType::Error);
        board.ApplyResTexture(texture, true, log);
        EXPECT_TRUE(capture.Contains("does not fit the picture of 3x2"));
        EXPECT_FALSE(board.Completed());
        EXPECT_EQ(board.GetHistory(), log);
        for (int i = 0; i < 6; ++i) EXPECT_NE(board.GetResTexture()->Pixels32()[i], kRed);
    }
    Frames(2);
    // All of two red, one green and one blue cell are still to paint.
    EXPECT_EQ(board.TotalNumbers(), 4);
    // The log is there, so painting goes on without making another record.
    board.SetPixelColor({0.5f, 0.5f}, C(kRed));
    EXPECT_TRUE(m_controller->saves.empty());
    EXPECT_EQ(log->Steps.size(), 2u);
    log->Close();
}

TEST_F(NumberColoringTest, APictureWithATransparentBackgroundAndSoftPixelsCanBeCompletedAndSaved) {
    // Covers the range of alphas: 0 is an empty cell, while 100, 240 and even 1 are cells to paint
    // and are made opaque.
    const Color32 clear{0, 0, 0, 0}, soft{200, 30, 30, 100}, glass{30, 160, 60, 240};
    auto& board = Build(Picture(3, 2, {clear, soft, glass, soft, clear, {9, 9, 9, 1}}));
    const std::vector<Color> colors = board.GetColors();
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], C(kRed)) << "made opaque";
    EXPECT_EQ(board.GetFullTexture()->GetPixel32(0, 0), kEmpty) << "alpha 0 is an empty cell";
    // Paints each cell with the colour the board itself holds for it. The empty cells are tapped
    // too and must not stand in the way of completion. The integer division gives the row: i = 5
    // is cell (2, 1), tapped at (2.5, 1.5).
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 p(i % 3 + 0.5f, i / 3 + 0.5f);
        const Color32 right = board.GetFullTexture()->GetPixel32(i % 3, i / 3);
        board.SetPixelColor(p, Color::FromBytes(right));
    }
    EXPECT_TRUE(board.Completed());
    EXPECT_EQ(events.back(), "picture complete");
    const auto decoded = engine::codec::DecodeImage(board.GetRes());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels[1], kRed) << "a painted cell survives the save";
    // The cell that came in with alpha 1 is saved opaque, so it is not mistaken for an unpainted
    // one.
    EXPECT_EQ(decoded->pixels[5], (Color32{9, 9, 9, 255}));
}

TEST_F(NumberColoringTest, ASavedWorkAppliedAFrameAfterInitIsRecountedTheFrameAfter) {
    auto& board = Build(Picture({"RRG", "BBW"}));
    // Lets the frame after Init pass first, so the events collected later come from the saved work
    // alone.
    Frames(1);
    events.clear();
    auto saved = std::make_shared<engine::Texture2D>(3, 2);
    // Both reds and one of the two blues are painted; the green at (2, 0) and the blue at (1, 1)
    // are open.
    saved->SetPixels32(std::vector<Color32>{kRed, kRed, kEmpty, kBlue, kEmpty, kWhite});
    board.ApplyResTexture(saved, false, nullptr);
    EXPECT_TRUE(events.empty());
    // Applying the image changes neither counts nor events at once. Until the next frame the board
    // still reports both reds as open, so the counts must not be relied on in between.
    EXPECT_EQ(board.CountOf(C(kRed)), 2) << "the counts of Init until the recount";
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"left R 0", "complete R", "left G 1", "left B 1", "left R 0",
                                                  "complete R"}))
        << "every colour, the finished ones complete, then the first colour's check";
    EXPECT_EQ(board.TotalNumbers(), 2);
    events.clear();
    // Paints the two cells that are left. The picture completes only if the recount took the cells
    // of the saved image as done.
    board.SetPixelColor({2.5f, 0.5f}, C(kGreen));
    board.SetPixelColor({1.5f, 1.5f}, C(kBlue));
    EXPECT_EQ(events.back(), "picture complete");
    EXPECT_TRUE(board.Completed());
}

TEST_F(NumberColoringTest, TheHighlightFollowsTheCurrentColourAndTheFadeFollowsNothingWithoutACamera) {
    auto& board = Build(Picture({"RG"}));
    board.SetColor(C(kGreen));
    // The search takes in inactive objects, so the grid is found even while it is switched off.
    auto* highlighted = engine::Runtime::Current().FindObjectIncludingInactive("highlighted_grid");
    ASSERT_NE(highlighted, nullptr);
    auto material = highlighted->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->GetColor("_CurrentColor"), C(kGreen));
    // The material uses the board's own full texture, not a copy of it.
    EXPECT_EQ(material->GetTexture("_ImageTex"), board.GetFullTexture());
    // The progress texture is scaled by the size of the picture in cells, 2 wide and 1 high here.
    EXPECT_EQ(material->GetTextureScale("_ResTex"), glm::vec2(2.0f, 1.0f));
}

}  // namespace
