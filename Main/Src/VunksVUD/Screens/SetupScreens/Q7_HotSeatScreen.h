// The pass-and-play set-up screen: two to four of the player's saved teams in a line-up of four
// team buttons, each team in an alliance group of its own (1 to 4) until the team option panel
// moves it into another; the unlocked game styles in the right-hand list (the player's own first);
// a first-visit hint and a hint on the first change of the play-cards toggle; Go once two teams in
// two groups, a human among them, and a style are chosen. The line-up lives on in the game's team
// list, from which the screen restores it when it opens again.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Ui/TextIdList.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_TeamButton;
class TeamData;

class Q7_HotSeatScreen : public Q7_GenericGameScreen {
  ZEL_DECLARE_CLASS(Q7_HotSeatScreen, XEntityClass)

 public:
  static constexpr uint32_t kTeamButtons = 4;
  static constexpr uint32_t kFirstTeamSlot = 42, kTeamSlotStep = 4;
  static constexpr uint32_t kGroups = 4;
  static constexpr int32_t kNoStyle = -1;
  static constexpr uint32_t kNoTeam = 0xFFFFFFFFu;
  static constexpr int32_t kFortIcon = 235, kGravestoneIcon = 211;
  static constexpr uint32_t kUserStyleLook = 4, kBuiltInStyleLook = 3;
  static constexpr const char* kFirstTimeKey = "FirstTimePassNPlay";
  static constexpr const char* kFirstTimeCardsKey = "FirstTimePassNPlayCards";
  static constexpr const char* kChooseStyleKey = "FEText.ChooseStyle";

  Q7_HotSeatScreen();
  ~Q7_HotSeatScreen() override;

  // Pushes the entry "Q7_HotSeatScreen" and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The name of team button p (0-3) for the navigation: "HotSeatTeamButton1".."4".
  static std::string TeamButtonName(uint32_t position);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;
  void PlayCardsHasChanged() override;
  void BuildContentList() override;
  void StartGame() override;

  void SelectInitialStyle();
  void CreateTeamButtons();
  void BuildStyleList();
  void OnAddTeamPressed();
  void OpenTeamSelection();
  // Adds the picked team to the line-up in the first free group.
  void OnTeamChosen();
  // The index of the first saved team of the same name; -1 for none or a null team.
  static int32_t FindSavedTeamIndex(const TeamData* team);
  // Appends the saved team itself to the game's teams unless a team of that name id is there.
  static void AddTeamToGame(uint32_t savedIndex);
  void RefreshTeamButtons();
  void UpdateGoButton();
  void OnTeamButtonPressed(TeamData* team, unsigned int position);
  void OnTeamOptionsChanged(TeamData* team, unsigned int position);
  void OnRemoveTeam(unsigned int position);
  void RemoveTeam(unsigned int position);
  void ChooseStyle(unsigned int scheme);
  // The rule that enables Go.
  bool CanStart() const;

  const std::vector<uint32_t>& GetLineUp() const { return m_LineUp; }
  const std::vector<uint32_t>& GetTeamGroups() const { return m_TeamGroups; }
  int32_t GetFreeGroup(uint32_t group) const { return group >= 1 && group <= kGroups ? m_FreeGroups[group - 1] : 0; }
  int32_t GetStyleIndex() const { return m_StyleIndex; }
  const XString& GetStyleName() const { return m_StyleName; }
  const TextIdList* GetStyleList() const { return m_StyleList.get(); }
  using Q7_GenericGameScreen::GetTeamButton;
  // The line-up's button at a position 0-3.
  Q7_TeamButton* GetTeamButton(uint32_t position) const {
    return position < kTeamButtons ? m_TeamButtons[position].Get() : nullptr;
  }
  uint32_t GetTeamSelectionSlot() const { return m_TeamSelectionSlot; }
  uint32_t GetPickedTeam() const { return m_PickedTeam; }
  void SetPickedTeam(uint32_t savedIndex) { m_PickedTeam = savedIndex; }

 private:
  void ShowFirstTimeHint(const char* key, const char* messageKey);
  // The scheme that a set-up made now would use: the chosen style, or without one the save's
  // current style when it names one, else the first.
  uint32_t SchemeForSetup() const;
  void SetUpGame() const;

  uint32_t m_TeamSelectionSlot = kNoPanel;
  uint32_t m_PickedTeam = kNoTeam;
  XString m_StyleName{kChooseStyleKey};
  int32_t m_StyleIndex = kNoStyle;
  std::unique_ptr<TextIdList> m_StyleList;
  ZelPtr<Q7_TeamButton> m_TeamButtons[kTeamButtons];
  std::vector<uint32_t> m_LineUp;
  int32_t m_FreeGroups[kGroups] = {1, 2, 3, 4};
  std::vector<uint32_t> m_TeamGroups;
};
