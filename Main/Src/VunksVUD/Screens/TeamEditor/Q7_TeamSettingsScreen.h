// The team editor the main menu's Kit button opens: the four Vunks of the base settings screen,
// a title row (the team's name, which chooses another team; "...", which renames it; an
// add-team icon), seven options on the right (six appearance pickers and the statistics), a
// delete button, and the panels that choose, rename, create and delete teams. Without a team of
// the player's own only the add-team icon works. Opened by the first-run path, it starts with
// the creation panel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class Q7_IconTextButton;
class SoundInstance;

class Q7_TeamSettingsScreen : public Q7_BaseSettingsScreen {
  ZEL_DECLARE_CLASS(Q7_TeamSettingsScreen, XEntityClass)

 public:
  static constexpr uint32_t kOptions = 7;
  static constexpr uint32_t kPickers = 6;
  static constexpr uint32_t kMaxTeams = 16;
  static constexpr uint32_t kNoPanel = 99999;
  static constexpr int32_t kLockedIcon = 25, kBlankIcon = 14, kAddTeamIcon = 201;
  static constexpr const char* kDeleteName = "TSettingsDelete";
  // A built-in team's identifier is a text key with this prefix; such a team is not deleted.
  static constexpr const char* kBuiltInIdPrefix = "Team.Name.";

  Q7_TeamSettingsScreen();
  ~Q7_TeamSettingsScreen() override;

  // Pushes the editor's entry, shown at once when showNow.
  static void ScreenStackPush(bool showNow);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The network button's room given back as it was found, then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  void SetupTitle();
  void CreateOptions();
  void SetupVunks();
  // The options, title, delete button and Vunks as the current team allows.
  void RefreshTeamControls();
  // After a team was chosen, renamed, created or deleted.
  void TeamsChanged();
  void TeamChosen();
  void TeamCreationClosed();
  void ReturnToMainMenu();

  void CreateTeamStatsPanel();
  void CreateTeamSelectPanel();
  void CreateRenamePanel();
  void CreateTeamCreationPanel();
  void CreateDeleteTeamPanel();
  void DefaultTeamDeletePressed();

  // The six appearance pickers: each lists one table of the catalogue, the team's item selected.
  void CreateHatPanel();
  void CreateGlassesPanel();
  void CreateMoustachePanel();
  void CreateSpeechBankPanel();
  void CreateGravestonePanel();
  void CreateVictoryDancePanel();
  // A cell chosen: the item written into the team, the previews re-dressed, the picker closed
  // (the voice picker stays open and plays a sample of the voice).
  void HatSelected();
  void GlassesSelected();
  void MoustacheSelected();
  void SpeechBankSelected();
  void GravestoneSelected();
  void VictoryDanceSelected();
  // The picker of that position (hat 0 .. victory dance 5) is no longer open.
  void PickerClosed(uint32_t closedId);
  // The pickers' panel identifiers by position, 99999 while a picker is not open.
  uint32_t GetPickerPanel(uint32_t closedId) const;
  SoundInstance* GetSpeechPreview() const { return pSpeechPreview.Get(); }

  uint32_t GetTeamStatsPanel() const { return uTeamStatsPanel; }
  uint32_t GetTeamSelectPanel() const { return uTeamSelectPanel; }
  uint32_t GetRenamePanel() const { return uRenamePanel; }
  uint32_t GetCreatePanel() const { return uCreatePanel; }
  uint32_t GetDeletePanel() const { return uDeletePanel; }
  BaseGridItem* GetOptionCell(uint32_t i) const { return i < kOptions ? pOptionCells[i].Get() : nullptr; }
  Q7_IconTextButton* GetDeleteButton() const { return pDeleteButton.Get(); }

  static void CollectTextKeys(std::vector<std::string>& keys);

 protected:
  ZelPtr<FrontEndCallback> pHatPressed, pGlassesPressed, pMoustachePressed, pSpeechBankPressed, pGravestonePressed,
      pVictoryDancePressed, pTeamStatsPressed;
  ZelPtr<FrontEndCallback> pTeamSelectPressed, pRenamePressed, pCreatePressed, pDeletePressed,
      pDefaultTeamDeletePressed;
  ZelPtr<BaseGridItem> pOptionCells[kOptions];
  ZelPtr<Q7_IconTextButton> pDeleteButton;
  uint32_t uHatPanel = kNoPanel, uGlassesPanel = kNoPanel, uMoustachePanel = kNoPanel, uSpeechBankPanel = kNoPanel,
           uGravestonePanel = kNoPanel, uVictoryDancePanel = kNoPanel, uTeamStatsPanel = kNoPanel,
           uTeamSelectPanel = kNoPanel, uRenamePanel = kNoPanel, uCreatePanel = kNoPanel, uDeletePanel = kNoPanel;
  ZelPtr<SoundInstance> pSpeechPreview;
  uint32_t uChosenTeam = kNoTeam;

 private:
  // Builds a panel, then shows it when one was made.
  void ShowBuilt(void (Q7_TeamSettingsScreen::*build)(), const uint32_t& id);
  void OnStatsPressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateTeamStatsPanel, uTeamStatsPanel); }
  void OnTeamSelectPressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateTeamSelectPanel, uTeamSelectPanel); }
  void OnRenamePressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateRenamePanel, uRenamePanel); }
  void OnCreatePressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateTeamCreationPanel, uCreatePanel); }
  void OnDeletePressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateDeleteTeamPanel, uDeletePanel); }
  void NoOp() {}
  // Builds the picker of that position.
  void CreatePicker(uint32_t closedId);
  // The shared confirmation of the pickers that close on a choice.
  void AppearanceSelected(uint32_t closedId);
  uint32_t* PickerSlot(uint32_t closedId);
  void OnHatPressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateHatPanel, uHatPanel); }
  void OnGlassesPressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateGlassesPanel, uGlassesPanel); }
  void OnMoustachePressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateMoustachePanel, uMoustachePanel); }
  void OnSpeechBankPressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateSpeechBankPanel, uSpeechBankPanel); }
  void OnGravestonePressed() { ShowBuilt(&Q7_TeamSettingsScreen::CreateGravestonePanel, uGravestonePanel); }
  void OnVictoryDancePressed() {
    ShowBuilt(&Q7_TeamSettingsScreen::CreateVictoryDancePanel, uVictoryDancePanel);
  }

  float m_NetButtonMultiplier = 1.0f;
  bool m_NetButtonCollapsed = false;
  ZelPtr<FrontEndCallback> m_ClassChanged;
  std::vector<EdgeId> m_PickerEdges;
};
