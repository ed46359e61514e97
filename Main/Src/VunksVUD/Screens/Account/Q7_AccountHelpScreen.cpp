/*
 * Builds a page that nothing on it changes: Initialize sets the way back, makes the controls, then
 * sets up the navigation. Each build step makes its edges before the controls, because a control
 * refers to its edges by name. The overrides call BaseScreen rather than the direct parent
 * Q7_GenericScreen, so a new override has to do the same to keep the parent's layout out.
 */
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_AccountHelpScreen, "Q7_AccountHelpScreen", CLSID_Q7_AccountHelpScreen, &g_VunksVUDUnit, 0);
// Registered under the plain screen: none of the template's layout is made.
XEntityClass Q7_AccountHelpScreen::s_Class(&s_Q7_AccountHelpScreen_Record, BaseScreen::StaticClass(),
                                           &ZelFactory<Q7_AccountHelpScreen>);

namespace {
constexpr uint32_t kColourStandardIcon = 9;
}  // namespace

Q7_AccountHelpScreen::Q7_AccountHelpScreen() = default;

Q7_AccountHelpScreen::~Q7_AccountHelpScreen() {
  // The handles are let go in the reverse of the order in which Initialize fills them.
  m_Text.Reset();
  m_Logo.Reset();
  m_BackingBox.Reset();
}

void Q7_AccountHelpScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountHelpScreen>(CLSID_Q7_AccountHelpScreen, kName, true);
}

// The same key is shown by BuildContent; a text added to the page needs its key added here too.
void Q7_AccountHelpScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kHelpKey); }

void Q7_AccountHelpScreen::Initialize() {
  BaseScreen::Initialize();
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  BuildBackground();
  BuildContent();
  SetupNavigation();
}

uint32_t Q7_AccountHelpScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // The result is a fixed 20, whatever the base's update returns.
  return 20;
}

void Q7_AccountHelpScreen::CleanUp() { BaseScreen::CleanUp(); }

void Q7_AccountHelpScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  nav.SetSelected(kBackName);
  nav.SetShortcutButton(kBackName, kBackPadButton);
}

void Q7_AccountHelpScreen::BuildBackground() {
  AccountLayout::MakeEdges(AccountLayout::kBoxEdges, m_Edges);
  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("BackgroundTop", "BackgroundBot", "BackgroundLeft", "BackgroundRight");
  box.colourSet = kColourSet_Default;
  box.boxStyle = 1;
  box.sceneBin = 26;
  m_BackingBox = AddControl(&box);
}

void Q7_AccountHelpScreen::BuildContent() {
  // The inner edges go into the same m_Edges as the box's, so one member holds the whole layout.
  AccountLayout::MakeEdges(AccountLayout::kInnerEdges, m_Edges);

  // The control struct takes a pointer to this list, not the numbers themselves; static storage
  // keeps the list alive after the function returns.
  static const int32_t kLogoFrames[] = {kLogoGraphic};
  ScreenControlStruct_StaticGraphic logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AL_Logo_Top", "Main_AL_Logo_Bottom", "Main_AL_Logo_Left", "Main_AL_Logo_Right");
  logo.colourSet = kColourStandardIcon;
  logo.graphicIds = kLogoFrames;
  logo.graphicCount = 1;
  logo.startFrame = 0;
  logo.sceneBin = 28;
  m_Logo = AddControl(&logo);

  // The whole page is one text, wrapped into the box's inner edges.
  ScreenControlStruct_StaticText text;
  text.name = kTextName;
  text.screenIndex = kScreenIndex_Root;
  text.SetEdges("Main_AL_In_Top", "Main_AL_In_Bottom", "Main_AL_In_Left", "Main_AL_In_Right");
  text.textSizeEdge = "SmallFont";
  text.colourSet = kColourSet_TextButton;
  text.text = kHelpKey;
  // The text given is a key, so the look-up has to be on for the wording to appear in its place.
  text.lookUp = 1;
  text.sceneBin = 27;
  m_Text = AddControl(&text);
}
