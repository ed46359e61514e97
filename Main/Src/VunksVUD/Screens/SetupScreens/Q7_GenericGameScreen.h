// The base of the local set-up screens (practice, campaign, survival, pass and play): a team
// button showing the player's current team, a play-cards toggle remembered in "bCardsOn", a Go
// button created disabled, the named edges of a master centre panel with a content panel built
// on them, and the keyboard navigation between these controls. A derived screen fills the
// right-hand list, enables Go when its choice is complete and starts its game in StartGame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/PlayCardsToggle.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_IconTextButton;
class Q7_IconToggleButton;
class Q7_StaticText;
class PanelStruct_TeamSelection;
class Q7_TeamButton;
class TeamData;

class Q7_GenericGameScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_GenericGameScreen, XEntityClass)

 public:
  static constexpr uint32_t kNoPanel = 99999;
  static constexpr uint32_t kTeamSlot = 42, kToggleSlot = PlayCardsToggle::kSlot, kGoSlot = 16;
  static constexpr int32_t kGoGraphic = 284, kCardsGraphic = PlayCardsToggle::kGraphic, kCloseGraphic = 53;
  static constexpr const char* kCardsKey = PlayCardsToggle::kSettingKey;
  enum LayoutEdge : uint32_t {
    kMasterTop, kMasterBottom, kMasterLeft, kMasterRight, kContentTitleBottom, kContentGridRight,
    kContentSliderRight, kCloseRight, kCloseLeft, kCloseTop, kCloseBottom, kLayoutEdgeCount
  };

  // A layout edge made by name: base + fraction x |P(to) - P(from)| on the axis.
  struct NamedEdge {
    const char* name;
    uint32_t axis;
    const char* base;
    const char* from;
    const char* to;
    float fraction;
  };
  // The live edge of that name, or a new one as the row gives it.
  static EdgeId MakeEdge(const NamedEdge& row);
  // Stand for the four edges of a layout slot in a row given to MakeSlotEdge.
  static constexpr const char* kSlotTop = "@top";
  static constexpr const char* kSlotBottom = "@bottom";
  static constexpr const char* kSlotLeft = "@left";
  static constexpr const char* kSlotRight = "@right";
  // MakeEdge with the slot's own edges in place of the four stand-ins.
  EdgeId MakeSlotEdge(uint32_t slot, const NamedEdge& row) const;
  // The key's text, the key itself without a text manager.
  static std::string LookUp(const char* key);

  Q7_GenericGameScreen();
  ~Q7_GenericGameScreen() override;

  // Pushes the entry "Q7_GenericGameScreen" and shows it (nothing pushes the base itself).
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The team option panel's layout for a screen of that class: 1 campaign, 2 body count, else 0.
  static int32_t TeamOptionVariantFor(const char* className);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // Reads the saved current team index, then refreshes the team button.
  void ReloadCurrentTeam();
  // Stores the current team index as the save's current team and shows that team on the button.
  // An index past the saved list takes the last team; with no saved team there is none.
  void RefreshTeamButton();
  void ShowTeamSelection();
  void ShowTeamOptions(TeamData* team);
  void OnTeamOptionsHidden();
  void TogglePlayCards();
  void OpenContentPanel();
  void HideContentPanel();

  // ---- Hooks of the derived screens --------------------------------------------------------
  // After every press of the play-cards toggle, the new state already held.
  virtual void PlayCardsHasChanged() {}
  // Once from Initialize, before the Go button exists: fills the right-hand list.
  virtual void BuildContentList() {}
  // After the content panel is built and before it is shown.
  virtual void FillContentPanel() {}
  // The Go button's action.
  virtual void StartGame() {}

  Q7_TeamButton* GetTeamButton() const { return m_TeamButton.Get(); }
  Q7_IconTextButton* GetGoButton() const { return m_GoButton.Get(); }
  Q7_IconToggleButton* GetPlayCardsToggle() const { return m_PlayCardsToggle.Get(); }
  GridList* GetContentGrid() const { return m_ContentGrid.Get(); }
  Q7_StaticText* GetContentTitle() const { return m_ContentTitle.Get(); }
  bool GetPlayCards() const { return m_PlayCards; }
  TeamData* GetCurrentTeam() const { return m_CurrentTeam; }
  uint32_t GetCurrentTeamIndex() const { return m_CurrentTeamIndex; }
  uint32_t GetContentPanelId() const { return m_ContentPanelId; }
  uint32_t GetTeamSelectionPanelId() const { return m_TeamSelectionPanelId; }
  uint32_t GetTeamOptionPanelId() const { return m_TeamOptionPanelId; }
  const EdgeId& GetLayoutEdge(LayoutEdge which) const { return m_Edges[which < kLayoutEdgeCount ? static_cast<uint32_t>(which) : 0u]; }

 protected:
  void CreatePlayCardsToggle();
  void AddTeamSelectionPanel();
  // The team selection panel's record as this screen opens it, without its result slot and
  // callback.
  static void FillTeamSelectionRecord(PanelStruct_TeamSelection& record);
  void AddContentPanel();
  // The content panel's keys: the grid, then its close button, which pad button 2 and the back
  // key press too.
  void SetupContentNavigation();
  void ReleaseContentBack();
  // Enables or disables Go; Go stays disabled while there is no current team.
  void SetGoEnabled(bool enabled);

  // A derived screen clears it in its constructor to keep the team button on the selection panel.
  bool m_TeamButtonOpensTeamOptions = true;

 private:
  void CreateLayoutEdges();

  ZelPtr<Q7_TeamButton> m_TeamButton;
  uint32_t m_CurrentTeamIndex = 0;
  ZelPtr<Q7_IconTextButton> m_GoButton;
  uint32_t m_ContentPanelId = kNoPanel;
  ZelPtr<GridList> m_ContentGrid;
  ZelPtr<Q7_StaticText> m_ContentTitle;
  ZelPtr<Q7_IconToggleButton> m_PlayCardsToggle;
  bool m_PlayCards = false;
  TeamData* m_CurrentTeam = nullptr;
  EdgeId m_Edges[kLayoutEdgeCount];
  uint32_t m_TeamSelectionPanelId = kNoPanel;
  uint32_t m_TeamOptionPanelId = kNoPanel;
  // The back key's entry while the content panel is up: it closes the panel.
  int32_t m_ContentBackId = -1;
};
