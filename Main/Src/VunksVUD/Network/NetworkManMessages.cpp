// The network prompts on the prompt screen, the check that enough players remain, and the check
// of a game set-up that came from another machine before a match is built from it.
#include <cmath>
#include <cstring>
#include <iterator>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"

namespace {
// The position of a row in kMessages is its prompt code, so rows stay in the order of the kMessage
// constants. The array has a fixed length: a row left out would shift the later codes and leave
// the last key null, which MessageText would then dereference.
struct MessageEntry {
  const char* key;
  bool ack;      // a second line asks for a button
  bool waiting;  // shown with the busy dots
};
// Codes 1-28; 0 and 29 upwards show nothing.
constexpr MessageEntry kMessages[NetworkMan::kMessageCodes] = {
    {"", false, false},
    {"Net.Working", false, false},
    {"Net.LanSwitchFail", false, false},
    {"FEText.AllPlayersLeft", true, false},
    {"Net.LanSwitchFail", false, false},
    {"FEText.Connecting", false, true},
    {"FEText.Connecting", false, true},
    {"FEText.Disconnecting", false, false},
    {"FEText.WaitingForPlayers", false, true},
    {"FEText.WaitingForPlayers", false, true},
    {"FEText.FailedToConnect", false, false},
    {"Net.DeclinedHost", false, false},
    {"Net.DeclinedJoin", false, false},
    {"FEXText.SplashMsgInvite", false, false},
    {"Net.Declined01", false, false},
    {"Net.Declined03", false, false},
    {"Prompt.Signout", false, false},
    {"FEText.NetTimeout", false, false},
    {"FEText.IncompatableNat", false, false},
    {"FEText.iPhonePorts", true, false},
    {"FEText.BeenSignedOut", true, false},
    {"Net.ServerFull", true, false},
    {"Net.PS3LostConnection", true, false},
    {"FEText.Removed", true, false},
    {"FEText.FailedToConnect", true, false},
    {"FEText.Removed", true, false},
    {"Prompt.PS3RoomDestroyed", true, false},
    {"Prompt.iPhoneServerNewer", true, false},
    {"Prompt.iPhoneBattery", true, false},
};
constexpr const char* kBeginGameKey = "FEText.BeginGame";
constexpr const char* kButtonKey = "Text.ButtonX";

// The text of the key, or the key itself when there is none.
XString TextOrKey(const char* key) {
  // The result is empty only if the key itself is: without a text manager, or with no text under
  // the key, the prompt shows the key.
  TextMan* texts = TextMan::GetInstance();
  XString text = texts ? texts->GetTextOrEmpty(key) : XString();
  if (text.IsEmpty()) text.AssignText(key);
  return text;
}

// True for codes 5, 6, 8 and 9; the bound is tested first because any code may be passed in.
bool IsWaitingCode(uint32_t code) { return code < NetworkMan::kMessageCodes && kMessages[code].waiting; }

// Whether a class of that id has a live instance.
bool HasLiveInstance(const _ZELGUID& id) {
  // Before the class registry exists, or for a class it does not know, the answer is false rather
  // than an error.
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(id) : nullptr;
  return cls && cls->GetInstanceCount() > 0;
}
}  // namespace

// Beyond the table the key is an empty string, not null, so callers may read its first character
// without a test.
const char* NetworkMan::MessageKey(uint32_t code) { return code < kMessageCodes ? kMessages[code].key : ""; }

bool NetworkMan::AsksForButton(uint32_t code) { return code < kMessageCodes && kMessages[code].ack; }

XString NetworkMan::MessageText(uint32_t code) {
  const char* key = MessageKey(code);
  // Code 0 and codes from 29 up have an empty key. Leaving here also keeps the table access below
  // within its bounds.
  if (!*key) return XString();
  XString text = TextOrKey(key);
  if (!kMessages[code].ack) return text;
  // The texts are arguments only: a text never acts as a format.
  XString line;
  // The doubled backslashes put a backslash and the letter n into the text, not a line feed. With
  // texts A, B and C the result is A, that pair twice, then B, a space and C.
  line.Format("%s\\n\\n%s %s", text.c_str(), TextOrKey(kBeginGameKey).c_str(), TextOrKey(kButtonKey).c_str());
  return line;
}

void NetworkMan::CollectTextKeys(std::vector<std::string>& keys) {
  // Starts at 1 because code 0 has no text. Codes that share a text add its key more than once,
  // and the caller's list is appended to, not cleared.
  for (uint32_t code = 1; code < kMessageCodes; ++code) keys.emplace_back(kMessages[code].key);
  keys.emplace_back(kBeginGameKey);
  keys.emplace_back(kButtonKey);
}

bool NetworkMan::ShowMessage(uint32_t code, uint32_t minimumMs) {
  // The states ask for their prompt on every update. A repeat ends here, so it neither adds the
  // prompt again nor extends the minimum time set by the first call.
  if (code == m_MessageCode) return true;
  GenericScreen* screen = GenericScreen::GetInstance();
  if (!screen) screen = GenericScreen::Open();
  const uint32_t now = ZelGetTimeMs();
  const XString name(kPromptName);
  if (m_MessageCode != kMessageNone) {
    // Only a removal waits for the minimum time; another prompt replaces the present one at once.
    // The signed difference stays right when the clock wraps: now 0xFFFFFFF0 and an end at 0x10
    // give -32, still too early.
    if (code == kMessageNone && static_cast<int32_t>(now - m_MessageShownUntil) < 0) return false;
    if (screen) screen->RemovePrompt(name);
    // The version moves once for the removal and once more for a new prompt, so a replacement
    // raises it by 2.
    ++m_DataVersion;
  }
  // The code is stored even if no screen could be opened. The request then counts as shown, the
  // sink is still told, and the waiting states go on.
  m_MessageCode = code;
  if (code != kMessageNone) {
    // The two waiting prompts of a match, for loading and resynchronising, are moved by 100 on the
    // second axis; the others keep the default place.
    const XVector3 offset = code == kMessageWaitingLoad || code == kMessageWaitingResynch ? XVector3{0, 100, 0}
                                                                                          : XVector3{0, 0, 0};
    if (screen) screen->AddPrompt(name, MessageText(code), offset, IsWaitingCode(code));
    if (s_PromptSink) s_PromptSink(MessageKey(code));
    m_MessageShownUntil = now + minimumMs;
    ++m_DataVersion;
  }
  return true;
}

// Answers true whenever there is nothing left to answer, so that a caller waiting for the button
// cannot hang on a prompt that is gone.
bool NetworkMan::IsPromptAnswered() const {
  GenericScreen* screen = GenericScreen::GetInstance();
  if (!screen) return true;
  const uint32_t count = screen->GetPromptCount();
  // The last prompt of the screen must be the network one. If another lies over it, or none is
  // left, the network prompt counts as answered.
  if (count == 0 || screen->GetPromptName(count - 1) != XString(kPromptName)) return true;
  const int32_t answer = screen->GetPromptResult(XString(kPromptName));
  return answer == 1 || answer == 2;
}

bool NetworkMan::CheckPlayersRemain() {
  const tNetPlayer* host = GetHostPlayer();
  // A host is required in every case, even with the results screen open. With one, either its peer
  // is reachable and at least two players remain, or the results screen has a live instance. A
  // reachable host that is alone therefore ends the game.
  if (host && ((!host->IsPeerUnavailable() && GetNumPlayers() > 1) || HasLiveInstance(CLSID_Q7_PostRoundScreen)))
    return true;
  Abort(kMessageAllPlayersLeft);
  return false;
}

// ---- The game set-up of another machine ----------------------------------------------------

namespace {
constexpr uint32_t kMaxTeams = 4;
constexpr uint32_t kMaxTeamVunks = 4;
// A name's field: the text and its terminating zero.
constexpr uint32_t kNameField = NetworkMan::kNameBytes;
constexpr uint32_t kMaxRoundsToWin = 100;
constexpr uint32_t kMaxHealth = 10000;
constexpr uint32_t kMaxCount = 100;
constexpr float kMaxSeconds = 3600.0f;

// The text fits its field with its zero and holds no zero of its own before that.
bool IsSoundName(const XString& text) {
  // Comparing the two lengths finds a zero inside the text: five characters with a zero in third
  // place give a length of 5 but a strlen of 2. The length must stay below the field size to leave
  // room for the final zero.
  const uint32_t length = text.GetLength();
  return length < kNameField && std::strlen(text.c_str()) == length;
}

// A name the game opens a file by (the level image): a plain name, confined to its folder.
bool IsPlainName(const XString& text) {
  if (!IsSoundName(text)) return false;
  const char* name = text.c_str();
  // Two dots in a row are refused anywhere, so a name such as a..b fails as well.
  if (std::strstr(name, "..")) return false;
  // Separators, colons and control characters are refused. The cast to unsigned matters: where
  // char is signed, bytes from 0x80 up would be negative and be taken for control characters.
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':' || static_cast<unsigned char>(*c) < 0x20) return false;
  return true;
}

// Both ends are allowed, 0 and 3600 seconds; infinities and values that are not a number fail.
bool IsSoundSeconds(float value) { return std::isfinite(value) && value >= 0.0f && value <= kMaxSeconds; }

bool IsSoundTeam(const TeamData& team) {
  if (team.GetNumVunks() == 0 || team.GetNumVunks() > kMaxTeamVunks) return false;
  if (team.GetControl() >= kTeamController_Num || team.GetAffiliation() >= kAffiliation_Num) return false;
  if (team.GetAlliedGroup() >= kMaxTeams) return false;
  if (team.m_VunkNames.GetCount() > kMaxTeamVunks || team.m_VunkClasses.GetCount() > kMaxTeamVunks) return false;
  for (uint32_t i = 0; i < team.m_VunkClasses.GetCount(); ++i)
    if (team.m_VunkClasses[i] >= kNumClasses) return false;
  for (uint32_t i = 0; i < team.m_VunkNames.GetCount(); ++i)
    if (!IsSoundName(team.m_VunkNames[i])) return false;
  // The fields are listed by hand, so a new text field of TeamData has to be added here to be
  // checked. The list holds addresses, which works because these getters return references.
  for (const XString* name : {&team.GetTeamName(), &team.GetTeamNameId(), &team.GetVictoryDance(), &team.GetGraveStone(),
                              &team.GetsSpeechBank(), &team.GetsSpeechBankPackage(), &team.GetFort(), &team.GetSkinColour(),
                              &team.GetHat(), &team.GetGlasses(), &team.GetMoustache()})
    if (!IsSoundName(*name)) return false;
  return true;
}

bool IsSoundScheme(const SchemeData& scheme) {
  if (!IsSoundSeconds(scheme.GetHotSeatTime()) || !IsSoundSeconds(scheme.GetRoundTime()) ||
      !IsSoundSeconds(scheme.GetTurnTime()) || !IsSoundSeconds(scheme.GetRetreatTime()))
    return false;
  if (scheme.GetRoundsToWin() > kMaxRoundsToWin || scheme.GetHealthPerVunk() > kMaxHealth ||
      scheme.GetHealthInCrates() > kMaxHealth)
    return false;
  if (scheme.GetWeaponCrateChancePC() > 100 || scheme.GetUtilityCrateChancePC() > 100 ||
      scheme.GetHealthCrateChancePC() > 100)
    return false;
  // One limit serves all six counts. The braces form a single list, so every getter in it must
  // return the same type or the loop does not compile.
  for (uint32_t count : {scheme.GetCratesPerTurn(), scheme.GetMagnetsOnLand(), scheme.GetSentryGunsOnLand(),
                         scheme.GetNumberOfMines(), scheme.GetNumberOfDrums(), scheme.GetTurnsToSuddenDeath()})
    if (count > kMaxCount) return false;
  if (!IsSoundName(scheme.GetSchemeHelp()) || !IsSoundName(scheme.GetSchemeHelpNet())) return false;
  // At most one entry per weapon id. The count is bounded before the loop walks the entries.
  if (scheme.m_WeaponData.GetCount() > kNumWeaponIds) return false;
  for (uint32_t i = 0; i < scheme.m_WeaponData.GetCount(); ++i) {
    const auto* weapon = static_cast<const WeaponSchemeData*>(scheme.m_WeaponData[i]);
    // The finite test is needed beside the sign test: a value that is not a number compares false
    // with 0 and would pass as a weight.
    if (!weapon || !std::isfinite(weapon->GetChanceInCrateWeight()) || weapon->GetChanceInCrateWeight() < 0.0f)
      return false;
  }
  return true;
}

bool IsSoundLand(const LandRefData& land) {
  // The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and fails like
  // any value above the last type.
  if (static_cast<uint32_t>(land.GetLandscapeType()) > kLandRefType_Fortified) return false;
  return IsPlainName(land.GetLandscapeFile());
}
}  // namespace

bool NetworkMan::IsGameSetupSound(const GameData& setup) {
  const uint32_t teams = setup.m_Team.GetCount();
  // The current team is an index into the team list, so with 2 teams only 0 and 1 pass.
  if (teams < 2 || teams > kMaxTeams || setup.GetCurrentTeam() >= teams) return false;
  // Here and for the card type the limit is the last valid value and is itself allowed; for the
  // difficulty it is a count and is not.
  if (static_cast<uint32_t>(setup.GetLogicType()) > kLogicTypeWarZone) return false;
  if (static_cast<uint32_t>(setup.GetDifficulty()) >= kNumGameDifficulties) return false;
  if (static_cast<uint32_t>(setup.GetCardsGameType()) > kCardsGameType_PlayerCards) return false;
  if (!IsSoundName(setup.GetThemeName())) return false;
  const SchemeData* scheme = setup.GetScheme();
  const LandRefData* land = setup.GetLandRef();
  if (!scheme || !IsSoundScheme(*scheme) || !land || !IsSoundLand(*land)) return false;
  uint32_t vunks = 0;
  for (uint32_t i = 0; i < teams; ++i) {
    const auto* team = static_cast<const TeamData*>(setup.m_Team[i]);
    if (!team || !IsSoundTeam(*team)) return false;
    vunks += team->GetNumVunks();
  }
  // A total of 0 counts as not filled in and passes. Otherwise it must match the teams: with teams
  // of 4 and 3 Vunks, 0 and 7 pass and 8 fails.
  return setup.GetNumVunks() == 0 || setup.GetNumVunks() == vunks;
}

// ---- State names ---------------------------------------------------------------------------

const char* NetworkMan::StateName(StateFunction state) {
  struct Named {
    StateFunction state;
    const char* name;
  };
  // Pointers to member functions cannot be switch cases, hence the table and the linear search. A
  // new state needs a row here, or its name comes back as null.
  static const Named kStates[] = {
      {&NetworkMan::UpdateIdle, "UpdateIdle"},
      {&NetworkMan::UpdateSearch1, "UpdateSearch1"},
      {&NetworkMan::UpdateSearch2, "UpdateSearch2"},
      {&NetworkMan::UpdateSearching, "UpdateSearching"},
      {&NetworkMan::UpdateStopSearch1, "UpdateStopSearch1"},
      {&NetworkMan::UpdateStopSearch2, "UpdateStopSearch2"},
      {&NetworkMan::UpdateStopped, "UpdateStopped"},
      {&NetworkMan::UpdateJoin1, "UpdateJoin1"},
      {&NetworkMan::UpdateHost1, "UpdateHost1"},
      {&NetworkMan::UpdateHost2, "UpdateHost2"},
      {&NetworkMan::UpdateCreateGame, "UpdateCreateGame"},
      {&NetworkMan::UpdateLobby, "UpdateLobby"},
      {&NetworkMan::UpdateLobby2, "UpdateLobby2"},
      {&NetworkMan::UpdateLobby3, "UpdateLobby3"},
      {&NetworkMan::UpdateLoading1, "UpdateLoading1"},
      {&NetworkMan::UpdateLoading2, "UpdateLoading2"},
      {&NetworkMan::UpdateLoading3, "UpdateLoading3"},
      {&NetworkMan::UpdateLoading4, "UpdateLoading4"},
      {&NetworkMan::UpdateLoading5, "UpdateLoading5"},
      {&NetworkMan::UpdateLoading6, "UpdateLoading6"},
      {&NetworkMan::UpdateLoading7, "UpdateLoading7"},
      {&NetworkMan::UpdateLoading8, "UpdateLoading8"},
      {&NetworkMan::UpdateTurnWait, "UpdateTurnWait"},
      {&NetworkMan::UpdateResynch, "UpdateResynch"},
      {&NetworkMan::UpdateTurnSync, "UpdateTurnSync"},
      {&NetworkMan::UpdateLTurnEntry1, "UpdateLTurnEntry1"},
      {&NetworkMan::UpdateLTurn, "UpdateLTurn"},
      {&NetworkMan::UpdateRTurnEntry1, "UpdateRTurnEntry1"},
      {&NetworkMan::UpdateRTurn, "UpdateRTurn"},
      {&NetworkMan::UpdateWaitingBath, "UpdateWaitingBath"},
      {&NetworkMan::UpdateWaitingBath1, "UpdateWaitingBath1"},
      {&NetworkMan::UpdateWaitingBath2, "UpdateWaitingBath2"},
      {&NetworkMan::UpdateCleanUp, "UpdateCleanUp"},
  };
  for (const Named& n : kStates)
    if (n.state == state) return n.name;
  return nullptr;
}
