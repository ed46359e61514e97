/*
 * Lays out a greeting from a table of named screen edges and remembers when the player has
 * dismissed it. Initialize first creates the edges in table order, because later rows are measured
 * from earlier ones, then fills one record per control with edge names and passes it to
 * AddControl. The title and the feature list are composed beforehand from the bundle version and
 * the text manager. The button and the back key share one way out, OnDismiss, which stores the
 * seen flag before it leaves.
 */
#include "VunksVUD/Screens/Older/Q7_NewVersionScreen.h"

#include <cstdio>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_NewVersionScreen, "Q7_NewVersionScreen", CLSID_Q7_NewVersionScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_NewVersionScreen::s_Class(&s_Q7_NewVersionScreen_Record, BaseScreen::StaticClass(),
                                          &ZelFactory<Q7_NewVersionScreen>);

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;

// Every edge of the screen: base + fraction x |to - from|.
struct EdgeRow {
  // The name is what later rows and the controls use to refer to this edge, so renaming a row
  // means changing each place that names it.
  const char* name;
  uint32_t axis;
  // The span counts without its sign, so the sign of the fraction alone sets the direction and
  // swapping from and to changes nothing. On a display 640 high, BackgroundTop is 96 below the top
  // and BackgroundBot 32 above the bottom, which leaves a box 512 high; DoneTop is then 0.25 x 512
  // = 128 above the box's bottom and DoneBot 25.6.
  const char *base, *from, *to;
  float fraction;
};
// The backing box's sides are measured by the display's height, so its side margins are 8 % of
// the height on any display.
constexpr EdgeRow kEdges[] = {
    {"BackgroundTop", kV, "TOP", "TOP", "BOTTOM", -0.15f},
    {"BackgroundBot", kV, "BOTTOM", "TOP", "BOTTOM", 0.05f},
    {"BackgroundLeft", kH, "LEFT", "TOP", "BOTTOM", 0.08f},
    {"BackgroundRight", kH, "RIGHT", "TOP", "BOTTOM", -0.08f},
    {"DoneTop", kV, "BackgroundBot", "BackgroundTop", "BackgroundBot", 0.25f},
    {"DoneBot", kV, "BackgroundBot", "BackgroundTop", "BackgroundBot", 0.05f},
    {"DoneLeft", kH, "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.35f},
    {"DoneRight", kH, "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.65f},
    {"TitleTextLeft", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.02f},
    {"TitleTextRight", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.98f},
    {"TitleTextTop", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.95f},
    {"TitleTextBot", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.81f},
    {"SubTitleTextTop", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.81f},
    {"SubTitleTextBot", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.71f},
    {"VunkLeft", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.02f},
    {"VunkRight", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.25f},
    {"FeatureLeft", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.15f},
    {"FeatureRight", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.7f},
    {"FeatureTop", kV, "BackgroundBot", "BackgroundTop", "BackgroundBot", 0.9f},
    {"ScreenShotLeft", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.6f},
    {"ScreenShotRight", kH, "BackgroundLeft", "BackgroundRight", "BackgroundLeft", 0.98f},
    {"ScreenShotTop", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.75f},
    {"ScreenShotBot", kV, "BackgroundBot", "BackgroundBot", "BackgroundTop", 0.12f},
};
// Has to equal kEdgeCount, which is private to the class and cannot be named here. Initialize runs
// to that count over both this table and m_Edges, so a new row needs both numbers raised.
static_assert(sizeof(kEdges) / sizeof(kEdges[0]) == 23);

constexpr const char* kTitleLead = "Thanks for downloading Version";
constexpr const char* kRed = "%COL(255,0,0)%";
constexpr const char* kSubTitle = "Here's all the cool stuff we've added...";
constexpr const char* kDone = "LET ME IN!";

// The order is top, bottom, left, right. All four are plain strings, so a swapped pair still
// compiles and only shows as a misplaced control.
void SetEdges(BaseScreenControlStruct& record, const char* top, const char* bottom, const char* left,
              const char* right) {
  record.topEdge = top;
  record.bottomEdge = bottom;
  record.leftEdge = left;
  record.rightEdge = right;
}

}  // namespace

Q7_NewVersionScreen::Q7_NewVersionScreen() {
  // The first screen made keeps the instance pointer; a second one made while it lives does not
  // replace it.
  if (!s_Instance) s_Instance = this;
}

Q7_NewVersionScreen::~Q7_NewVersionScreen() {
  // Cleared only by the screen that holds it, so destroying a second one leaves the first
  // registered.
  if (s_Instance == this) s_Instance = nullptr;
}

void Q7_NewVersionScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_NewVersionScreen>(CLSID_Q7_NewVersionScreen, "Q7_NewVersionScreen", true);
}

void Q7_NewVersionScreen::CollectTextKeys(std::vector<std::string>& keys) {
  char key[32];
  for (int32_t i = 1; i <= kFeatureCount; ++i) {
    // The keys count from 1 and must match those MakeFeatureText builds. The longest,
    // "NewFeature4", takes 12 bytes with its terminator, well within the 32.
    std::snprintf(key, sizeof key, "NewFeature%i", i);
    keys.emplace_back(key);
  }
}

XString Q7_NewVersionScreen::MakeTitleText() {
  const char* version = GetBundleVersion();
  XString title;
  // The colour tag comes in as an argument, so its percent signs are not read as format
  // directives. Version 2.1 gives "Thanks for downloading Version%COL(255,0,0)% 2.1!"; a null
  // version leaves just the space before the exclamation mark.
  title.Format("%s%s %s!", kTitleLead, kRed, version ? version : "");
  return title;
}

XString Q7_NewVersionScreen::MakeFeatureText() {
  XString text;
  TextMan* texts = TextMan::GetInstance();
  if (!texts) return text;
  char key[32];
  for (int32_t i = 1; i <= kFeatureCount; ++i) {
    std::snprintf(key, sizeof key, "NewFeature%i", i);
    const XString feature = texts->GetTextOrEmpty(key);
    XString line;
    // The text so far is itself an argument here, so the result goes into a separate string;
    // formatting straight into text would overwrite what is being read. Features A and B give "-
    // A", a line break, "- B" and another line break after two rounds.
    line.Format("%s- %s\n", text.c_str(), feature.c_str());
    text = line;
  }
  return text;
}

void Q7_NewVersionScreen::Initialize() {
  BaseScreen::Initialize();
  for (uint32_t i = 0; i < kEdgeCount; ++i) {
    const EdgeRow& e = kEdges[i];
    // The base, from and to edges are found by name at this moment, so a row must stand below the
    // rows it refers to: DoneTop works because both background edges were created before it.
    m_Edges[i].CreateBetween(e.name, EdgeId(ScreenEdgeManager::FindEdge(e.base)),
                             EdgeId(ScreenEdgeManager::FindEdge(e.from)), EdgeId(ScreenEdgeManager::FindEdge(e.to)),
                             e.fraction, 1.0f, e.axis, false);
  }

  ScreenControlStruct_Box backing;
  backing.name = "Backing Box";
  SetEdges(backing, "BackgroundTop", "BackgroundBot", "BackgroundLeft", "BackgroundRight");
  backing.sceneBin = 26;
  AddControl(&backing);

  ScreenControlStruct_StaticText done;
  done.name = "Done";
  SetEdges(done, "DoneTop", "DoneBot", "DoneLeft", "DoneRight");
  done.text = kDone;
  done.lookUp = 1;
  done.textSizeEdge = "SmallFont";
  // The callback is bound to this screen and is the same method the back key gets at the end, so
  // both ways out store the flag.
  done.callback = GenericCallback::ZeroParam<Q7_NewVersionScreen>::Make(&Q7_NewVersionScreen::OnDismiss, this);
  // Equal ends pin the button's rotation to 0, while the title below is given a range from -0.02
  // to 0.
  done.rotationMin = done.rotationMax = 0;
  AddControl(&done);

  // A named local keeps the characters behind c_str() alive to the end of the function, past the
  // AddControl calls for the title and for the records copied from it. A temporary would be gone
  // after the assignment.
  const XString titleText = MakeTitleText();
  ScreenControlStruct_StaticText title;
  title.name = "TitleText";
  SetEdges(title, "TitleTextTop", "TitleTextBot", "TitleTextLeft", "TitleTextRight");
  title.text = titleText.c_str();
  title.lookUp = 1;
  title.textSizeEdge = "MediumFont";
  title.rotationMin = -0.02f;
  title.rotationMax = 0;
  title.textTiltMin = 0;
  title.textTiltMax = 0.02f;
  AddControl(&title);

  // Copying the title carries over its look-up flag, rotation and tilt, so only what differs is
  // set below. A change to the title's record therefore reaches the sub-title and the feature list
  // too.
  ScreenControlStruct_StaticText subTitle = title;
  subTitle.name = "TitleText";
  SetEdges(subTitle, "SubTitleTextTop", "SubTitleTextBot", "TitleTextLeft", "TitleTextRight");
  subTitle.text = kSubTitle;
  subTitle.textSizeEdge = "SmallFont";
  AddControl(&subTitle);

  const int32_t vunk[1] = {kGraphicID_WelcomeVunk};
  ScreenControlStruct_StaticGraphic picture;
  picture.name = "VunkIcon";
  // Borrows edges of other controls: from the sub-title's bottom at 0.71 of the box height down to
  // the button's bottom at 0.05, so the picture covers 0.66 of the box and moves when either of
  // them is changed.
  SetEdges(picture, "SubTitleTextBot", "DoneBot", "VunkLeft", "VunkRight");
  picture.graphicIds = vunk;
  picture.graphicCount = 1;
  picture.shown = 1;
  AddControl(&picture);

  const XString featureText = MakeFeatureText();
  ScreenControlStruct_StaticText features = title;
  features.name = nullptr;
  SetEdges(features, "FeatureTop", "BackgroundBot", "FeatureLeft", "FeatureRight");
  features.text = featureText.c_str();
  // The lines have already been through the text manager in MakeFeatureText, so the look-up copied
  // from the title is turned off.
  features.lookUp = 0;
  features.textSizeEdge = "SmallFont";
  AddControl(&features);

  ScreenControlStruct_RecyclableGraphic shot;
  SetEdges(shot, "ScreenShotTop", "ScreenShotBot", "ScreenShotLeft", "ScreenShotRight");
  shot.imagePath = kScreenShot;
  shot.sceneBin = 28;
  shot.alignment = 0;
  shot.graphicCount = 1;
  AddControl(&shot);

  // The back key dismisses it as the button does. Through the screen's own back entry, which
  // leaving the screen takes off the back stack again.
  SetBackCallback(GenericCallback::ZeroParam<Q7_NewVersionScreen>::Make(&Q7_NewVersionScreen::OnDismiss, this));
}

uint32_t Q7_NewVersionScreen::LogicUpdate(uint32_t timeMs) { return BaseScreen::LogicUpdate(timeMs); }

void Q7_NewVersionScreen::CleanUp() { BaseScreen::CleanUp(); }

void Q7_NewVersionScreen::OnDismiss() {
  ZelLogDebugLine("Q7_NewVersionScreen Dismissed");
  // Without the store the greeting still closes, but nothing is remembered.
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance())
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, kShownKey, true, false);
  // Leaving comes last, so the flag is set before the screen below takes over and nothing here
  // touches this screen afterwards.
  ReturnToPreviousScreen();
}
