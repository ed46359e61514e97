// The developer's bench of front-end controls, on one page: a grid of test cells with a slider,
// a masked text entry with a validity check, an icon-text button and a static graphic; six
// slide-in test panels (right, left, top and three from the bottom, the last four modal) whose
// text cells open and close each other; a card panel on which five card looks are tried on seven
// card cells; the team selection panel; a multi-line text in the text manager's colour markup;
// and the debug switches: the edge view with edge dragging, the glyph page, three simulated
// screen shapes and a button that adds 50 coins to the save in memory.
//
// It grants coins and moves the shared screen edges, so it is a developer's tool only: compiled
// and registered in developer builds alone. Nothing on it starts a match; Back leaves it. The
// counters of its test cells and its switches are process-wide and outlive the screen, as do the
// coins, the moved screen edges and the glyph page.
#pragma once
#if VUNKS_DEVELOPER
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

class BaseSliderControl;
class GridList;
class Q7_IconTextButton;
class Q7_IconTextGridItem;
class Q7_TextEntry;

class PlayScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(PlayScreen, XEntityClass)

 public:
  // The card-test modes, by the mode cell's label.
  static constexpr uint32_t kCardModes = 5;
  static constexpr uint32_t kModeCellId = 7;
  static constexpr uint32_t kToggleCellId = 666;
  // The three simulated screen shapes (width over height).
  static constexpr float kAspect15 = 1.5f, kAspect1775 = 1.775f, kAspect1333 = 1.3333334f;
  // The one text the entry's check refuses (case-sensitive).
  static constexpr const char* kRefusedText = "Bilbo";
  // The sample of the text manager's colour markup shown in "MultiPanel".
  static const char* const kMarkupSample;

  PlayScreen();
  ~PlayScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Hides the backdrop's stars, then the base's clean-up.
  void CleanUp() override;

  // The six test panels and their grids.
  void BuildTestPanels();

  // Press callbacks.
  void ShowTestPanel(int32_t index);
  void HideTestPanel(int32_t index);
  void OnTextEntered(Q7_TextEntry* entry);
  void OnCheckText(Q7_TextEntry* entry);
  void OnIconTextButton();
  void OnIconTextCell();
  void ToggleEdges();
  void ToggleInputLines();
  void ToggleControlAreas();
  void SetAspect15Layout();
  void SetAspect1775Layout();
  void SetAspect1333Layout();
  void GiveCoins();
  void ToggleFontPage();
  void OnToggleCell();
  void OnCardPressed(uint32_t id);
  void OnChangeCardMode(uint32_t id);
  void OnTestGraphicPressed();
  void OpenTeamPanel();

  // The screen laid out as on a display of the wanted aspect: the four screen edges put back on
  // the display's, then the bottom raised (a display too tall for it) or the right moved in.
  // Nothing while the display has no height.
  static void SimulateAspectRatio(float current, float wanted);
  static void ResetScreenEdges();

  int32_t GetRightPanel() const { return m_RightPanel; }
  int32_t GetLeftPanel() const { return m_LeftPanel; }
  int32_t GetMiddlePanel() const { return m_MiddlePanel; }
  int32_t GetOptionsPanel() const { return m_OptionsPanel; }
  int32_t GetCardPanel() const { return m_CardPanel; }
  int32_t GetMultiPanel() const { return m_MultiPanel; }
  int32_t GetCardMode() const { return m_CardMode; }
  GridList* GetLeftGrid() const { return m_LeftGrid.Get(); }
  GridList* GetCardGrid() const { return m_CardGrid.Get(); }
  BaseSliderControl* GetTestSlider() const { return m_TestSlider; }
  Q7_IconTextButton* GetIconTextButton() const { return m_IconTextButton.Get(); }
  Q7_IconTextGridItem* GetIconTextCell() const { return m_IconTextCell.Get(); }
  // The columns the card grid shows for a grid of that size (at least one).
  static float CardColumns(float width, float height);

  // The process-wide test state.
  struct TestState {
    uint32_t buttonArrangement = 0;
    bool buttonSelected = true;
    uint32_t cellArrangement = 0;
    bool cellSelected = true;
    uint32_t graphicAlignment = 0;
    bool inputLines = false;
    bool controlAreas = false;
  };
  static TestState& State();

  // The test buttons of the panels.
  enum Cell : uint32_t;

 private:
  // One text cell of the test buttons appended to the grid, with its own text when given.
  void AppendCell(GridList* grid, Cell cell, const char* text = nullptr);
  ZelPtr<FrontEndCallback> Press(Cell cell);
  // A test panel of the class on its four edges and slide edge; its slot, or 99999.
  template <class T>
  int32_t AddTestPanel(BasePanelStruct& record, const char* name, const char* const edges[4], const char* slide,
                       bool modal, const uint8_t fade[4]);
  // A grid of the test panels on four edges under a panel slot.
  GridList* AddTestGrid(const char* name, int32_t index, const char* const edges[4], float rows, float columns);
  void Keep(EdgeId edge) { m_Edges.push_back(std::move(edge)); }

  BaseSliderControl* m_TestSlider = nullptr;  // owned by the root window
  int32_t m_LeftPanel = kScreenIndex_None, m_RightPanel = kScreenIndex_None, m_MiddlePanel = kScreenIndex_None;
  int32_t m_OptionsPanel = kScreenIndex_None, m_CardPanel = kScreenIndex_None, m_MultiPanel = kScreenIndex_None;
  int32_t m_CardMode = 0;
  ZelPtr<GridList> m_LeftGrid, m_CardGrid;
  ZelPtr<Q7_IconTextButton> m_IconTextButton;
  ZelPtr<Q7_IconTextGridItem> m_IconTextCell;
  std::vector<EdgeId> m_Edges;

};
#endif
