#include "RichControlsPicture.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XEntityClass.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "Xrm/XResourceInstance.h"

namespace {

namespace RichControlsPicture = ShellTest::RichControlsPicture;
using ShellTest::InProcessShell;

const _ZELGUID CLSID_RichControlsScreen = {0x5eb1a001, 0x8e0c, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8e}};

// The unclipped scene bin the controls are drawn in (the bins from 33 to 56 are the clip
// regions' bands).
constexpr uint8_t kLayer = 28;
// Front-end graphics drawn in the built content: the bazooka's and the grenade's icons, the
// United Kingdom's flag and the tick.
// Seconds into the previews' clips at which they are held.
constexpr float kHeldTime = 0.4f;
// The creature box's country (Germany: an entry of the country table with a flag).
constexpr uint32_t kCountry = 3;
constexpr int32_t kGraphicBazooka = 62, kGraphicGrenade = 80, kGraphicFlag = 345, kGraphicTick = 135;

class RichControlsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(RichControlsScreen, XEntityClass)

 public:
  // The banner and the controls have gone with the screen's task subtree by now.
  void CleanUp() override {
    m_Previews.clear();
    m_Controls.clear();
    if (m_Banner && GetSceneRoot() && m_Banner->GetRootNode()) GetSceneRoot()->DetachChild(m_Banner->GetRootNode());
    m_Banner.Reset();
    m_Match.reset();
    BaseScreen::CleanUp();
  }

  // Every control at its place (y up from the display's centre), and the banner with its message.
  void Show() {
    Clear();
    ShowButtons();
    ShowAvatarAndScore();
    ShowCreatures();
    ShowBanner();
  }

  // Holds each preview's clip at a fixed time once its first idle pick has started it, so that
  // the creatures stand in the same pose in every run.
  uint32_t LogicUpdate(uint32_t timeMs) override {
    const uint32_t next = BaseScreen::LogicUpdate(timeMs);
    for (Q7_VunkControl* preview : m_Previews)
      if (BaseVunkMesh* mesh = preview->GetMesh(); mesh && mesh->GetCurrentAnimation() >= 0 && mesh->GetAnimationTime() != kHeldTime)
        mesh->SetAnimationTime(kHeldTime, true);
    return next;
  }

  bool See(RichControlsPicture::Seen& seen) const {
    if (!m_Banner) return false;
    seen.slide = m_Banner->GetSlide();
    seen.openLimit = m_Banner->GetOpenLimit();
    if (Q7_StaticText* text = m_Banner->GetMessageText()) seen.message = text->GetText().c_str();
    seen.missing = m_Missing;
    return true;
  }

 private:
  // Drawn in the unclipped bin, upright, without intros: the same frame in every run.
  static void Place(BaseScreenControlStruct& r, const char* name, float x, float y, float w, float h, float size) {
    r.name = name;
    r.x = x, r.y = y, r.width = w, r.height = h, r.textSize = size;
    r.sceneBin = kLayer;
    r.rotationMin = r.rotationMax = 0;
    r.introType = 0;
  }
  void Keep(ZelPtr<BaseWindow> made, const char* what) {
    if (!made) m_Missing += std::string(" ") + what;
    m_Controls.push_back(made);
  }

  // A multi-text button stacked (title, icon, subtitle, wrapped text) and one with its icon on
  // its left edge.
  void ShowButtons() {
    ScreenControlStruct_MultiTextButton stacked;
    Place(stacked, "Stacked", -190, 70, 220, 160, 16);
    stacked.title = "Quick Match";
    stacked.subtitle = "Bazooka";
    stacked.multiText = "One quick match against the computer, on a random land.";
    stacked.iconGraphicId = kGraphicBazooka;
    stacked.layoutMode = 0;
    stacked.pad = 10;
    stacked.gap = 5;
    stacked.boxStyle = 6;
    Keep(AddControl(&stacked), "stacked button");
    ScreenControlStruct_MultiTextButton iconLeft;
    Place(iconLeft, "IconLeft", 135, 95, 330, 90, 18);
    iconLeft.title = "Grenade";
    iconLeft.multiText = "Bounces, then bursts after its fuse: three seconds.";
    iconLeft.iconGraphicId = kGraphicGrenade;
    iconLeft.layoutMode = 1;
    iconLeft.pad = 10;
    iconLeft.gap = 5;
    iconLeft.titleFraction = 0.3f;
    iconLeft.boxStyle = 6;
    iconLeft.selected = 1;
    Keep(AddControl(&iconLeft), "icon-left button");
  }

  // A layered avatar icon, and a score row in a grid of one line.
  void ShowAvatarAndScore() {
    ScreenControlStruct_Avatar avatar;
    Place(avatar, "Avatar", -265, 190, 90, 90, 10);
    const int32_t layers[3] = {kGraphicFlag, Q7_BroadcastPopup::kGraphicID_WelcomeVunk, kGraphicTick};
    const float scales[3] = {1.0f, 0.8f, 0.4f};
    const uint32_t alignments[3] = {0, 4, 10};
    for (uint32_t i = 0; i < 3; ++i) {
      avatar.layerGraphics[i] = layers[i];
      avatar.layerScales[i] = scales[i];
      avatar.layerAlignments[i] = alignments[i];
    }
    avatar.boxStyle = 0;
    Keep(AddControl(&avatar), "avatar icon");
    ScreenControlStruct_GridBox grid;
    Place(grid, "Scores", -60, -35, 420, 64, 10);
    grid.rowsOrAspect = 1;
    grid.columns = 1;
    grid.horizontalSpacing = grid.verticalSpacing = 0;
    grid.scrollDirection = 1;
    ZelPtr<BaseWindow> made = AddControl(&grid);
    Keep(made, "score grid");
    GridList* list = GridList::Cast(made.Get());
    if (!list) return;
    GridItemStruct_PlayerScore row;
    row.name = "Score";
    row.playerName = "Sergeant Splat";
    row.rank = 3;
    row.score = 1200;
    row.textSize = 24;
    row.rotationMin = row.rotationMax = 0;
    if (!Q7_PlayerScoreGridItem::Cast(list->CreateItem(&row).Get())) m_Missing += " score row";
  }

  // A preview of each class, idling, in a row along the bottom.
  void ShowCreatures() {
    static const char* const kNames[4] = {"Soldier", "Scout", "Scientist", "Heavy"};
    for (uint32_t c = 0; c < 4; ++c) {
      ScreenControlStruct_Vunk preview;
      Place(preview, kNames[c], -265.0f + 110.0f * static_cast<float>(c), -150, 100, 100, 10);
      preview.vunkClass = c;
      preview.facing = 1;
      preview.placement = Q7_VunkControl::kPlaceBottom;
      preview.shown = 1;
      ZelPtr<BaseWindow> made = AddControl(&preview);
      Keep(made, kNames[c]);
      if (Q7_VunkControl* control = Q7_VunkControl::Cast(made.Get())) m_Previews.push_back(control);
    }
    // The hand-over's creature box: a Scout with its name and health over its country's flag,
    // which it shows while no request of the asynchronous match runs (the asynchronous matches'
    // object made for it here, as a match has it).
    if (!TurnBasedMatchHelper::GetInstance()) m_Match = std::make_unique<TurnBasedMatchHelper>();
    ScreenControlStruct_VunkBox box;
    Place(box, "VunkBox", 245, -110, 130, 200, 10);
    box.vunkName = "Private Pip";
    box.health = 85;
    box.vunkClass = 1;
    box.country = kCountry;
    ZelPtr<BaseWindow> made = AddControl(&box);
    Keep(made, "creature box");
    if (Q7_VunkBox* vunkBox = Q7_VunkBox::Cast(made.Get()))
      if (Q7_VunkControl* preview = vunkBox->GetPreview()) m_Previews.push_back(preview);
  }

  // The banner as the game will have it, drawn above the screen: its node under the screen's
  // scene, its updates in the screen's task subtree.
  void ShowBanner() {
    m_Banner = CreateByClassId<Q7_BroadcastPopup>(CLSID_Q7_BroadcastPopup);
    if (!m_Banner) {
      m_Missing += " banner";
      return;
    }
    m_Banner->Initialize();
    m_Banner->PostInitialize();
    if (TaskMan* tasks = TaskMan::GetInstance()) {
      tasks->AddChild(this, m_Banner.Get());
      tasks->SetTreeChanged();
    }
    if (GetSceneRoot() && m_Banner->GetRootNode()) GetSceneRoot()->AttachChild(m_Banner->GetRootNode());
    m_Banner->AddMessage(RichControlsPicture::kMessage, -1);
  }

  void Clear() {
    for (const ZelPtr<BaseWindow>& control : m_Controls)
      if (control) control->Close();
    m_Controls.clear();
    m_Previews.clear();
    m_Match.reset();
    if (m_Banner) {
      if (TaskMan* tasks = TaskMan::GetInstance()) {
        tasks->KillChildren(m_Banner.Get());
        tasks->RemoveChild(this, m_Banner.Get());
      }
      m_Banner->CleanUp();
      if (GetSceneRoot() && m_Banner->GetRootNode()) GetSceneRoot()->DetachChild(m_Banner->GetRootNode());
      m_Banner.Reset();
    }
    m_Missing.clear();
  }

  std::vector<ZelPtr<BaseWindow>> m_Controls;
  std::vector<Q7_VunkControl*> m_Previews;  // held by m_Controls
  std::unique_ptr<TurnBasedMatchHelper> m_Match;
  ZelPtr<Q7_BroadcastPopup> m_Banner;
  std::string m_Missing;
};

RichControlsScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<RichControlsScreen*>(man->GetCurrentScreen()) : nullptr;
}

}  // namespace

ZEL_CLASS_RECORD(RichControlsScreen, "RichControlsScreen", CLSID_RichControlsScreen, &g_VunksVUDUnit, 0);
XEntityClass RichControlsScreen::s_Class(&s_RichControlsScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<RichControlsScreen>);

namespace ShellTest::RichControlsPicture {

bool Rewrite() {
  const char* rewrite = std::getenv("VUNKS_RICH_CONTROLS_PICTURE_REWRITE");
  return rewrite && *rewrite == '1';
}

std::string Open(InProcessShell& shell) {
  shell.WithLogic([] {
    ZelRegisterClass(RichControlsScreen::StaticClass());
    ZelRegisterPendingClasses();
    OSXMouse::GetInstance()->HideCursor();
  });
  if (!shell.OpenScreen(CLSID_RichControlsScreen, "RichControlsScreen", 1)) return "the screen did not come up";
  return "";
}

std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen) {
  bool shown = false;
  shell.WithLogic([&] {
    if (RichControlsScreen* screen = Current()) {
      // The creatures' idle picks come from the local generator: seeded, the same in every run.
      ZelLocalRandSeed(0x8E);
      screen->Show();
      shown = true;
    }
  });
  if (!shown) return "the screen is not the current screen";
  // The banner opens in about 67 frames and then stays, its message having no time.
  shell.Frames(90);
  bool seenOk = false;
  shell.WithLogic([&] {
    if (RichControlsScreen* screen = Current()) seenOk = screen->See(seen);
  });
  if (!seenOk) return "the banner is missing";
  if (!seen.missing.empty()) return "not made:" + seen.missing;
  if (seen.slide != seen.openLimit) return "the banner is not fully open (" + std::to_string(seen.slide) + ")";
  std::string error = ScreenPicture::ReadFrame(shell, from, frame);
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

}  // namespace ShellTest::RichControlsPicture
