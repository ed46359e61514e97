/*
 * Asks for confirmation and then removes one team from the save and the match set-up. Create
 * checks the record and lays the panel's edges, Setup copies the record's fields, CreateControls
 * adds the buttons and message, and OnShowing hooks up the back key. The panel ends through
 * OnDelete or OnCancel, each queueing one of the caller's callbacks before Conclude. The team is
 * held by index, not by pointer, so it is looked up again whenever it is needed.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

// The id registered here is the one Create passes to BasePanel::Create to have the panel made.
ZEL_CLASS_RECORD(Q7_DeleteTeamPanel, "Q7_DeleteTeamPanel", CLSID_Q7_DeleteTeamPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_DeleteTeamPanel::s_Class(&s_Q7_DeleteTeamPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_DeleteTeamPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_DeleteTeamPanel;

// These names tie LeftSlidingPanel, which lays the edges, to CreateControls, which measures the
// buttons and message from them.
constexpr const char* kPanelTop = "DT_PanelDeleteTop";
constexpr const char* kPanelBottom = "DT_PanelDeleteBottom";
constexpr const char* kPanelLeft = "DT_PanelDeleteLeft";
constexpr const char* kPanelRight = "DT_PanelDeleteRight";

// The cast is unchecked, so IsDeleteRecord must be tested first, as both callers do. A negative
// index is rejected before the conversion, which would turn -1 into 0xFFFFFFFF.
bool NamesSavedTeam(const BasePanelStruct& record) {
  const auto& r = static_cast<const PanelStruct_DeleteTeam&>(record);
  return r.teamIndex >= 0 && TeamAt(static_cast<uint32_t>(r.teamIndex)) != nullptr;
}

// IsOfType answers for the record's real class and makes the downcast valid; typeCode is a plain
// field that can be overwritten, so it has to agree too.
bool IsDeleteRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_DeleteTeam) && record.typeCode == kPanel_DeleteTeam;
}

}  // namespace

void PanelStruct_DeleteTeam::Reset() {
  // The base's defaults come first, so that the values below replace them and not the reverse.
  BasePanelStruct::Reset();
  typeCode = kPanel_DeleteTeam;
  screenIndex = kScreenIndex_None;
  transitionMs = 150;
  boxStyle = 1;
  modal = 1;
  removeWhenHidden = 1;
  finishedCallback.Reset();
  closedCallback.Reset();
  // A fresh record names no team, so Create and Setup refuse it until the caller sets an index.
  teamIndex = -1;
  saveFlag = 1;
}

Q7_DeleteTeamPanel::Q7_DeleteTeamPanel() = default;
Q7_DeleteTeamPanel::~Q7_DeleteTeamPanel() = default;

ZelPtr<Q7_DeleteTeamPanel> Q7_DeleteTeamPanel::Create(BasePanelStruct& record) {
  // Tested before LeftSlidingPanel writes the edges, so a refused record comes back unchanged.
  if (!IsDeleteRecord(record) || !NamesSavedTeam(record)) return {};
  std::vector<EdgeId> edges = LeftSlidingPanel(record, kPanelTop, kPanelBottom, kPanelLeft, kPanelRight);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_DeleteTeamPanel, kPanel_DeleteTeam, record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

ZelResult Q7_DeleteTeamPanel::Setup(const BasePanelStruct& record) {
  // A record naming no saved team is refused: the panel never shows or deletes another team.
  if (!IsDeleteRecord(record) || !NamesSavedTeam(record)) return ZEL_E_FAIL;
  // The fields are copied only after the base accepts the record; on failure m_TeamIndex keeps its
  // earlier value, -1 in a new panel.
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_DeleteTeam&>(record);
  m_TeamIndex = r.teamIndex;
  m_FinishedCallback = r.finishedCallback;
  m_ClosedCallback = r.closedCallback;
  m_SaveFlag = r.saveFlag != 0;
  return ZEL_OK;
}

// Falls back in two steps: an empty string without a text manager, and the key itself when the key
// has no text. A text of "Delete %TEAMNAME%?" and the name Reds give "Delete Reds?".
XString Q7_DeleteTeamPanel::ComposeMessage(const char* teamName) {
  TextMan* text = TextMan::GetInstance();
  if (!text) return XString();
  XString message = text->GetTextOrEmpty(kMessageKey);
  if (message.IsEmpty()) return XString(kMessageKey);
  // The name is shown as it stands: its own "%" must not start a colour.
  return TextMan::ReplaceToken(message.c_str(), "TEAMNAME", TextMan::EscapeMarkup(teamName).c_str());
}

void Q7_DeleteTeamPanel::CreateControls() {
  BasePanel::CreateControls();
  if (BaseScreen* screen = GetParentScreen()) {
    float m = 0, b = 0;
    ButtonRow(kPanelTop, kPanelBottom, kPanelLeft, kPanelRight, m, b);
    auto keep = [this](EdgeId id) { m_Edges.push_back(id); };
    // The row straddles the panel's lower edge: it starts 0.125 of the panel's height above that
    // edge and is 0.25 high, so half of it hangs below.
    keep(Relative("DT_ButtonsTop", kPanelBottom, kPanelTop, kPanelBottom, 0.125f, kVertical));
    keep(Relative("DT_ButtonsBottom", "DT_ButtonsTop", kPanelTop, kPanelBottom, -0.25f, kVertical));
    // m and b come from ButtonRow and are used as fractions of the panel's width. With m = 0.05
    // and b = 0.4, No spans 0.04 to 0.44 and Yes 0.54 to 0.94, so the two mirror each other.
    keep(Relative("DT_ButtonsCanLeft", kPanelLeft, kPanelLeft, kPanelRight, m - 0.01f, kHorizontal));
    keep(Relative("DT_ButtonsCanRight", "DT_ButtonsCanLeft", kPanelLeft, kPanelRight, b, kHorizontal));
    keep(Relative("DT_ButtonsDelRight", kPanelRight, kPanelLeft, kPanelRight, -(0.01f + m), kHorizontal));
    keep(Relative("DT_ButtonsDelLeft", "DT_ButtonsDelRight", kPanelLeft, kPanelRight, -b, kHorizontal));
    // The message is inset on all four sides by MarginHeight, the horizontal ones included, which
    // keeps the border equally wide all round.
    keep(Relative("DT_DelMessageTop", kPanelTop, "MarginHeight", nullptr, -1.0f, kVertical));
    keep(Relative("DT_DelMessageBottom", "DT_ButtonsTop", "MarginHeight", nullptr, 1.0f, kVertical));
    keep(Relative("DT_DelMessageLeft", kPanelLeft, "MarginHeight", nullptr, 1.0f, kHorizontal));
    keep(Relative("DT_DelMessageRight", kPanelRight, "MarginHeight", nullptr, -1.0f, kHorizontal));
    keep(Length("DT_DelMessageFont", kPanelTop, kPanelBottom, 0.18f));

    ScreenControlStruct_StaticText yes;
    yes.name = kYesName;
    yes.screenIndex = GetScreenIndex();
    yes.topEdge = "DT_ButtonsTop";
    yes.bottomEdge = "DT_ButtonsBottom";
    yes.leftEdge = "DT_ButtonsDelLeft";
    yes.rightEdge = "DT_ButtonsDelRight";
    yes.text = "FEText.Yes";
    yes.lookUp = 1;
    yes.textSizeEdge = "MediumFont";
    yes.boxStyle = 11;
    yes.sceneBin = 28;
    yes.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDelete, this);
    screen->AddControl(&yes);

    // Copied once the Yes record is complete, so both buttons share the vertical edges, text size,
    // bin and screen index; a later change to those fields above moves both.
    ScreenControlStruct_StaticText no = yes;
    no.name = kNoName;
    no.leftEdge = "DT_ButtonsCanLeft";
    no.rightEdge = "DT_ButtonsCanRight";
    no.text = "FEText.No";
    no.boxStyle = 14;
    no.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this);
    screen->AddControl(&no);

    const TeamData* team = m_TeamIndex >= 0 ? TeamAt(static_cast<uint32_t>(m_TeamIndex)) : nullptr;
    m_Message = ComposeMessage(team ? team->GetTeamName().c_str() : "");
    ScreenControlStruct_MultiLineText message;
    message.name = nullptr;
    message.screenIndex = GetScreenIndex();
    message.topEdge = "DT_DelMessageTop";
    message.bottomEdge = "DT_DelMessageBottom";
    message.leftEdge = "DT_DelMessageLeft";
    message.rightEdge = "DT_DelMessageRight";
    message.textSizeEdge = "DT_DelMessageFont";
    message.text = m_Message.c_str();
    // The text is already looked up and has the name filled in, so it must not be treated as a key
    // again.
    message.lookUp = 0;
    message.colourSet = 19;
    message.sceneBin = 28;
    message.touchScrolling = 0;
    screen->AddControl(&message);

    screen->ShowPanel(GetScreenIndex(), false);
  }
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kYesName);
  nav.AddEntry(kNoName);
  // The links follow the layout: left from Yes reaches No, and right from No returns to Yes.
  nav.SetLinks(kYesName, "L", kNoName);
  nav.SetLinks(kNoName, "R", kYesName);
  nav.SetSelected(kNoName);
  nav.SetShortcutButton(kNoName, 2);
}

void Q7_DeleteTeamPanel::CleanUp() {
  // The back entry's callback points at this panel, so it is removed before the base is torn down.
  m_Back.Remove();
  BasePanel::CleanUp();
}

// The back key gets the same handler as the No button, so both leave by one path.
void Q7_DeleteTeamPanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this)); }

void Q7_DeleteTeamPanel::OnDelete() {
  bool removed = false;
  CommonGameData* data = CommonGameData::GetInstance();
  SaveGameData* save = Save();
  const uint32_t index = m_TeamIndex >= 0 ? static_cast<uint32_t>(m_TeamIndex) : kNoTeam;
  // The list may have shrunk since the panel opened: only a saved team there is deleted.
  if (const TeamData* team = data && save ? TeamAt(index) : nullptr) {
    // The identifier is copied out because the removal from the saved list below can leave the
    // team pointer invalid.
    const XString id = team->GetTeamNameId();
    data->RemoveGameTeamByNameId(id.c_str());
    ZelRemoveMFCtr(save, DataFieldOffset(save, &save->m_Team), index, 1);
    const uint32_t current = save->GetCurrentTeamIndex();
    // After deleting index 2, a current index of 4 becomes 3 and still names the same team, 2
    // becomes 1, and 1 stays. A current index of 0 is left alone, since subtracting from it would
    // wrap round to a huge value.
    if (current != 0 && current >= index) save->SetCurrentTeamIndex(current - 1);
    // Requested after the index is corrected, so that the list and the index are already in step
    // when the save is asked for.
    if (m_SaveFlag && AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
    removed = true;
  }
  // Only a deletion that happened is reported as one; otherwise the caller hears a cancel.
  QueueFrom(removed ? m_FinishedCallback : m_ClosedCallback, this);
  Conclude(*this, m_Back, true);
}

// Changes neither the save nor the match set-up; the caller learns of it through the closed
// callback alone.
void Q7_DeleteTeamPanel::OnCancel() {
  QueueFrom(m_ClosedCallback, this);
  Conclude(*this, m_Back, false);
}

// Holds the keys CreateControls and ComposeMessage use, so a new text on the panel needs its key
// added here.
void Q7_DeleteTeamPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kMessageKey, "FEText.Yes", "FEText.No"});
}
