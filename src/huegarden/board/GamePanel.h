#pragma once
// The HueGarden coloring board: the panel on which the player colours one
// picture by number. Entering it builds the board for the registry's
// current picture (InitGame); taps fill the regions of the selected number,
// one or two fingers pan and pinch, a hint flies to a region, and leaving,
// completing, quitting or pausing the application saves the progress.
//
// The board rectangle spans the picture's 1024 pixels on each side; the
// labels and controls live on the second canvas ("GamePanelCanvas/GamePanel"),
// whose label board follows the board's scale and position every frame.
//
// Saved progress is outside input: a coloring order that names unknown
// regions or repeats one is mended in memory before it replays, and a
// pure-vector region whose shape is missing still counts and can be filled,
// but nothing draws it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/MessageManager.h"
#include "src/huegarden/data/TextureInfo.h"

namespace huegarden {

class GamePanel : public BasePanel,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IDragHandler {
public:
    static constexpr const char* kTextDigital = "GamePrefabs/text_Digital";
    static constexpr const char* kBtnColor = "GamePrefabs/btn_Color";
    static constexpr const char* kHelpShowKey = "HelpShow";
    static constexpr int kSide = TextureInfo::kPictureSide;
    static constexpr float kTapThreshold = 20.0f;
    static constexpr float kSelectedScale = 1.3f;
    static constexpr std::uint8_t kPromptGrey = 100;
    static constexpr int kZoomFrames = 30;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void RecyclingResources() override;
    void GoBack() override;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Set-up.
    engine::Routine InitGame();
    void InitColoringBoard();
    void AutoColorBtn();

    // Play.
    void SelectColor(int colorId, engine::Color32 color, engine::GameObject* button);
    void DoColor();
    Part* GetTouchPart(Vec2 pixel);
    void TestDoColor(Part* part);
    // The picture pixel of a texture coordinate on the board quad, each axis
    // truncated and held inside the picture (u = 1 is the last column).
    static Vec2 PixelOf(glm::vec2 textureCoord);

    // Zoom, pan and the hint.
    engine::Routine FindPart();
    void UpdateTapBarTopUI(const MessageArgs& args);
    void AddPromptProps();
    // The pan bound for a board scale: W (s - 1) / 2.
    float PanBound(float scale) const;
    // The hint's zoom for a region on a screen, held in 1..scaleMax.
    static float HintScale(int partWidth, int partHeight, glm::vec2 screen);

    // Completion, saving and leaving.
    engine::Routine ColoringCompleted();
    void GamePanelJumpsToCompletedPanel(const MessageArgs& args);
    void Save();
    engine::Routine SaveAsync(std::function<void()> callback);
    engine::Routine SaveAsync_Colorful(std::function<void()> callback);
    void TestButton();

    // What the board shows, for tests and the scripted play.
    TextureItem* CurrentItem() const { return curGameTextureItem.get(); }
    int SelectedColorId() const { return selectedColorId; }
    int ColoredPartCount() const { return coloredPartCount; }
    int RemainPartCount() const { return remainPartCount; }
    bool IsInitGameEnded() const { return m_initGameEnded; }
    bool IsSaving() const { return m_savesRunning > 0; }
    std::size_t LabelCount() const { return dict_NumberText.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& ColorButtons() const { return colorBtnList; }
    engine::GameObject* LabelOf(const Part& part) const;
    engine::ui::RectTransform* Board() const { return coloringBoard.Get(); }
    engine::ui::RectTransform* LabelBoard() const { return gamePanelCanvas_GamePanel_ColoringBoard.Get(); }
    const std::vector<engine::MeshFilter*>& MeshFilters() const { return list_meshFilter; }
    float PixelsPerUnitOfLineArt() const { return m_lineArtPixelsPerUnit; }
    const std::vector<std::uint8_t>& ColoringPixels() const { return pixels_Coloring; }
    const std::vector<std::uint8_t>& PromptPixels() const { return pixels_Prompt; }
    engine::ui::RawImage* ColoringLayer() const { return rawImg_Coloring.Get(); }
    engine::ui::Text* ProgressText() const { return text_ColoringProgress.Get(); }
    engine::ui::Image* ProgressBar() const { return img_ColoringProgress.Get(); }
    engine::ui::Text* RemainingText() const { return text_RemaingPart.Get(); }
    engine::ui::Text* PromptsText() const { return text_NumberOfPrompts.Get(); }
    engine::GameObject* SecondCanvas() const { return gamePanelCanvas_GamePanel.Get(); }

private:
    engine::GameObject* FindOnBoardCanvas(std::string_view path) const;
    engine::GameObject* FindOnPanel(std::string_view path) const;
    void BindButton(std::string_view path, std::function<void()> action);
    bool IsPureVector() const;
    bool IsColorful() const;
    TextureInfo* Info() const;
    std::shared_ptr<HistoricalObject> Record() const;
    // Shape groups of the pure-vector picture (none otherwise).
    std::vector<std::vector<engine::TessellatedShapePtr>>* Groups() const;
    void RefillGroup(std::size_t group);
    void RefillAllGroups();
    void UploadColoring();
    void UploadPrompt();
    void FillRegion(Part& part);
    void CountFill();
    void UpdateProgress();
    void CompletionTest();
    bool Matches(const Part& part, int px, int py) const;
    void ReplayHistory();
    void BuildLabelsAndButtons();
    glm::vec2 LocalPoint(glm::vec2 screen) const;
    glm::vec2 ClampToBound(glm::vec2 position, float scale) const;
    // The zoom-back and hint animation: about kZoomFrames frames.
    engine::Routine AnimateTo(glm::vec2 targetPosition, glm::vec3 targetScale);
    void SaveByKind(std::function<void()> callback);
    engine::Routine GrabAndSave(bool pureVector, std::function<void()> callback);
    void SetTouches(bool on);

    engine::Ref<engine::ui::RectTransform> coloringBoard;
    engine::Ref<engine::ui::RawImage> rawImg_Coloring;
    engine::Ref<engine::ui::RawImage> rawImg_ColorfulColoring;
    engine::Ref<engine::ui::RawImage> rawImg_Prompt;
    engine::Ref<engine::ui::RawImage> rawImg_LineDraft;
    engine::Ref<engine::ui::RawImage> rawImg_LineDraft1;
    engine::MeshFilter* meshFilter_LineDraft = nullptr;
    std::vector<engine::MeshFilter*> list_meshFilter;
    engine::Ref<engine::GameObject> gamePanelCanvas_GamePanel;
    engine::Ref<engine::ui::RectTransform> gamePanelCanvas_GamePanel_ColoringBoard;
    engine::Ref<engine::ui::Text> text_ColoringProgress;
    engine::Ref<engine::ui::Image> img_ColoringProgress;
    engine::Ref<engine::GameObject> container_btn_Color;
    engine::Ref<engine::ui::Text> text_NumberOfPrompts;
    engine::Ref<engine::ui::Text> text_RemaingPart;
    std::vector<std::uint8_t> pixels_Coloring;
    std::vector<std::uint8_t> pixels_Prompt;
    std::vector<engine::Color32> pixels_RecolorPng;
    std::shared_ptr<TextureItem> curGameTextureItem;
    std::map<int, std::vector<Part*>> dict_DigitalPart;
    std::map<const Part*, engine::Ref<engine::GameObject>> dict_NumberText;
    std::vector<engine::Ref<engine::GameObject>> colorBtnList;
    int selectedColorId = 0;
    engine::Color32 selectedColor{0, 0, 0, 0};
    int coloredPartCount = 0;
    engine::Ref<engine::GameObject> selectedColorBtnObject;
    int remainPartCount = 0;
    bool oneFingerDrag = false;
    glm::vec2 pointerDownPos{0.0f};
    glm::vec2 oneFingerDragOffset{0.0f};
    bool twoFingerDrag = false;
    glm::vec2 twoFingerDragOffset{0.0f};
    const float zoomSpeed = 0.01f;
    const float scaleMax = 15.0f;
    int touchCircleRadius = 20;
    std::vector<bool> touchCircle;

    std::shared_ptr<engine::Texture2D> m_coloringTexture;
    std::shared_ptr<engine::Texture2D> m_colorfulTexture;
    std::shared_ptr<engine::Texture2D> m_promptTexture;
    float m_lineArtPixelsPerUnit = 1.0f;
    bool m_initGameEnded = false;
    int m_savesRunning = 0;
    bool m_listenersAdded = false;
};

}  // namespace huegarden
