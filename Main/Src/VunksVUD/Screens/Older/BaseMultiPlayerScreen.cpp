/*
 * Lets a multiplayer set-up screen offer the user's saved teams by name and store the one picked.
 * Initialize notes the save's current team, AddTeamItem builds the name list and hands the option
 * row a pointer to m_Selected, and ApplyTeamItem turns that selection back into a team index by
 * looking the name up in the save. They must run in that order, and ApplyTeamItem before CleanUp
 * drops the names. Without a save the list stays empty and applying changes nothing.
 */
#include "VunksVUD/Screens/Older/BaseMultiPlayerScreen.h"

#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

ZEL_CLASS_RECORD(BaseMultiPlayerScreen, "BaseMultiPlayerScreen", CLSID_BaseMultiPlayerScreen, &g_VunksVUDUnit, 0);
XEntityClass BaseMultiPlayerScreen::s_Class(&s_BaseMultiPlayerScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<BaseMultiPlayerScreen>);

namespace {

constexpr uint32_t kUserControl = 0;

SaveGameData* Save() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

}  // namespace

BaseMultiPlayerScreen::BaseMultiPlayerScreen() = default;

BaseMultiPlayerScreen::~BaseMultiPlayerScreen() = default;

void BaseMultiPlayerScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<BaseMultiPlayerScreen>(CLSID_BaseMultiPlayerScreen, "BaseMultiPlayerScreen", true);
}

void BaseMultiPlayerScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kTeamLabelKey); }

void BaseMultiPlayerScreen::Initialize() {
  BaseScreen::Initialize();
  m_TeamNames.reset();
  m_Selected = 0;
  const SaveGameData* save = Save();
  m_CurrentTeam = save ? save->GetCurrentTeamIndex() : 0;
}

uint32_t BaseMultiPlayerScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void BaseMultiPlayerScreen::CleanUp() {
  BaseScreen::CleanUp();
  // The names go after the base clean-up because the option row was given their text array.
  m_TeamNames.reset();
}

OptionMenuItem* BaseMultiPlayerScreen::AddTeamItem(ScrolledMenu* menu) {
  m_TeamNames = std::make_unique<TextIdList>();
  if (const SaveGameData* save = Save())
    for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i) {
      const TeamData* team = DataElement<TeamData>(save->m_Team, i);
      // Entries are counted over user teams only, so they differ from save indexes. With saved
      // teams user, other, user and current team 2, two names are listed and m_Selected becomes 1.
      if (team && team->GetControl() == kUserControl) m_TeamNames->Add(team->GetTeamName().c_str(), 0);
      // The current team's entry, or for a team not listed the user team listed before it;
      // with none listed yet this is -1, which the clamp below turns into the last name.
      if (i == m_CurrentTeam) m_Selected = static_cast<int32_t>(m_TeamNames->GetCount()) - 1;
    }
  const uint32_t count = m_TeamNames->GetCount();
  // The selection is an unsigned index clamped to the last name.
  if (count > 0 && static_cast<uint32_t>(m_Selected) >= count) m_Selected = static_cast<int32_t>(count) - 1;
  // With no names the selection may still be -1 from the loop; zero keeps it a plain index.
  if (count == 0) m_Selected = 0;
  if (!menu) return nullptr;
  OptionMenuItem* item = menu->AddOptionItem(kTeamItemName, kTeamLabelKey, m_TeamNames->GetTexts(), count,
                                             &m_Selected, 360, 20, 0.4f, 0.45f, 1.0f, {}, 0, false);
  if (item) {
    // The names are what players typed: shown as they stand, never looked up as keys.
    item->SetLiteralValues(true);
    item->RefreshValueText();
  }
  return item;
}

void BaseMultiPlayerScreen::ApplyTeamItem() {
  const char* name = m_TeamNames ? m_TeamNames->GetText(static_cast<uint32_t>(m_Selected)) : nullptr;
  SaveGameData* save = Save();
  if (!name || !save) return;
  // The list does not keep save indexes, so the name is the only way back to the team. Where two
  // teams share a name, the first one in the save is taken.
  for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i) {
    const TeamData* team = DataElement<TeamData>(save->m_Team, i);
    if (team && std::strcmp(team->GetTeamName().c_str(), name) == 0) {
      save->SetCurrentTeamIndex(i);
      return;
    }
  }
}
