/*
 * Lays out three equal columns, one button in each, and sends a press either to the match object
 * or to the next screen. Initialize walks the kButtons table and calls CreateButton for each
 * entry, which makes the column's edges, fetches the texts and binds the handler of the same
 * index. OnRanked is the one handler that starts something here; the other two push a screen.
 * CleanUp undoes both sides, the web callbacks and the match request, before it releases the
 * buttons and edges.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"

#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_AsyncMatchMakingScreen, "Q7_AsyncMatchMakingScreen", CLSID_Q7_AsyncMatchMakingScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncMatchMakingScreen::s_Class(&s_Q7_AsyncMatchMakingScreen_Record, Q7_GenericScreen::StaticClass(),
                                                &ZelFactory<Q7_AsyncMatchMakingScreen>);

namespace {

using Self = Q7_AsyncMatchMakingScreen;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

}  // namespace

Q7_AsyncMatchMakingScreen::Q7_AsyncMatchMakingScreen() = default;

Q7_AsyncMatchMakingScreen::~Q7_AsyncMatchMakingScreen() {
  // CleanUp resets these too; repeating it does no harm and covers a screen destroyed without a
  // clean-up.
  for (ZelPtr<BaseWindow>& button : m_Buttons) button.Reset();
}

void Q7_AsyncMatchMakingScreen::ScreenStackPush() { ScreenStackPushT<Self>(CLSID_Q7_AsyncMatchMakingScreen, kName, true); }

void Q7_AsyncMatchMakingScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kTitleKey);
  // Three keys per button and the title make ten keys in all.
  for (const ButtonLook& look : kButtons)
    for (const char* key : {look.titleKey, look.subtitleKey, look.infoKey}) keys.emplace_back(key);
}

void Q7_AsyncMatchMakingScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  // Has to be set before the buttons are made: without a text manager CreateButton shows the bare
  // keys.
  m_TextMan = TextMan::GetInstance();
  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  for (uint32_t i = 0; i < kButtonCount; ++i) CreateButton(i);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

// The index is not checked here and must be below kButtonCount, as it is in the loop of
// Initialize.
void Q7_AsyncMatchMakingScreen::CreateButton(uint32_t index) {
  // The column's two edges between "LEFT" and "RIGHT": kGap from the left, then every column
  // kWidth wide with kGap between.
  char left[32], right[32];
  std::snprintf(left, sizeof left, "ButtonLeft%u", index);
  std::snprintf(right, sizeof right, "ButtonRight%u", index);
  // The left edges come out at 0.03, about 0.348 and about 0.667 of the width. The last column
  // ends at about 0.955.
  const float at = kWidth * static_cast<float>(index) + kGap * static_cast<float>(index) + kGap;
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(left, "LEFT", "LEFT", "RIGHT", at, kEdgeAxis_Horizontal));
  // Measured from the column's own left edge, which must therefore exist first.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(right, left, "LEFT", "RIGHT", kWidth, kEdgeAxis_Horizontal));

  const ButtonLook& look = kButtons[index];
  // The texts as the text manager gives them, shown as they are.
  const auto text = [this](const char* key) { return m_TextMan ? m_TextMan->GetText(key) : XString(key); };
  // Named variables, because the control structure takes only pointers to their characters and
  // reads them in AddControl.
  const XString title = text(look.titleKey), subtitle = text(look.subtitleKey), info = text(look.infoKey);
  const float margin = GetDisplayHeight() / 40.0f;

  ScreenControlStruct_MultiTextButton button;
  // Slot 0 supplies the top and bottom. The column's own left and right edges are set after this
  // call so that they are the ones that count.
  GetSlotEdges(0, &button);
  button.name = look.name;
  button.leftEdge = left;
  button.rightEdge = right;
  button.layoutMode = Q7_MultiTextButton::kStacked;
  button.textSizeEdge = "SmallFont";
  button.pad = margin;
  button.gap = margin;
  button.multiTextGap = 0;
  button.iconScale = 1.0f;
  button.boxStyle = kBoxStyle;
  button.title = title.c_str();
  button.subtitle = subtitle.c_str();
  button.multiText = info.c_str();
  button.titleIsKey = button.subtitleIsKey = button.multiTextIsKey = 0;
  button.iconGraphicId = look.icon;
  // Must keep the order of kButtons and of the Button enumeration: index 1 is the global button
  // and gets OnGlobal.
  static constexpr void (Self::*kPress[kButtonCount])() = {&Self::OnRanked, &Self::OnGlobal, &Self::OnFriendly};
  button.callback = On(kPress[index], this);
  m_Buttons[index] = AddControl(&button);
}

Q7_MultiTextButton* Q7_AsyncMatchMakingScreen::GetButton(uint32_t index) const {
  // An index past the last button gives null and reads nothing.
  return index < kButtonCount ? Q7_MultiTextButton::Cast(m_Buttons[index].Get()) : nullptr;
}

// Calls BaseScreen directly and passes its result on, so the step of Q7_GenericScreen is skipped.
uint32_t Q7_AsyncMatchMakingScreen::LogicUpdate(uint32_t timeMs) { return BaseScreen::LogicUpdate(timeMs); }

void Q7_AsyncMatchMakingScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->CancelMatchRequest();
  for (ZelPtr<BaseWindow>& button : m_Buttons) button.Reset();
  m_Edges.clear();
}

void Q7_AsyncMatchMakingScreen::OnRanked() {
  // Both checks come before the style name is emptied, so a press that is turned away leaves the
  // style of a request already under way untouched.
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return;
  // A ranked match is always played in the default style, whatever a friendly one was given.
  asyncStyleName.AssignText("");
  helper->RequestRankedMatch();
}

void Q7_AsyncMatchMakingScreen::OnGlobal() { Q7_AsyncGlobalConquestScreen::ScreenStackPush(); }

void Q7_AsyncMatchMakingScreen::OnFriendly() { Q7_AsyncFindOpponentScreen::ScreenStackPush(); }
