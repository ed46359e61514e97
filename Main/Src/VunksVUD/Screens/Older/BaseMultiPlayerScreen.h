// The base of the older multiplayer set-up screens: the choice of which of the player's own
// saved teams plays, offered as an option row that a screen built on it adds to its menu and
// applies when it leaves. Registered with its own stack entry; nothing pushes it or derives
// from it yet.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextIdList.h"

class OptionMenuItem;
class ScrolledMenu;

class BaseMultiPlayerScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(BaseMultiPlayerScreen, XEntityClass)

 public:
  static constexpr const char* kTeamItemName = "Team";
  static constexpr const char* kTeamLabelKey = "FEText.Team";

  BaseMultiPlayerScreen();
  ~BaseMultiPlayerScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // Lists the names of the user's teams (Control 0), selects the current team's (or the user
  // team listed before it) and adds the option row of teams to the menu; the row, or null.
  OptionMenuItem* AddTeamItem(ScrolledMenu* menu);
  // The saved current team becomes the first saved team of the selected name. Without a name
  // to apply (none listed, or none matching) the current team stays as it was.
  void ApplyTeamItem();
  void GoBack() { ReturnToPreviousScreen(); }

  const TextIdList* GetTeamNames() const { return m_TeamNames.get(); }
  int32_t GetSelectedEntry() const { return m_Selected; }
  uint32_t GetCurrentTeam() const { return m_CurrentTeam; }

 private:
  std::unique_ptr<TextIdList> m_TeamNames;
  int32_t m_Selected = 0;  // the option row writes it
  uint32_t m_CurrentTeam = 0;
};
