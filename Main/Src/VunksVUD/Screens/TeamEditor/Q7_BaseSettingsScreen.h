// The screen base of the team editor: the four Vunks of the team being edited in a two-by-two
// grid, each a 3-D preview dressed in the team's look, a pressable background behind it that
// cycles the Vunk's class, and a name entry under it. It works straight on the player's save:
// the team is found among the saved teams, what it shows is copied into the screen, every
// accepted change is written back into that team at once, and leaving through the back button
// after a change asks for one auto-save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;
class Q7_TextEntry;
class Q7_VunkControl;
class TeamData;

class Q7_BaseSettingsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_BaseSettingsScreen, XEntityClass)

 public:
  static constexpr uint32_t kVunks = 4;
  // The appearance kinds, in the catalogue's order: hat, glasses, moustache, skin colour,
  // speech bank, gravestone, victory dance, fort. The first four are the preview's slots.
  static constexpr uint32_t kAppearanceKinds = 8;
  static constexpr uint32_t kAccessorySlots = 4;
  static constexpr uint32_t kNoTeam = 0xFFFFFFFFu;
  // The name rules of a Vunk (and of a team): 1 to 16 counted with every non-ASCII character
  // weighing two, at most 10.0 wide, none of these 32 characters, nor "%" or "\".
  static constexpr const char* kRefusedCharacters = "~`!@#$^&*()_-+={[}]:;\"'|\xC2\xB1\xC2\xA7<,>.?/";
  static constexpr uint32_t kNameOptions = 32;
  static constexpr float kNameMaxWidth = 10.0f;
  static constexpr int32_t kNameMaxLength = 16;
  static constexpr const char* kNewVunkNameKey = "FEText.TSettingsNewVunkName";

  Q7_BaseSettingsScreen();
  ~Q7_BaseSettingsScreen() override;

  // The generic screen, the right-hand option panel, the back callback, then the team loaded
  // (the controls come later, from CreateVunkControls).
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The team to edit found and copied into the screen and its controls.
  void LoadCurrentTeam();
  // The edges and the twelve controls of the Vunk grid.
  void CreateVunkControls();
  // The previews and name entries shown or hidden (the backgrounds stay).
  void ShowVunks(bool shown);
  // The save's current team index set, then the team loaded.
  void SelectTeam(uint32_t index);
  // The team being edited, null when none.
  TeamData* GetCurrentTeam() const;
  // Stores a look of that kind (0-7) in the team and the screen, then reloads.
  void SetAppearance(uint32_t kind, const char* name);
  // The saved teams the player made (DefaultTeam clear).
  uint32_t CountUserTeams() const;

  // The callbacks of the controls.
  void BackPressed();
  void VunkNameChanged(uint32_t vunk);
  void VunkNameEntered(uint32_t vunk);
  void VunkPressed(uint32_t vunk);

  uint32_t GetCurrentTeamIndex() const { return uCurrentTeam; }
  uint32_t GetTeamCount() const { return uTeamCount; }
  bool IsDirty() const { return bDirty; }
  uint32_t GetVunkClass(uint32_t vunk) const { return vunk < kVunks ? static_cast<uint32_t>(eVunkClasses[vunk]) : 0; }
  const XString& GetVunkName(uint32_t vunk) const { return sVunkNames[vunk < kVunks ? vunk : 0]; }
  const XString& GetAppearance(uint32_t kind) const { return sAppearance[kind < kAppearanceKinds ? kind : 0]; }
  Q7_VunkControl* GetVunkControl(uint32_t vunk) const;
  Q7_TextEntry* GetNameEntry(uint32_t vunk) const;
  Q7_StaticText* GetVunkBackground(uint32_t vunk) const;

  static void CollectTextKeys(std::vector<std::string>& keys);

  // Entry vunk of the team's names or classes made writable, four long; entries it did not
  // have start empty (a name) or kSoldier (a class).
  static void WriteVunkName(TeamData* team, uint32_t vunk, const XString& name);
  static void WriteVunkClass(TeamData* team, uint32_t vunk, uint32_t vunkClass);

 protected:
  ZelPtr<Q7_VunkControl> pVunkControls[kVunks];
  ZelPtr<Q7_TextEntry> pNameEntries[kVunks];
  ZelPtr<Q7_StaticText> pVunkBackgrounds[kVunks];
  ZelPtr<FrontEndCallback> pClassChangedCallbacks[kVunks];
  ZelPtr<FrontEndCallback> pNameChangedCallbacks[kVunks];
  int32_t eVunkClasses[kVunks] = {};
  XString sVunkNames[kVunks];
  XString sAppearance[kAppearanceKinds];
  uint32_t uCurrentTeam = kNoTeam;
  uint32_t uTeamCount = 0;
  bool bDirty = false;

 private:
  std::vector<EdgeId> m_VunkEdges;
};
