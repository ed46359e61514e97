// The team editor's pickers end to end through the player's path, headless over the game's real
// start-up in this process (SDL's dummy driver, keys and the mouse through SDL's queue): with the
// keyboard only, the hat option, an arrow to the next hat and Return dress the team; with the
// mouse only, the voice option and a click on a voice play its sample through an OpenAL Soft
// loopback device, and the back arrow closes the picker. Then the team option panel of an
// ordinary match slid in over the editor in a window on the tests' X server, compared with
// TeamOptionFrame.png beside this file (VUNKS_TEAM_OPTION_PICTURE_REWRITE=1 writes it afresh).
#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <string>

#include "InProcessShell.h"
#include "ScreenPicture.h"
#include "Support/PictureFrame.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XRandom.h"
#include "XvfbServer.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/OpenALSoundPlayer.h"
#include "XSound/SoundInstance.h"

namespace {

using ShellTest::InProcessShell;

// Handed to OpenALSoundPlayer::SetDeviceOpener by the voice test, so the player gets this device
// and the attributes its context is made with.
OpenALSoundPlayer::Device OpenLoopback() {
  // Pairs of key and value ended by 0: mono, float samples, 44100 Hz. Static, so that the array
  // outlives the call that returns it.
  static const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, 44100, 0};
  // An extension's function has to be looked up by name while running; where it isn't offered the
  // lookup gives null, and the device returned is null as well.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  return {open ? open(nullptr) : nullptr, attributes};
}

// Looks the editor up afresh on each call, and gives null when there is no front end or another
// screen is current. Call it from within WithLogic, as the tests here do, and keep no pointer from
// one step to the next.
Q7_TeamSettingsScreen* Editor() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<Q7_TeamSettingsScreen*>(man->GetCurrentScreen()) : nullptr;
}

// Three teams of the player's own, the first current and wearing no hat, then the editor.
void OpenEditor(InProcessShell& shell) {
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  bool made = false;
  // An early return in this block leaves `made` false, which the assertion after it turns into a
  // failure.
  shell.WithLogic([&made] {
    CommonGameData* data = CommonGameData::GetInstance();
    if (!data || !data->ReadSaveGameData()) return;
    // The new teams' names and looks, and the previews' idles, the same in every run.
    ZelRandSeed(11);
    // Both seeds have to be set before the first AddNewTeam, which would otherwise draw from
    // whatever state the generators were in.
    ZelLocalRandSeed(7);
    for (const char* name : {"Cid", "Bob", "Ann"}) {
      const uint32_t index = data->AddNewTeam(false);
      TeamData* team = DataElement<TeamData>(data->ReadSaveGameData()->m_Team, index);
      if (!team) return;
      team->SetTeamName(XString(name));
      team->SetHat(XString());
    }
    data->ReadSaveGameData()->SetCurrentTeamIndex(0);
    made = true;
  });
  ASSERT_TRUE(made);
  // The teams and the current index are in the save by now, ahead of the editor being opened on
  // them.
  ASSERT_TRUE(shell.OpenScreen(CLSID_Q7_TeamSettingsScreen, "Q7_TeamSettingsScreen"));
  shell.Frames(20);
}

// The middle of a window of the current screen, about the display's centre.
bool CentreOf(InProcessShell& shell, BaseWindow* (*find)(), float& x, float& y) {
  // x and y are written only when `find` gives a window; on false they keep the caller's values.
  // `find` is a plain function pointer, so the lambdas passed in capture nothing and reach the
  // screen through Editor().
  bool found = false;
  shell.WithLogic([&] {
    if (BaseWindow* window = find()) {
      const XVector3 p = window->GetAbsolutePosition();
      x = p.x;
      y = p.y;
      found = true;
    }
  });
  return found;
}

TEST(TeamPickerRoad, TheKeyboardDressesTheTeamInTheNextHat) {
  // Has to come before the shell is made, since SDL reads the variable when its video starts. The
  // last argument overwrites the "x11" that the test program's main sets.
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  InProcessShell shell(false);
  OpenEditor(shell);
  EXPECT_EQ(shell.FocusedName(), "GnrcScrnRightPanel") << "the options hold the focus, the hat first";
  shell.Key(SDL_SCANCODE_RETURN, 20);
  std::string focus;
  // Not the 0 expected below, so a block that returns early without finding the picker can't pass
  // for a team with no hat.
  int32_t selected = -2;
  shell.WithLogic([&] {
    Q7_TeamSettingsScreen* s = Editor();
    // Pickers are reached by option number, 0 for the hat and 3 for the voice: the option gives a
    // panel index, the index the panel.
    auto* picker = s ? dynamic_cast<Q7_VunkCustomizationPanel*>(s->GetPanel(static_cast<int32_t>(s->GetPickerPanel(0))))
                     : nullptr;
    if (!picker) return;
    focus = picker->GetNavigation().GetSelected().c_str();
    selected = picker->GetSelectedId();
  });
  ASSERT_EQ(focus, "HatSelectGrid") << "the hat picker is open";
  EXPECT_EQ(selected, 0) << "on the team's hat: none";
  // One step right moves from id 0 to id 1, which is why GetHatName(1) is the name expected on the
  // team and on the previews.
  shell.Key(SDL_SCANCODE_RIGHT, 3);
  shell.Key(SDL_SCANCODE_RETURN, 20);
  shell.WithLogic([] {
    Q7_TeamSettingsScreen* s = Editor();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetPickerPanel(0), Q7_TeamSettingsScreen::kNoPanel) << "the picker closed";
    const TeamData* team = s->GetCurrentTeam();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->GetHat().c_str(), std::string(GetHatName(1).c_str()));
    // The team's data and the figures on show are separate, so the hat is looked for on each
    // preview too, in accessory slot 0.
    for (uint32_t v = 0; v < Q7_BaseSettingsScreen::kVunks; ++v) {
      ASSERT_TRUE(s->GetVunkControl(v));
      EXPECT_EQ(s->GetVunkControl(v)->GetAccessory(0).c_str(), std::string(GetHatName(1).c_str())) << v;
    }
  });
}

TEST(TeamPickerRoad, TheMouseChoosesAVoiceThatIsHeardAndTheBackArrowCloses) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  // Set before the shell is made, so that it is in place when the game's start-up opens its sound
  // device.
  OpenALSoundPlayer::SetDeviceOpener(&OpenLoopback);
  InProcessShell shell(false);
  OpenEditor(shell);
  float x = 0, y = 0;
  ASSERT_TRUE(CentreOf(shell, [] { return Editor() ? static_cast<BaseWindow*>(Editor()->GetOptionCell(3)) : nullptr; },
                       x, y));
  shell.Click(x, y);
  shell.Frames(20);
  ASSERT_TRUE(CentreOf(
      shell,
      [] {
        Q7_TeamSettingsScreen* s = Editor();
        auto* picker = s ? dynamic_cast<Q7_VunkCustomizationPanel*>(s->GetPanel(static_cast<int32_t>(s->GetPickerPanel(3))))
                         : nullptr;
        // The item with id 2 is clicked, and the same 2 picks the expected name from
        // GetSpeechBankName below.
        return picker && picker->GetGrid() ? static_cast<BaseWindow*>(picker->GetGrid()->FindItemById(2)) : nullptr;
      },
      x, y))
      << "the voice picker is open";
  shell.Click(x, y);
  // Kept short, because IsPlaying below holds only until the sample ends.
  shell.Frames(4);
  shell.WithLogic([] {
    Q7_TeamSettingsScreen* s = Editor();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->GetCurrentTeam());
    EXPECT_EQ(s->GetCurrentTeam()->GetsSpeechBank().c_str(), std::string(GetSpeechBankName(2).c_str()));
    SoundInstance* sample = s->GetSpeechPreview();
    ASSERT_TRUE(sample) << "a sample of the voice started";
    // rfind from position 0 matches only at the start, so this asks for a prefix. The closing
    // slash matters: for a bank "Abc" the name "Speech/Abc/x" passes and "Speech/AbcD/x" does not.
    // Which of the bank's samples was played is left open.
    EXPECT_EQ(std::string(sample->GetName().c_str()).rfind(std::string("Speech/") + GetSpeechBankName(2).c_str() + "/", 0),
              0u)
        << sample->GetName().c_str();
    EXPECT_TRUE(sample->IsPlaying());
    // Unlike the hat's Return, which closed its picker, the click on a voice leaves this one up,
    // and the next step needs it for its arrow.
    EXPECT_NE(s->GetPickerPanel(3), Q7_TeamSettingsScreen::kNoPanel) << "the picker stays open";
  });
  float backX = 0, backY = 0;
  ASSERT_TRUE(CentreOf(
      shell,
      [] {
        Q7_TeamSettingsScreen* s = Editor();
        BasePanel* picker = s ? s->GetPanel(static_cast<int32_t>(s->GetPickerPanel(3))) : nullptr;
        return picker ? picker->FindChild("SpeechBankSelectClose") : nullptr;
      },
      backX, backY));
  shell.Click(backX, backY);
  shell.Frames(20);
  shell.WithLogic([] {
    Q7_TeamSettingsScreen* s = Editor();
    ASSERT_TRUE(s) << "the editor stays";
    EXPECT_EQ(s->GetPickerPanel(3), Q7_TeamSettingsScreen::kNoPanel);
  });
  // The opener is static and outlives this shell, so it is put back for the tests that run later
  // in the same process.
  OpenALSoundPlayer::SetDeviceOpener(nullptr);
}

TEST(TeamPickerRoad, TheTeamOptionPanelOfAnOrdinaryMatchMatchesItsPicture) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  // Set again here because the tests above leave "dummy" in the environment of this same process.
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "x11", 1), 0);
  InProcessShell shell(true, ShellTest::ScreenPicture::kWidth, ShellTest::ScreenPicture::kHeight);
  OpenEditor(shell);
  bool shown = false;
  shell.WithLogic([&shown] {
    // A cursor drawn into the window would become part of the compared frame.
    OSXMouse::GetInstance()->HideCursor();
    Q7_TeamSettingsScreen* s = Editor();
    TeamData* team = s ? s->GetCurrentTeam() : nullptr;
    if (!team) return;
    // Fixed values, set before the panel is added, so that what it shows of the team does not
    // depend on how the team was made.
    team->SetNumVunks(3);
    team->SetControl(2);
    team->SetAlliedGroup(2);
    PanelStruct_TeamOption record;
    record.name = "TeamOption";
    record.modal = 1;
    record.mode = PanelStruct_TeamOption::kStandard;
    record.team = ZelPtr<TeamData>(team);
    record.teamSlots = {0};
    const int32_t index = s->AddPanelToScreen<Q7_TeamOptionPanel>(record);
    // ShowPanel is reached only with a valid index; a panel that can't be added or can't be shown
    // leaves `shown` false.
    shown = index != kScreenIndex_None && s->ShowPanel(index) == ZEL_OK;
  });
  ASSERT_TRUE(shown);
  // Gives the panel time to finish sliding in; a frame read earlier would catch it on its way.
  shell.Frames(30);
  VunksTest::Frame frame;
  // ReadFrame answers with an empty string on success and otherwise with the reason, which the
  // failed assertion then prints.
  ASSERT_EQ(ShellTest::ScreenPicture::ReadFrame(shell, ShellTest::ScreenPicture::ReadFrom::kWindow, frame), "");
  const std::string path = std::string(VUNKS_TEAM_OPTION_PICTURE);
  const char* rewrite = std::getenv("VUNKS_TEAM_OPTION_PICTURE_REWRITE");
  // Only a value beginning with 1 rewrites the picture. The test then carries on, reading the new
  // file back and comparing it with the frame just written.
  if (rewrite && *rewrite == '1') {
    ASSERT_TRUE(VunksTest::WritePng(path, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(path, expected)) << "cannot read " << path;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "");
}

}  // namespace
