/*
 * Runs the wind-choosing panel: it builds the layout, turns button presses into a step index and
 * writes the wind speed for that step to the turn logic. Initialize picks the opening step, builds
 * the controls and links them for navigation; after that the side arrows go through SetStep, which
 * stores the step, sets the wind and redraws the small arrows together. The chosen step is also
 * held at file scope with its team and turn number, so a picker built again in the same turn can
 * carry on from it. OnOk and the early close in LogicUpdate both drop that kept step before the
 * screen closes.
 */
#include "VunksVUD/Screens/Cards/SetWindScreen.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(SetWindScreen, "SetWindScreen", CLSID_SetWindScreen, &g_VunksVUDUnit, 0);
XEntityClass SetWindScreen::s_Class(&s_SetWindScreen_Record, BaseScreen::StaticClass(), &ZelFactory<SetWindScreen>);

namespace {
using Self = SetWindScreen;
constexpr uint32_t kTextButtonColours = 2, kIconColours = 9;

// The step chosen by the team's player in a turn, kept while a covering screen stands over the
// picker (a picker of another turn, as after a match left from the pause menu, opens calm).
struct KeptStep {
  // The other fields count only while this is true; ForgetKeptStep clears this flag alone and
  // leaves the old values in place.
  bool kept = false;
  uint32_t team = 0, turn = 0;
  uint32_t step = SetWindPicker::kCalmStep;
};
// At file scope because the screen object and its m_Step may be gone by the time the picker is
// made again.
KeptStep s_Kept;

// Gives 0 when there is no team logic. SetStep stores this value and Initialize compares against
// it, so both must go on using the same helper.
uint32_t PlayingTeam() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetCurrentTeam() : 0;
}

uint32_t TurnNumber() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetTurnNumber() : 0;
}

// Indexes kSteps without a check, so step must be below kNumSteps. SetStep is the one caller, and
// its steps come from the wrapping arrow handlers, the search in Initialize or an earlier SetStep.
void SetTurnWind(uint32_t step) {
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->SetWindSpeed(SetWindPicker::kSteps[step]);
}
}  // namespace

// Also run by the constructor, so it has to work on a structure that holds nothing yet.
void SetWindScreen::SetWindPanelData_t::Reset() {
  panel = 99999;
  title.Reset();
  cloud.Reset();
  for (ZelPtr<BaseWindow>& arrow : windArrows) arrow.Reset();
  leftArrow.Reset();
  rightArrow.Reset();
  okButton.Reset();
}

// These are the keys that BuildLayout gives its two text controls, so a label changed there has to
// be changed here too.
void SetWindScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"FEText.SetWindName", "FEText.Ok"}) keys.emplace_back(key);
}

bool SetWindScreen::IsArrowShown(uint32_t step, uint32_t arrow) {
  if (step >= kNumSteps || arrow >= kNumWindArrows) return false;
  // Left arrows 0-3 show for steps 0-3 from the arrow's own index up; right arrows 4-7 for
  // steps 5-8 up to the arrow's index.
  if (arrow < 4) return step <= 3 && arrow >= step;
  // At step 5 only arrow 4 passes, and at step 8 arrows 4 to 7 do. On the left, step 0 shows
  // arrows 0 to 3 and step 3 only arrow 3. Step 4 fails both tests and shows none, which is the
  // calm picture.
  return step >= 5 && arrow <= step - 1;
}

void SetWindScreen::ForgetKeptStep() { s_Kept.kept = false; }

SetWindScreen::SetWindScreen() { SetInstance(this); }

// The comparison keeps a screen that is going away from clearing the registration of another one
// made since.
SetWindScreen::~SetWindScreen() {
  if (GetInstance() == this) SetInstance(nullptr);
}

void SetWindScreen::BuildEdges() {
  m_Edges.push_back(FindOrCreateFixedEdge("Offscreen_Top", "TOP", 5.0f));
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  using Row = std::tuple<const char*, const char*, const char*, const char*, float, float, uint32_t>;
  const char* pb = "SetWindPanel_Bottom";
  const char* pt = "SetWindPanel_Top";
  const char* pl = "SetWindPanel_Left";
  const char* pr = "SetWindPanel_Right";
  const char* cb = "CloudEdge_Bottom";
  const char* ct = "CloudEdge_Top";
  const char* cl = "CloudEdge_Left";
  const char* cr = "CloudEdge_Right";
  // Row order matters: a row names its base and span edges by string, and those belonging to this
  // panel are made by earlier rows. Heights come first, as fractions of the panel height: the
  // cloud starts 0.03 + 0.12 + 0.12 = 0.27 below the top and ends 0.12 + 0.12 = 0.24 above the
  // bottom, leaving 0.49. Widths then grow outwards from the cloud, so the panel's own sides come
  // after the arrow buttons. The small arrows start 0.17 into the cloud and take 4 x 0.165 = 0.66,
  // which leaves 0.17 on the right.
  for (const auto& [name, base, from, to, fraction, multiplier, axis] : std::initializer_list<Row>{
           {pb, "Offscreen_Top", "BOTTOM", "TOP", -0.85f, 0.0f, V},
           {pt, pb, "BOTTOM", "TOP", 0.7f, 1.0f, V},
           {"OkEdge_Top", pb, pb, pt, 0.12f, 1.0f, V},
           {"OkEdge_Bottom", pb, pb, pt, -0.04f, 1.0f, V},
           {"TitleEdge_Top", pt, pb, pt, -0.03f, 1.0f, V},
           {"TitleEdge_Bottom", "TitleEdge_Top", pb, pt, -0.12f, 1.0f, V},
           {ct, "TitleEdge_Bottom", pb, pt, -0.12f, 1.0f, V},
           {cb, "OkEdge_Top", pb, pt, 0.12f, 1.0f, V},
           {cl, "CENTER_X", cb, ct, -0.61538464f, 1.0f, H},
           {cr, "CENTER_X", cb, ct, 0.61538464f, 1.0f, H},
           {"LeftArrowEdge_Right", cl, "RIGHT", "LEFT", -0.09f, 1.0f, H},
           {"LeftArrowEdge_Left", "LeftArrowEdge_Right", cb, ct, -0.5f, 1.0f, H},
           {"RightArrowEdge_Left", cr, "RIGHT", "LEFT", 0.09f, 1.0f, H},
           {"RightArrowEdge_Right", "RightArrowEdge_Left", cb, ct, 0.5f, 1.0f, H},
           {pl, "LeftArrowEdge_Left", pb, pt, -0.03f, 1.0f, H},
           {pr, "RightArrowEdge_Right", pb, pt, 0.03f, 1.0f, H},
           {"OkEdge_Left", pl, pr, pl, 0.15f, 1.0f, H},
           {"OkEdge_Right", pr, pr, pl, -0.15f, 1.0f, H},
           {"TitleEdge_Left", pl, pr, pl, 0.03f, 1.0f, H},
           {"TitleEdge_Right", pr, pr, pl, -0.03f, 1.0f, H},
           {"WindArrow_Top", ct, cb, ct, -0.25f, 1.0f, V},
           {"WindArrow_Bottom", cb, cb, ct, 0.3f, 1.0f, V},
           {"WindArrow1_Left", cl, cr, cl, 0.17f, 1.0f, H},
           {"WindArrow1_Right", "WindArrow1_Left", cr, cl, 0.165f, 1.0f, H},
           {"WindArrow2_Left", "WindArrow1_Right", cr, cl, 0.0f, 1.0f, H},
           {"WindArrow2_Right", "WindArrow2_Left", cr, cl, 0.165f, 1.0f, H},
           {"WindArrow3_Left", "WindArrow2_Right", cr, cl, 0.0f, 1.0f, H},
           {"WindArrow3_Right", "WindArrow3_Left", cr, cl, 0.165f, 1.0f, H},
           {"WindArrow4_Left", "WindArrow3_Right", cr, cl, 0.0f, 1.0f, H},
           {"WindArrow4_Right", "WindArrow4_Left", cr, cl, 0.165f, 1.0f, H}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, multiplier, axis));
}

void SetWindScreen::BuildLayout() {
  BuildEdges();
  // It slides down from above the display.
  m_Data.panel = AddSlidingCardPanel(*this, "SetWindPanel", "SetWindPanel_Top", "SetWindPanel_Bottom",
                                     "SetWindPanel_Left", "SetWindPanel_Right", "SetWindPanel_Bottom");

  const auto text = [this](const char* name, const char* prefix, const char* font, const char* key,
                           ZelPtr<FrontEndCallback> callback) {
    ScreenControlStruct_StaticText t;
    t.name = name;
    t.screenIndex = m_Data.panel;
    const PrefixedEdges edges(prefix);
    edges.SetOn(t);
    t.textSizeEdge = font;
    t.colourSet = kTextButtonColours;
    t.text = key;
    t.lookUp = 1;
    t.callback = std::move(callback);
    return AddControl(&t);
  };
  m_Data.okButton = text("OkButton", "OkEdge", "MediumFont", "FEText.Ok",
                         GenericCallback::ZeroParam<Self>::Make(&Self::OnOk, this));
  m_Data.title = text("Title", "TitleEdge", "LargeFont", "FEText.SetWindName", nullptr);

  const auto graphic = [this](const char* name, const char* top, const char* bottom, const char* left,
                              const char* right, const int32_t* frames, uint32_t count, uint32_t frame,
                              ZelPtr<FrontEndCallback> press, ZelPtr<FrontEndCallback> hold) {
    ScreenControlStruct_StaticGraphic g;
    g.name = name;
    g.screenIndex = m_Data.panel;
    g.topEdge = top;
    g.bottomEdge = bottom;
    g.leftEdge = left;
    g.rightEdge = right;
    g.colourSet = kIconColours;
    g.graphicIds = frames;
    g.graphicCount = count;
    g.startFrame = frame;
    g.callback = std::move(press);
    // Without a hold callback the repeat fields keep their defaults. With one, holding the button
    // steps again after each kHoldMs.
    if (hold) {
      g.repeatCallback = std::move(hold);
      g.repeatDelay = kHoldMs;
      g.repeatInterval = kHoldMs;
    }
    return AddControl(&g);
  };
  // Static, so the pointers stored in graphicIds stay valid after this method returns.
  static constexpr int32_t kCloud[] = {kCloudGraphic};
  static constexpr int32_t kLeft[] = {kLeftGraphic};
  static constexpr int32_t kRight[] = {kRightGraphic};
  static constexpr int32_t kBoth[] = {kLeftGraphic, kRightGraphic};
  m_Data.cloud = graphic("CloudGraphic", "CloudEdge_Top", "CloudEdge_Bottom", "CloudEdge_Left", "CloudEdge_Right",
                         kCloud, 1, 0, nullptr, nullptr);
  m_Data.leftArrow = graphic("LeftArrow", "CloudEdge_Top", "CloudEdge_Bottom", "LeftArrowEdge_Left",
                             "LeftArrowEdge_Right", kLeft, 1, 0,
                             GenericCallback::ZeroParam<Self>::Make(&Self::StepWindLeft, this),
                             GenericCallback::ZeroParam<Self>::Make(&Self::StepWindLeft, this));
  m_Data.rightArrow = graphic("RightArrow", "CloudEdge_Top", "CloudEdge_Bottom", "RightArrowEdge_Left",
                              "RightArrowEdge_Right", kRight, 1, 0,
                              GenericCallback::ZeroParam<Self>::Make(&Self::StepWindRight, this),
                              GenericCallback::ZeroParam<Self>::Make(&Self::StepWindRight, this));
  // Eight arrows share four places: i % 4 + 1 puts arrows 0 and 4 both on the WindArrow1 edges.
  // This works because IsArrowShown never shows a left and a right arrow at the same step. The
  // start frame picks the left picture for 0 to 3 and the right one for 4 to 7.
  for (uint32_t i = 0; i < kNumWindArrows; ++i) {
    char left[24], right[24];
    std::snprintf(left, sizeof left, "WindArrow%u_Left", i % 4 + 1);
    std::snprintf(right, sizeof right, "WindArrow%u_Right", i % 4 + 1);
    m_Data.windArrows[i] =
        graphic("WindArrow", "WindArrow_Top", "WindArrow_Bottom", left, right, kBoth, 2, i < 4 ? 0 : 1, nullptr, nullptr);
  }
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
}

// Skips windows that don't exist yet, since Initialize reaches this through SetStep before
// BuildLayout has made them.
void SetWindScreen::UpdateWindArrows() {
  for (uint32_t i = 0; i < kNumWindArrows; ++i)
    if (BaseWindow* arrow = m_Data.windArrows[i].Get()) arrow->SetShown(IsArrowShown(m_Step, i));
}

// Initialize calls this as well, so merely opening a fresh picker already sets the turn's wind to
// the calm value. The team and turn are stored again on each call, which ties the kept step to the
// turn in which it was chosen.
void SetWindScreen::SetStep(uint32_t step) {
  m_Step = step;
  s_Kept.kept = true;
  s_Kept.team = PlayingTeam();
  s_Kept.turn = TurnNumber();
  s_Kept.step = step;
  SetTurnWind(step);
  UpdateWindArrows();
}

void SetWindScreen::Initialize() {
  BaseScreen::Initialize();
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  const uint32_t team = PlayingTeam();
  // Team and turn must both match: a step kept by team 1 in turn 7 is taken up again in turn 7 but
  // ignored in turn 8.
  const bool again = s_Kept.kept && s_Kept.team == team && s_Kept.turn == TurnNumber();
  m_Step = kCalmStep;
  // Finds the calm step by its value, with a small tolerance for floats; kCalmStep stands if no
  // entry is close enough to zero.
  for (uint32_t i = 0; i < kNumSteps; ++i)
    if (std::fabs(kSteps[i]) < 0.00001f) {
      m_Step = i;
      break;
    }
  m_CloseAtOnce = false;
  if (again) {
    // Made again under a covering screen that has gone: the player's step stands, unless the
    // card has already recorded the wind, in which case nothing is to be chosen any more.
    m_Step = s_Kept.step;
    const CardsMan* cards = CardsMan::GetInstance();
    m_CloseAtOnce = cards && cards->IsCardFinished(kCardSetWind, team);
  }
  // Skipped when closing at once, because SetStep would overwrite the wind the finished card has
  // recorded.
  if (!m_CloseAtOnce) SetStep(m_Step);
  BuildLayout();
  // Needed although SetStep has updated the arrows: the windows didn't exist then, so their shown
  // state is first applied here.
  UpdateWindArrows();
  ShowPanel(m_Data.panel);
  if (BasePanel* panel = GetPanel(m_Data.panel)) {
    ControlNavigationMap& map = panel->GetNavigation();
    map.Clear();
    map.AddWindow(panel);
    for (const char* name : {"LeftArrow", "RightArrow", "OkButton"}) map.AddEntry(name);
    // Each direction letter pairs with the name in the same position: from LeftArrow, R leads to
    // RightArrow and D to OkButton. Going up from OkButton lands on LeftArrow, whichever arrow it
    // was reached from.
    map.SetLinks("LeftArrow", "RD", "RightArrow", "OkButton");
    map.SetLinks("RightArrow", "LD", "LeftArrow", "OkButton");
    map.SetLinks("OkButton", "U", "LeftArrow");
    map.SetSelected("LeftArrow,LeftArrow,OkButton");
  }
}

uint32_t SetWindScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // The close waits for the first update, when Initialize has finished building the screen. The
  // flag is cleared first so that a later update can't close a second time.
  if (m_CloseAtOnce) {
    m_CloseAtOnce = false;
    ForgetKeptStep();
    CloseAndShowPreviousScreen();
  }
  return 20;
}

// Undoes what Initialize and BuildLayout set up: the instance, the gloom fade and the cursor. The
// control references are dropped only after the base's clean-up has run.
void SetWindScreen::CleanUp() {
  if (GetInstance() == this) SetInstance(nullptr);
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  // The cursor goes with the picker, as with the other card screens.
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  BaseScreen::CleanUp();
  m_Data.Reset();
  m_Edges.clear();
}

// Zero is tested before subtracting because the step is unsigned; from step 0 it goes to the last
// step, 8.
void SetWindScreen::StepWindLeft() { SetStep(m_Step == 0 ? kNumSteps - 1 : m_Step - 1); }

void SetWindScreen::StepWindRight() { SetStep(m_Step + 1 >= kNumSteps ? 0 : m_Step + 1); }

// No wind is set here, as SetStep did so on the last change. Dropping the kept step makes another
// picker opened in the same turn start calm.
void SetWindScreen::OnOk() {
  ForgetKeptStep();
  // Destroyed here, not only by showing the screen below: over a match nothing is below, and
  // the picker would stay (and its card wait) for ever.
  CloseAndShowPreviousScreen();
}
