// The painting log and the restoring of a saved 2D work onto the board.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Files.h"
#include "src/core/base/SystemExtends.h"
#include "src/core/serial/NrbfLayouts.h"
#include "src/core/serial/Serializer.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"
#include "src/core/works/IWorkbookBoard.h"
#include "src/core/works/SavedWorkData.h"
#include "src/core/works/SavedWorkData3D.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace tesselka;
namespace fs = std::filesystem;

// A file that cannot be read gives a text no log contains, so a missing log never compares equal
// to an empty one.
std::string Read(const std::string& path) { return engine::storage::ReadTextFile(path).value_or("<missing>"); }

void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(engine::storage::WriteFileAtomic(path, text)); }

// Treats a step with no cell list as one with an empty list, which lets the parse table write both
// as {}.
std::vector<ShortVector2> Cells(const HistoryStep& step) { return step.Vectors.value_or(std::vector<ShortVector2>()); }

class HistoryTest : public testsupport::RuntimeTest {
protected:
    // The paths must be set up before a test asks for SavesPath through Path().
    HistoryTest() { AppPathsConfig::Init(); }
    std::string Path(const std::string& name) const { return AppPathsConfig::SavesPath() + name; }
};

TEST(HistoryStepText, CellsAndStepsHaveTheirTextForms) {
    HistoryStep step;
    EXPECT_FALSE(step.Vectors);
    step.Add(ShortVector2(12, 34));
    step.Add(ShortVector2(13, 34));
    EXPECT_EQ(step.ToString(), "12:34;13:34;");
    EXPECT_EQ(ShortVector2(std::int16_t{-5}, std::int16_t{7}).ToString(), "-5:7");
    // The int constructor wraps: 70000 - 65536 = 4464. The parser is stricter and drops a number
    // that does not fit in 16 bits, as the 40000 case in HistoryParse shows.
    EXPECT_EQ(ShortVector2(70000, 2).X, 4464);  // the low 16 bits
}

TEST(HistoryParse, LinesFollowTheLogFormat) {
    struct Case {
        const char* text;
        std::vector<std::vector<ShortVector2>> steps;
    };
    // Each line becomes a step and each "x:y" between semicolons a cell. A blank line gives no
    // step, while a lone ";" gives a step without cells. "1:2:3" has three parts and is left out,
    // and 40000 is out of range, so that cell is dropped and the rest of its line is kept. \n,
    // \r\n and a bare \r each end a line.
    const Case cases[] = {
        {"1:2;3:4;\n\n5:6;\n", {{{1, 2}, {3, 4}}, {{5, 6}}}},
        {"7:8;;9:10", {{{7, 8}, {9, 10}}}},
        {"1:2:3;4:5;\n", {{{4, 5}}}},
        {";\n", {{}}},
        {"1:2;\r\n3:4;\r5:6;", {{{1, 2}}, {{3, 4}}, {{5, 6}}}},
        {":1:;2::3;", {{{2, 3}}}},  // empty parts are dropped: ":1:" leaves one part and is skipped
        {"x:1;40000:1;-32768:32767;+3:4;", {{{-32768, 32767}, {3, 4}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<HistoryStep> steps = History::Parse(c.text);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.text;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(Cells(steps[i]), c.steps[i]) << c.text << " step " << i;
        }
    }
}

TEST_F(HistoryTest, InitAppendSaveAndClose) {
    const std::string path = Path("w.dat.his");
    History history;
    history.Init(path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(Read(path), "");
    EXPECT_TRUE(history.Steps.empty());

    HistoryStep step;
    step.Add({3, 4});
    step.Add({5, 6});
    history.AddStep(step);
    // Written as a lone ";" because the parser passes over blank lines; an empty line would lose
    // the step on reading back.
    history.AddStep(HistoryStep());  // no cells: kept as a step on reading back
    history.Save();
    EXPECT_EQ(Read(path), "3:4;5:6;\n;\n");
    HistoryStep one;
    one.Add({7, 8});
    history.AddStep(one);
    // Close writes the step added since the last Save and appends it, so the two earlier lines are
    // not repeated.
    history.Close();
    EXPECT_EQ(Read(path), "3:4;5:6;\n;\n7:8;\n");

    testsupport::LogCapture log;
    // After Close a step is refused both in memory and on disk: the count stays at 3 and the file
    // keeps its three lines.
    history.AddStep(one);  // closed
    EXPECT_EQ(history.Steps.size(), 3u);
    EXPECT_EQ(Read(path), "3:4;5:6;\n;\n7:8;\n");

    History again;
    again.Init(path);
    ASSERT_EQ(again.Steps.size(), 3u);
    EXPECT_EQ(again.Steps[0], step);
    // The step without cells comes back with no list at all, not with an empty one, so code
    // reading Vectors has to test for it first.
    EXPECT_FALSE(again.Steps[1].Vectors);
}

TEST_F(HistoryTest, ShuffleReordersStepsButNotTheFile) {
    const std::string path = Path("s.dat.his");
    History history;
    history.Init(path);
    // Fifty different cells make every step distinct, so a changed order shows up as a changed
    // list.
    for (int i = 0; i < 50; ++i) {
        HistoryStep step;
        step.Add(ShortVector2(i, 0));
        history.AddStep(step);
    }
    history.Save();
    const std::string before = Read(path);
    std::vector<HistoryStep> original = history.Steps;
    // A fixed seed makes the shuffle repeatable; otherwise the check for a changed order could,
    // very rarely, fail by chance.
    SystemExtends::SeedForTesting(7);
    history.Shuffle();
    EXPECT_NE(history.Steps, original);
    EXPECT_TRUE(std::is_permutation(history.Steps.begin(), history.Steps.end(), original.begin(), original.end()));
    // The first Save has already written all fifty steps, so this one has nothing to add. The file
    // therefore keeps the painting order whatever happens to Steps in memory.
    history.Save();
    EXPECT_EQ(Read(path), before);
}

// A board that records what it was handed.
class FakeBoard : public IWorkbookBoard {
public:
    void ApplyResTexture(std::shared_ptr<engine::Texture2D> texture, bool completed, std::shared_ptr<History> history) override {
        this->texture = std::move(texture);
        this->completed = completed;
        this->history = std::move(history);
        // Lets a test tell a board that was never reached from one that was handed empty values.
        ++calls;
    }
    bool IsEmpty() const override { return empty; }

    std::shared_ptr<engine::Texture2D> texture;
    bool completed = false;
    std::shared_ptr<History> history;
    int calls = 0;
    bool empty = true;
};

std::vector<std::uint8_t> Png(int w, int h, std::vector<engine::Color32> pixels) { return engine::codec::EncodePng(w, h, pixels); }

// A stored record; with steps inside it, as earlier builds wrote them.
std::shared_ptr<SavedWorkData> SavedWorkDataForTesting(std::vector<std::uint8_t> preview, const std::vector<HistoryStep>& steps) {
    // Supplies a new identifier, so each record made here has its own file name and log name in
    // the saves folder.
    SavedWorkData fresh;
    nrbf::NrbfWriter w;
    // The values that follow carry no names of their own: they must be written in the member order
    // of this layout, or the reader assigns them to the wrong fields.
    w.BeginClass(nrbf::layouts::SavedWorkData());
    w.WriteString(std::string_view(fresh.Id()));
    NrbfRecord<ImageInfo>::Write(w, ImageInfo("pic"));
    w.WriteString(std::string_view("pic"));
    w.WriteByteArray(preview);
    w.WriteBoolean(true);
    w.WriteInt32(0);
    NrbfRecord<SerializableRect>::Write(w, SerializableRect(0, 0, 1, 1));
    // A null here stands for a record without steps, which leaves Apply to take them from the log
    // file or the preview.
    if (steps.empty()) w.WriteNull();
    else WriteHistorySteps(w, steps);
    auto result = Serializer::FromBytes<SavedWorkData>(w.Finish());
    EXPECT_TRUE(result) << result.error;
    return result.value;
}

TEST_F(HistoryTest, ApplyMovesStoredStepsIntoTheLogFile) {
    const std::vector<engine::Color32> px = {{255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 255, 255}};
    // Cell 1:0 is white in the preview, so a rebuild from the pixels would give only 0:0 and 1:1.
    // Finding all three steps proves that they came from the record.
    std::vector<HistoryStep> steps(3);
    steps[0].Add({0, 0});
    steps[1].Add({1, 1});
    steps[2].Add({1, 0});
    auto record = SavedWorkDataForTesting(Png(2, 2, px), steps);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->GetHistory());
    FakeBoard board;
    record->Apply(board);
    EXPECT_EQ(board.calls, 1);
    EXPECT_TRUE(board.completed);
    ASSERT_TRUE(board.texture);
    EXPECT_EQ(board.texture->Width(), 2);
    EXPECT_EQ(board.texture->Filter(), engine::FilterMode::Point);
    // Pixel (1, 1) is index 1 * 2 + 1 = 3, the last colour of the list.
    EXPECT_EQ(board.texture->GetPixel32(1, 1), (engine::Color32{0, 0, 255, 255}));
    // The board and the record share one History object, so steps the board adds are written when
    // the record's log is saved.
    ASSERT_EQ(board.history, record->History2());
    EXPECT_EQ(board.history->Steps, steps);
    EXPECT_FALSE(record->GetHistory());  // the next save stores none
    // The steps must be flushed before the file is read, as they may still be waiting in memory.
    record->History2()->Save();
    EXPECT_EQ(Read(record->FullFileName() + ".his"), "0:0;\n1:1;\n1:0;\n");
}

TEST_F(HistoryTest, ApplyUsesAnExistingLogAsItIs) {
    const std::vector<engine::Color32> px = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    auto record = SavedWorkDataForTesting(Png(2, 1, px), {});
    // The log lists the cells in the reverse of pixel order, so the result cannot be mistaken for
    // a rebuild from the preview.
    Write(record->FullFileName() + ".his", "1:0;\n0:0;\n");
    FakeBoard board;
    record->Apply(board);
    ASSERT_EQ(board.history->Steps.size(), 2u);
    EXPECT_EQ(Cells(board.history->Steps[0]), (std::vector<ShortVector2>{{1, 0}}));
    board.history->Close();
    // Closing adds nothing, because steps read from the file count as already written.
    EXPECT_EQ(Read(record->FullFileName() + ".his"), "1:0;\n0:0;\n");
}

TEST_F(HistoryTest, ApplyRebuildsAMissingLogFromThePreview) {
    // 2 x 2, bottom row first: only index 3 (x 1, y 1) is painted and opaque.
    const std::vector<engine::Color32> px = {{255, 255, 255, 255}, {10, 20, 30, 127}, {0, 0, 0, 0}, {9, 8, 7, 128}};
    // Index 0 is white and index 2 fully transparent. Indexes 1 and 3 are both coloured, but alpha
    // 127 is dropped and 128 is kept, which puts the limit between them. Index 3 in a row of 2
    // gives x = 3 % 2 = 1 and y = 3 / 2 = 1.
    auto record = SavedWorkDataForTesting(Png(2, 2, px), {});
    FakeBoard board;
    record->Apply(board);
    ASSERT_EQ(board.history->Steps.size(), 1u);
    EXPECT_EQ(Cells(board.history->Steps[0]), (std::vector<ShortVector2>{{1, 1}}));
    board.history->Save();
    EXPECT_EQ(Read(record->FullFileName() + ".his"), "1:1;\n");

    // Many painted cells: the file keeps pixel order, the live log is shuffled.
    std::vector<engine::Color32> many(64, engine::Color32{1, 2, 3, 255});
    auto big = SavedWorkDataForTesting(Png(8, 8, many), {});
    SystemExtends::SeedForTesting(3);
    FakeBoard board2;
    big->Apply(board2);
    ASSERT_EQ(board2.history->Steps.size(), 64u);
    board2.history->Save();
    std::vector<HistoryStep> fileOrder = History::Parse(Read(big->FullFileName() + ".his"));
    ASSERT_EQ(fileOrder.size(), 64u);
    // In rows of 8, index 9 is x = 9 % 8 = 1, y = 9 / 8 = 1, so the tenth line of the file must be
    // 1:1.
    EXPECT_EQ(Cells(fileOrder[9]), (std::vector<ShortVector2>{{1, 1}}));
    EXPECT_NE(fileOrder, board2.history->Steps);

    // All white or all transparent: an empty log.
    for (engine::Color32 c : {engine::Color32{255, 255, 255, 255}, engine::Color32{50, 50, 50, 0}}) {
        auto blank = SavedWorkDataForTesting(Png(2, 2, std::vector<engine::Color32>(4, c)), {});
        FakeBoard b;
        blank->Apply(b);
        EXPECT_TRUE(b.history->Steps.empty());
        // The log file is created even when there is no step to put in it.
        EXPECT_TRUE(fs::exists(blank->FullFileName() + ".his"));
    }
}

TEST_F(HistoryTest, AnUndecodablePreviewDoesNotReachTheBoard) {
    // Three bytes that form no image: Apply logs the failure and leaves the board alone, yet the
    // record still gets an open, empty log.
    auto record = SavedWorkDataForTesting({1, 2, 3}, {});
    testsupport::LogCapture log;
    FakeBoard board;
    record->Apply(board);
    EXPECT_EQ(board.calls, 0);
    EXPECT_TRUE(log.Contains("cannot be decoded"));
    ASSERT_TRUE(record->History2());
    EXPECT_TRUE(record->History2()->Steps.empty());
}

TEST_F(HistoryTest, InitHistoryOpensTheLogOnceAndThreeDWorksHaveNone) {
    SavedWorkData work;
    work.InitHistory();
    ASSERT_TRUE(work.History2());
    auto first = work.History2();
    // A second call must keep the open log; a new History would drop steps not yet written and
    // leave the board holding another object than the record.
    work.InitHistory();
    EXPECT_EQ(work.History2(), first);
    EXPECT_EQ(first->FileName(), AppPathsConfig::SavesPath() + work.Id() + ".dat.his");
    EXPECT_TRUE(fs::exists(first->FileName()));

    // For a 3D work both calls do nothing that can be seen here: no log object, no log file and no
    // call to the board.
    SavedWorkData3D work3D;
    FakeBoard board;
    work3D.InitHistory();
    work3D.Apply(board);
    EXPECT_FALSE(work3D.History2());
    EXPECT_EQ(board.calls, 0);
    EXPECT_FALSE(fs::exists(work3D.FullFileName() + ".his"));
}

TEST(SavedWorkData, NewRecordsAndTheSaveTest) {
    SavedWorkData a, b;
    // The text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(a.Id().size(), 36u);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_FALSE(a.FileName());
    EXPECT_EQ(a.FilterId(), 0);
    EXPECT_EQ(a.UvRect1(), (RectF{0, 0, 1, 1}));
    EXPECT_EQ(a.ToString(), "SavedWorkData " + a.Id());
    SavedWorkData3D c;
    EXPECT_EQ(c.ToString(), "SavedWorkData3D " + c.Id());
    EXPECT_TRUE(c.Progress().empty());

    FakeBoard board;
    // Both a null board and an empty one mean there is nothing to save.
    EXPECT_FALSE(SavedWorkData::IsNeedToSave(nullptr));
    EXPECT_FALSE(SavedWorkData::IsNeedToSave(&board));
    board.empty = false;
    EXPECT_TRUE(SavedWorkData::IsNeedToSave(&board));
}

}  // namespace
