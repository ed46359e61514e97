/*
 * Runs a modal pop-up with a text, a picture and an OK button on behalf of the turn logic. The
 * turn logic talks to a small adapter, which forwards each call to the static functions here;
 * these reach the screen on display through s_Open, set in Initialize and cleared in CleanUp or
 * the destructor. OnOk hides the panel and raises the dismissed flag but leaves the screen open,
 * so the caller has to poll for dismissal and then call Close.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"

#include <tuple>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(Q7_AsyncReceiveScreen, "Q7_AsyncReceiveScreen", CLSID_Q7_AsyncReceiveScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncReceiveScreen::s_Class(&s_Q7_AsyncReceiveScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<Q7_AsyncReceiveScreen>);

namespace {

using Self = Q7_AsyncReceiveScreen;
constexpr const char* kFont = "SmallFont";
constexpr uint32_t kTextBoxStyle = 6;

// The opponent's name in the match's entry of the games list, "" when the list has none.
XString OpponentName() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  const ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  if (!helper || !server || !server->GetCurrentGames(&list) || !list) return XString("");
  // The count comes from the server's list, so it is kept to 0 .. kMaxListedGames before it is
  // used as an index: -1 reads as 0 and an oversized count stops at the limit.
  const int32_t n = list->count < 0 ? 0 : list->count > kMaxListedGames ? kMaxListedGames : list->count;
  for (int32_t i = 0; i < n; ++i) {
    const CurrentGameEntry& e = list->entries[i];
    if (e.gameId != helper->GetMatchId()) continue;
    // The name wanted is the other side's. A user who is not player 1 is taken to be player 2, so
    // player 1's name is returned without a second check.
    const bool first = OnlineScreenParts::IsUser(e.player1Guid, sizeof e.player1Guid);
    return first ? OnlineScreenParts::Field(e.player2Name, sizeof e.player2Name)
                 : OnlineScreenParts::Field(e.player1Name, sizeof e.player1Name);
  }
  return XString("");
}

// Holds no state of its own: each query looks at s_Open afresh, so one object can serve any number
// of screens opened and closed one after the other.
class ScreenPopUp : public IReceivedTurnPopUp {
 public:
  void Open() override { Self::ScreenStackPush(); }
  bool IsOpen() const override { return Self::GetOpen() != nullptr; }
  // With no screen open this is false, so "not dismissed" alone does not mean that the pop-up is
  // up; IsOpen tells the two apart.
  bool IsDismissed() const override { return Self::GetOpen() && Self::GetOpen()->IsDismissed(); }
  void Close() override { Self::Close(); }
};

}  // namespace

Q7_AsyncReceiveScreen::Q7_AsyncReceiveScreen() = default;

Q7_AsyncReceiveScreen::~Q7_AsyncReceiveScreen() {
  // The comparison keeps a screen destroyed late from clearing the pointer of another one that has
  // registered itself since.
  if (s_Open == this) s_Open = nullptr;
}

void Q7_AsyncReceiveScreen::ScreenStackPush() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreenIfBuilt(kName, CLSID_Q7_AsyncReceiveScreen);
}

void Q7_AsyncReceiveScreen::Close() {
  if (s_Open) s_Open->CloseAndShowPreviousScreen();
}

IReceivedTurnPopUp& Q7_AsyncReceiveScreen::PopUp() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static ScreenPopUp popUp;
  return popUp;
}

void Q7_AsyncReceiveScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTextKey, kOkKey}) keys.emplace_back(key);
}

void Q7_AsyncReceiveScreen::BuildEdges() {
  // The sides lie 14 % of the width in from left and right, and 23 % of the height in from top and
  // bottom, which leaves a box 72 % wide and 54 % high. Rows further down name the PopUp edges as
  // their base, so those four have to stay first.
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  using Row = std::tuple<const char*, uint32_t, const char*, const char*, const char*, float>;
  // The text-box edges are offsets in screen height on the horizontal axis, and the OK band
  // straddles the pop-up's bottom by 5 % of its width on each side.
  for (const auto& [name, axis, base, from, to, fraction] : std::initializer_list<Row>{
           {"PopUpTop", V, "TOP", "TOP", "BOTTOM", -0.23f},
           {"PopUpBottom", V, "BOTTOM", "TOP", "BOTTOM", 0.23f},
           {"PopUpLeft", H, "LEFT", "LEFT", "RIGHT", 0.14f},
           {"PopUpRight", H, "RIGHT", "LEFT", "RIGHT", -0.14f},
           {"panelTitleBottom", V, "PopUpTop", "TOP", "BOTTOM", -0.1f},
           {"panelLeftTextBox", H, "PopUpLeft", "TOP", "BOTTOM", 0.064f},
           {"panelRightTextBox", H, "PopUpRight", "TOP", "BOTTOM", -0.064f},
           {"panelCancelLeft", H, "PopUpLeft", "PopUpLeft", "PopUpRight", 0.08f},
           {"panelCanceRight", H, "PopUpRight", "PopUpLeft", "PopUpRight", -0.08f},
           {"panelCancelTop", V, "PopUpBottom", "PopUpLeft", "PopUpRight", 0.05f},
           {"panelCancelBottom", V, "PopUpBottom", "PopUpLeft", "PopUpRight", -0.05f}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
}

void Q7_AsyncReceiveScreen::Initialize() {
  // Registered before anything is built, so GetOpen already finds the screen while its controls
  // are being made.
  s_Open = this;
  m_Dismissed = 0;
  BaseScreen::Initialize();
  // The panel and the controls below refer to these edges by name, so they have to exist first.
  BuildEdges();

  BasePanelStruct panel;
  panel.name = kPanelName;
  panel.SetSides("PopUpTop", "PopUpBottom", "PopUpLeft", "PopUpRight", "PopUpRight");
  panel.fadeColour[0] = panel.fadeColour[1] = panel.fadeColour[2] = 0;
  panel.fadeColour[3] = 230;
  panel.boxStyle = 1;
  panel.transitionMs = 0;
  panel.modal = 1;
  panel.removeWhenHidden = 1;
  m_Panel = AddPanelToScreen<BasePanel>(panel);

  ScreenControlStruct_StaticText text;
  text.name = kTextName;
  text.screenIndex = m_Panel;
  text.SetEdges("PopUpTop", "panelTitleBottom", "panelLeftTextBox", "panelRightTextBox");
  // The text names the player whose turn it was (their name as they chose it, never markup);
  // without one the text stands as it is.
  TextMan* texts = TextMan::GetInstance();
  XString shown = texts ? texts->GetText(kTextKey) : XString(kTextKey);
  const XString opponent = OpponentName();
  if (!opponent.IsEmpty())
    shown = TextMan::ReplaceToken(shown.c_str(), "player", Q7_Contact_GridItem::ShownName(opponent.c_str()).c_str());
  // The descriptor holds a bare pointer into shown, which therefore has to live until AddControl
  // has run. The string is already looked up and filled in, hence no look-up by the control.
  text.text = shown.c_str();
  text.lookUp = 0;
  text.textSizeEdge = kFont;
  text.boxStyle = kTextBoxStyle;
  (void)AddControl(&text);

  ScreenControlStruct_StaticText ok;
  ok.name = kOkName;
  ok.screenIndex = m_Panel;
  ok.SetEdges("panelCancelTop", "panelCancelBottom", "panelCancelLeft", "panelCanceRight");
  ok.text = kOkKey;
  // Here the text is still a key, so the control does the look-up itself.
  ok.lookUp = 1;
  ok.textSizeEdge = kFont;
  ok.boxStyle = kTextBoxStyle;
  ok.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnOk, this);
  (void)AddControl(&ok);

  static constexpr int32_t kTick[] = {kGraphic};
  ScreenControlStruct_StaticGraphic tick;
  tick.name = kGraphicName;
  tick.screenIndex = m_Panel;
  tick.SetEdges("panelTitleBottom", "panelCancelTop", "PopUpLeft", "PopUpRight");
  tick.graphicIds = kTick;
  tick.graphicCount = 1;
  tick.colourSet = kGraphicColourSet;
  tick.alignment = kGraphicAlignment;
  (void)AddControl(&tick);

  ShowPanel(m_Panel);
  // The handler's index is kept so that exactly this one can be removed later; without a front end
  // it stays -1, which the removals skip.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_BackHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::OnOk, this));
  // OK is the one entry in the navigation and starts selected, so it can be pressed without the
  // pointer.
  if (BasePanel* p = GetPanel(m_Panel)) {
    ControlNavigationMap& map = p->GetNavigation();
    map.AddWindow(p);
    map.AddEntry(kOkName);
    map.SetSelected(kOkName);
  }
  // The pointer is hidden over a match: the player needs it to press OK.
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

uint32_t Q7_AsyncReceiveScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_AsyncReceiveScreen::OnOk() {
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_BackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  // Back at -1, a second press or the later CleanUp finds no handler left to remove.
  m_BackHandler = -1;
  if (m_Panel != kNoPanel) HidePanel(m_Panel);
  m_Dismissed = 1;
}

void Q7_AsyncReceiveScreen::CleanUp() {
  // Repeats what OnOk releases, because the screen may be closed without OK having been pressed.
  if (s_Open == this) s_Open = nullptr;
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_BackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
  m_BackHandler = -1;
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  BaseScreen::CleanUp();
  // The edges are let go after the base clean-up, since the panel and controls are laid out on
  // them.
  m_Edges.clear();
}
