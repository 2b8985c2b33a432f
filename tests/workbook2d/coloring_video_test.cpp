// The replay of a 2D work: about 210 frames whatever the length of the log,
// steps of many cells ending their frame early, the live log read as it
// grows, and logs whose cells lie outside the picture (a damaged file, a
// picture replaced on the server) painting only what is in the picture.

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/History.h"
#include "src/core/works/SavedWorkData.h"
#include "src/workbook2d/ColoringVideo.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color32;
using tesselka::HistoryStep;
using tesselka::ShortVector2;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kEmpty{255, 255, 255, 0};

// Column x of a row of distinct colours, so every painted cell can be told apart.
Color32 CellColour(int i) {
    return Color32{static_cast<std::uint8_t>(i % 251), static_cast<std::uint8_t>(i / 251 % 251), 90, 255};
}

HistoryStep Step(std::initializer_list<ShortVector2> cells) {
    HistoryStep step;
    for (const ShortVector2 c : cells) step.Add(c);
    return step;
}

class ColoringVideoTest : public testsupport::RuntimeTest {
protected:
    ColoringVideoTest() {
        tesselka::AppPathsConfig::Init();
        std::filesystem::create_directories(tesselka::AppPathsConfig::SavesPath());
        m_record = std::make_shared<tesselka::SavedWorkData>();
        m_record->InitHistory();
        m_video = engine::GameObject::Create("ColoringVideo", nullptr, false)->AddComponent<tesselka::ColoringVideo>();
        m_video->InitObject();
    }
    ~ColoringVideoTest() override {
        if (m_record->History2()) m_record->History2()->Close();
    }

    // A picture of w x h distinct colours, `white` cells white from index 0.
    void MakePicture(int w, int h, int white = 0) {
        m_width = w;
        m_picture = std::make_shared<engine::Texture2D>(w, h);
        for (int i = 0; i < w * h; ++i) m_picture->SetPixel32(i % w, i / w, i < white ? kWhite : CellColour(i));
        m_picture->Apply();
    }
    ShortVector2 Cell(int i) const { return ShortVector2(static_cast<std::int32_t>(i % m_width), static_cast<std::int32_t>(i / m_width)); }
    // One one-cell step for each of the cells from..to-1.
    void AddCells(int from, int to) {
        for (int i = from; i < to; ++i) m_record->History2()->AddStep(Step({Cell(i)}));
    }
    void Add(const HistoryStep& step) { m_record->History2()->AddStep(step); }

    // Cells of the replay's image that carry the picture's colour and are
    // not white.
    int Painted() const {
        int n = 0;
        const auto progress = m_video->ProgressTexture()->Pixels32();
        const auto picture = m_picture->Pixels32();
        for (std::size_t i = 0; i < progress.size(); ++i) n += progress[i] == picture[i] && picture[i] != kWhite;
        return n;
    }

    // Starts the replay and counts the cells painted in each frame (the
    // first segment runs inside Init) until it hides itself.
    std::vector<int> Play(int maxFrames = 1000) {
        m_video->Init(m_picture, m_record);
        std::vector<int> perFrame{Painted()};
        while (m_video->gameObject().ActiveSelf() && static_cast<int>(perFrame.size()) <= maxFrames) {
            Frames(1);
            perFrame.push_back(Painted() - Total(perFrame));
        }
        return perFrame;
    }
    static int Total(const std::vector<int>& v) {
        int t = 0;
        for (int n : v) t += n;
        return t;
    }

    std::shared_ptr<tesselka::SavedWorkData> m_record;
    tesselka::ColoringVideo* m_video = nullptr;
    std::shared_ptr<engine::Texture2D> m_picture;
    int m_width = 1;
};

TEST_F(ColoringVideoTest, ALogOfOneCellStepsReplaysInAbout210Frames) {
    struct Case {
        int steps;
        std::size_t batch;
        std::size_t frames;  // frames that paint, the one inside Init included
        int perFrame;
    };
    for (const Case& c : {Case{1, 0, 1, 1}, Case{209, 0, 209, 1}, Case{210, 1, 210, 1}, Case{2100, 10, 210, 10}}) {
        SCOPED_TRACE(c.steps);
        m_record->History2()->Steps.clear();
        MakePicture(50, 42);
        AddCells(0, c.steps);
        const std::vector<int> perFrame = Play();
        EXPECT_EQ(m_video->Batch(), c.batch);
        EXPECT_EQ(Total(perFrame), c.steps);
        ASSERT_GE(perFrame.size(), c.frames);
        for (std::size_t f = 0; f < c.frames; ++f) ASSERT_EQ(perFrame[f], c.perFrame) << "frame " << f;
        // The last paint's frame waits once more before the end: nothing is
        // left for it.
        for (std::size_t f = c.frames; f < perFrame.size(); ++f) EXPECT_EQ(perFrame[f], 0);
        EXPECT_LE(perFrame.size(), c.frames + 1);
        EXPECT_FALSE(m_video->gameObject().ActiveSelf()) << "hidden at the end";
    }
}

TEST_F(ColoringVideoTest, AStepOfManyCellsEndsItsFrameAndTheNextFrameCountsFromZero) {
    MakePicture(64, 64);
    AddCells(0, 4);
    HistoryStep lasso;
    for (int i = 4; i < 54; ++i) lasso.Add(Cell(i));
    Add(lasso);
    AddCells(54, 54 + 2095);  // 2100 steps: 10 cells a frame
    const std::vector<int> perFrame = Play();
    ASSERT_GE(perFrame.size(), 3u);
    EXPECT_EQ(perFrame[0], 54) << "four cells, then the 50-cell step whole";
    EXPECT_EQ(perFrame[1], 10);
    EXPECT_EQ(perFrame[2], 10);
    EXPECT_EQ(Total(perFrame), 54 + 2095);
}

TEST_F(ColoringVideoTest, AnEmptyLogShowsTheBlankPictureAndHidesInTheSameFrame) {
    MakePicture(4, 3, 5);
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog);
        auto record = withLog ? m_record : std::make_shared<tesselka::SavedWorkData>();
        m_video->Init(m_picture, record);
        EXPECT_FALSE(m_video->gameObject().ActiveSelf());
        EXPECT_FALSE(m_video->Playing());
        const auto progress = m_video->ProgressTexture()->Pixels32();
        for (int i = 0; i < 12; ++i) EXPECT_EQ(progress[static_cast<std::size_t>(i)], i < 5 ? kWhite : kEmpty) << i;
    }
}

TEST_F(ColoringVideoTest, StepsAddedDuringTheReplayAreReplayedAtTheSameBatch) {
    MakePicture(50, 42);
    AddCells(0, 420);
    m_video->Init(m_picture, m_record);
    Frames(100);
    // 630 steps would give a batch of 3; the replay keeps the 2 it began with.
    AddCells(420, 630);
    int before = Painted(), frames = 0;
    while (m_video->gameObject().ActiveSelf()) {
        Frames(1);
        const int now = Painted();
        if (now > before) {
            ASSERT_EQ(now - before, 2);
            ++frames;
        }
        before = now;
    }
    EXPECT_EQ(m_video->Batch(), 2u);
    EXPECT_EQ(Painted(), 630);
    EXPECT_EQ(frames, (630 - 202) / 2);
}

TEST_F(ColoringVideoTest, CellsOutsideThePictureAreSkippedNotWrappedOntoOtherRows) {
    // 3 x 2: a column past the right edge, or a negative one, would land on
    // a cell of the picture through its index.
    MakePicture(3, 2);
    Add(Step({ShortVector2(std::int16_t{3}, std::int16_t{0}), ShortVector2(std::int16_t{-1}, std::int16_t{1}),
              ShortVector2(std::int16_t{1}, std::int16_t{0})}));
    Add(Step({ShortVector2(std::int16_t{-3}, std::int16_t{2})}));
    m_video->Init(m_picture, m_record);
    while (m_video->gameObject().ActiveSelf()) Frames(1);
    const auto progress = m_video->ProgressTexture()->Pixels32();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(progress[static_cast<std::size_t>(i)], i == 1 ? CellColour(1) : kEmpty) << "cell " << i;
    }
}

TEST_F(ColoringVideoTest, CellsFarOutsideAndStepsWithoutCellsPaintNothingAndCountNothing) {
    MakePicture(50, 42);
    HistoryStep none;  // no list of cells at all
    Add(none);
    Add(Step({}));
    for (int k = 0; k < 5; ++k) {
        Add(Step({ShortVector2(std::int16_t{32767}, std::int16_t{32767}), ShortVector2(std::int16_t{-32768}, std::int16_t{5}),
                  ShortVector2(std::int16_t{7}, std::int16_t{-32768}), ShortVector2(std::int16_t{50}, std::int16_t{41}),
                  ShortVector2(std::int16_t{0}, std::int16_t{42})}));
    }
    AddCells(0, 2100 - 7);
    const std::vector<int> perFrame = Play();
    ASSERT_GE(perFrame.size(), 2u);
    EXPECT_EQ(perFrame[0], 10) << "the steps that painted nothing counted nothing";
    EXPECT_EQ(perFrame[1], 10);
    EXPECT_EQ(Total(perFrame), 2100 - 7);
}

TEST_F(ColoringVideoTest, AnUnreadablePictureReplaysNothing) {
    testsupport::LogCapture log(engine::LogType::Error);
    AddCells(0, 1);
    m_video->Init(nullptr, m_record);
    EXPECT_FALSE(m_video->Playing());
    EXPECT_EQ(m_video->ProgressTexture(), nullptr);
    EXPECT_TRUE(log.Contains("no readable picture"));
}

}  // namespace
