#include "PopUpPicture.h"

#include <ctime>
#include <memory>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XEntityClass.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

const _ZELGUID CLSID_PopUpPictureScreen = {0x5eb1a001, 0x9f01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9f}};

// Frames from the showing to the picture: the buttons' grow-in is over and every text fitted.
constexpr int kSettleFrames = 30;
// The toggles' icons (kGraphicID_Human and the keyboard and mouse) and the team's class (a
// Scout) of its first Vunk.
constexpr int32_t kHumanGraphic = 38, kKeyboardMouseGraphic = 356;
constexpr uint32_t kScout = 1;
// A computer team of the middle level (its icon the robot face with three pips).
constexpr uint32_t kComputerControl = 3;

// Untilted, without an intro (the grow-in runs on the wall clock): the same frame in every run.
void Place(BaseScreenControlStruct& r, const char* name, float x, float y, float w, float h) {
  r.name = name;
  r.x = x, r.y = y, r.width = w, r.height = h;
  r.rotationMin = r.rotationMax = 0;
  r.introType = 0;
}

class PopUpPictureScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(PopUpPictureScreen, XEntityClass)

 public:
  void CleanUp() override {
    m_Controls.clear();
    m_Team.Reset();
    BaseScreen::CleanUp();
    m_Edges.clear();
  }

  // The continue prompt in the upper part of the display.
  bool Show() {
    const struct {
      const char* name;
      uint32_t axis;
      float value;
    } sides[] = {{"PicPopTop", kEdgeAxis_Vertical, 215},     {"PicPopBottom", kEdgeAxis_Vertical, 25},
                 {"PicPopLeft", kEdgeAxis_Horizontal, -260}, {"PicPopRight", kEdgeAxis_Horizontal, 260},
                 {"PicPopSlide", kEdgeAxis_Horizontal, 0}};
    for (const auto& side : sides) {
      m_Edges.push_back(std::make_unique<EdgeFixed>());
      m_Edges.back()->Create(side.name, side.axis, false, side.value, 1.0f);
    }
    using Call = GenericCallback::ZeroParam<PopUpPictureScreen>;
    PanelStruct_PopUp record;
    record.name = "Continue";
    record.topEdge = "PicPopTop";
    record.bottomEdge = "PicPopBottom";
    record.leftEdge = "PicPopLeft";
    record.rightEdge = "PicPopRight";
    record.slideEdge = "PicPopSlide";
    record.transitionMs = 0;
    record.boxStyle = 1;
    record.fadeColour[3] = 0;  // the widgets below stay undimmed
    record.Title = Q7_PopUpPanel::kContinueTitleKey;
    record.MessageText = Q7_PopUpPanel::kContinueMessageKey;
    record.ButtonText[0] = Q7_PopUpPanel::kNoKey;
    record.ButtonText[1] = Q7_PopUpPanel::kYesKey;
    record.ButtonCallback[0] = Call::Make(&PopUpPictureScreen::Pressed, this);
    record.ButtonCallback[1] = Call::Make(&PopUpPictureScreen::Pressed, this);
    m_PopUp = AddPanelToScreen<Q7_PopUpPanel>(record);
    auto* popUp = dynamic_cast<Q7_PopUpPanel*>(GetPanel(m_PopUp));
    if (!popUp) return false;
    // The grow-in runs on the wall clock: over at once, the same frame in every run.
    for (Q7_StaticText* control : {popUp->GetTitle(), popUp->GetMessage(), popUp->GetButton(0), popUp->GetButton(1)})
      if (control) control->SetIntroAnimation(0, 0, false, 0);
    // As a mouse player sees it: the selection unhighlighted (a highlighted one pulses by the
    // frame time, which a paced window measures).
    popUp->GetNavigation().SetHighlightVisible(false);
    return ShowPanel(m_PopUp) == ZEL_OK && ShowWidgets();
  }

  // Below the pop-up: a toggle in each state on the left, a computer team's button on the right.
  bool ShowWidgets() {
    using Call = GenericCallback::ZeroParam<PopUpPictureScreen>;
    const struct {
      const char* name;
      const char* title;
      int32_t icon, state;
      float y;
    } toggles[] = {{"SoundToggle", "Sound", kKeyboardMouseGraphic, 0, -60},
                   {"PlayerToggle", "Players", kHumanGraphic, 1, -140}};
    for (const auto& t : toggles) {
      ScreenControlStruct_IconToggleButton toggle;
      Place(toggle, t.name, -150, t.y, 300, 50);
      toggle.iconId = t.icon;
      toggle.title = t.title;
      toggle.titleIsKey = 0;
      toggle.redText = "FEText.Off";
      toggle.greenText = "FEText.On";
      toggle.state = t.state;
      toggle.callback = Call::Make(&PopUpPictureScreen::Pressed, this);
      m_Controls.push_back(AddControl(&toggle));
      if (!Q7_IconToggleButton::Cast(m_Controls.back().Get())) return false;
    }
    m_Team = ZelPtr<TeamData>(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
    m_Team->SetTeamName(XString("Robots"));
    m_Team->SetControl(kComputerControl);
    m_Team->SetHat(XString("Hat001"));
    m_Team->SetGlasses(XString("Glasses001"));
    m_Team->SetMoustache(XString("Moustache002"));
    m_Team->SetSkinColour(XString("Green"));
    m_Team->m_VunkClasses.Edit(1)[0] = kScout;
    ScreenControlStruct_TeamButton team;
    Place(team, "TeamSlot", 160, -100, 280, 100);
    team.team = m_Team;
    team.callback = Call::Make(&PopUpPictureScreen::Pressed, this);
    m_Controls.push_back(AddControl(&team));
    return Q7_TeamButton::Cast(m_Controls.back().Get()) != nullptr;
  }

  void See(ShellTest::PopUpPicture::Seen& seen) {
    auto* popUp = dynamic_cast<Q7_PopUpPanel*>(GetPanel(m_PopUp));
    if (!popUp) return;
    seen.popUpShown = popUp->HasPanelFlag(BasePanel::kShown);
    const auto text = [](Q7_StaticText* control) { return control ? std::string(control->GetText().c_str()) : ""; };
    seen.title = text(popUp->GetTitle());
    seen.message = text(popUp->GetMessage());
    seen.buttons[0] = text(popUp->GetButton(0));
    seen.buttons[1] = text(popUp->GetButton(1));
    for (uint32_t i = 0; i < 2 && i < m_Controls.size(); ++i)
      if (Q7_IconToggleButton* toggle = Q7_IconToggleButton::Cast(m_Controls[i].Get()))
        seen.toggleStates[i] = toggle->GetState();
    if (m_Controls.size() > 2)
      if (Q7_TeamButton* team = Q7_TeamButton::Cast(m_Controls[2].Get())) {
        seen.teamText = team->GetText().c_str();
        seen.teamIcon = team->GetIconGraphic();
        seen.teamPreview = team->GetPreview() != nullptr;
      }
  }

  void Pressed() {}

 private:
  std::vector<std::unique_ptr<EdgeFixed>> m_Edges;
  int32_t m_PopUp = -1;
  std::vector<ZelPtr<BaseWindow>> m_Controls;
  ZelPtr<TeamData> m_Team;
};

PopUpPictureScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<PopUpPictureScreen*>(man->GetCurrentScreen()) : nullptr;
}

}  // namespace

ZEL_CLASS_RECORD(PopUpPictureScreen, "PopUpPictureScreen", CLSID_PopUpPictureScreen, &g_VunksVUDUnit, 0);
XEntityClass PopUpPictureScreen::s_Class(&s_PopUpPictureScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<PopUpPictureScreen>);

namespace ShellTest::PopUpPicture {

std::string Open(InProcessShell& shell) {
  shell.WithLogic([] {
    ZelRegisterClass(PopUpPictureScreen::StaticClass());
    ZelRegisterPendingClasses();
    OSXMouse::GetInstance()->HideCursor();
  });
  if (!shell.OpenScreen(CLSID_PopUpPictureScreen, "PopUpPictureScreen", 1)) return "the pop-up screen did not come up";
  return "";
}

std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen) {
  bool shown = false;
  shell.WithLogic([&] {
    // The buttons' tilts and grow-ins come from the local generator: seeded, the same frame in
    // every run (seeded from the clock again once the frame is read).
    ZelLocalRandSeed(0x9F);
    if (PopUpPictureScreen* screen = Current()) shown = screen->Show();
  });
  if (!shown) return "the pop-up or the widgets did not show";
  shell.Frames(kSettleFrames);
  shell.WithLogic([&] {
    if (PopUpPictureScreen* screen = Current()) screen->See(seen);
  });
  std::string error = ScreenPicture::ReadFrame(shell, from, frame);
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

}  // namespace ShellTest::PopUpPicture
