/*
 * Puts grid cells, close-up soldiers and a campaign intro on a screen made for the purpose, and
 * reads the drawn frames back for comparison. Open registers the screen's class and brings it up.
 * The draw functions then find it through Current(), change it inside WithLogic, let the shell run
 * frames and read the picture. What makes a frame repeatable is split in two: the draw functions
 * seed the local random generator before building anything, and the screen's LogicUpdate pins the
 * soldiers' clips. Errors travel as strings, empty for success, and the screen gathers the names
 * of parts it could not make.
 */
#include "CellsPicture.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_MeshGridItem.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticIconGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XEntityClass.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

namespace CellsPicture = ShellTest::CellsPicture;
using ShellTest::InProcessShell;

const _ZELGUID CLSID_CellsScreen = {0x5eb1a001, 0x8e0c, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9c}};

// Seconds into the previews' clips at which they are held.
constexpr float kHeldTime = 0.4f;
// Front-end graphics drawn in the built content: the bazooka's and the grenade's icons, a human
// player and the tick.
constexpr int32_t kGraphicBazooka = 62, kGraphicGrenade = 80, kGraphicHuman = 38, kGraphicTick = 135;

// Builds a team of four with fixed looks, so only the name, the control value and the allied group
// differ between the teams. Returns the null pointer when the instance could not be created.
ZelPtr<TeamData> MakeTeam(const char* name, uint32_t control, uint32_t group) {
  ZelPtr<TeamData> team(static_cast<TeamData*>(static_cast<XContainer*>(TeamData::StaticClass()->CreateInstance())));
  if (!team) return team;
  team->SetTeamName(XString(name));
  team->SetControl(control);
  team->SetAlliedGroup(group);
  team->SetNumVunks(4);
  team->SetHat(XString("Hat002"));
  team->SetGlasses(XString("Glasses001"));
  team->SetMoustache(XString("Moustache001"));
  team->SetFort(XString("Fort01"));
  team->SetGraveStone(XString("G2"));
  // Four entries to match the count given to SetNumVunks; they become classes 0, 1, 2 and 3.
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  for (uint32_t k = 0; k < 4; ++k) classes[k] = k;
  return team;
}

// The screen owns what it shows through the ZelPtr vectors, and its raw pointers are only
// shortcuts into m_Cells. Show is meant to run once per opening: a second call would append two
// more team cells, and See reads the parts only when there are exactly two.
class CellsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(CellsScreen, XEntityClass)

 public:
  // Lets go of the screen's own references before the base class cleans up. m_TeamCells is emptied
  // along with m_Cells, because its raw pointers do not keep the cells alive.
  void CleanUp() override {
    m_CloseUps.clear();
    m_Teams.clear();
    m_Cells.clear();
    m_Controls.clear();
    m_TeamCells.clear();
    BaseScreen::CleanUp();
  }

  void Show() {
    ShowTeams();
    ShowPictures();
    ShowRows();
  }

  // Holds each preview's clip at a fixed time once its first idle pick has started it.
  uint32_t LogicUpdate(uint32_t timeMs) override {
    // The base update goes first, so that a clip it starts or a time it changes is put back to
    // kHeldTime in the same update. Its result is passed on unchanged.
    const uint32_t next = BaseScreen::LogicUpdate(timeMs);
    // A negative animation index means no clip has started yet, and such a mesh is left alone. The
    // exact float comparison is enough here: a mesh already at the stored constant is skipped, any
    // other time is set again.
    for (Q7_TeamGridItem* cell : m_TeamCells)
      for (uint32_t k = 0; k < Q7_TeamGridItem::kVunkCount; ++k)
        if (Q7_VunkControl* preview = cell->GetPreview(k))
          if (BaseVunkMesh* mesh = preview->GetMesh();
              mesh && mesh->GetCurrentAnimation() >= 0 && mesh->GetAnimationTime() != kHeldTime)
            mesh->SetAnimationTime(kHeldTime, true);
    // The close-ups are not in a team cell, so they need their own pass. Entries may be null, as
    // ShowCloseUps keeps a place for a control it could not make.
    for (const ZelPtr<Q7_VunkControl>& preview : m_CloseUps)
      if (BaseVunkMesh* mesh = preview ? preview->GetMesh() : nullptr;
          mesh && mesh->GetCurrentAnimation() >= 0 && mesh->GetAnimationTime() != kHeldTime)
        mesh->SetAnimationTime(kHeldTime, true);
    return next;
  }

  // Reads the state after the frames have run. The missing names are copied before the early
  // return, so the caller learns of them even when a team cell failed. Previews are added to the
  // count already there, so pass a fresh Seen.
  void See(CellsPicture::Seen& seen) const {
    seen.missing = m_Missing;
    // With one cell missing, index 0 could be the plain cell, and everyPart would be judged on the
    // wrong one.
    if (m_TeamCells.size() != 2) return;
    const Q7_TeamGridItem* full = m_TeamCells[0];
    seen.everyPart = full->GetDeleteButton() && full->GetRemoveButton() && full->GetInfoButton() &&
                     full->GetComputerLevelButton() && full->GetComputerLevelNumber() &&
                     full->GetAlliedGroupSwatch() && full->GetFortPicture() && full->GetNameText();
    for (const Q7_TeamGridItem* cell : m_TeamCells)
      for (uint32_t k = 0; k < Q7_TeamGridItem::kVunkCount; ++k) seen.previews += cell->GetPreview(k) ? 1 : 0;
    if (m_Grade) seen.grade = m_Grade->GetText().c_str();
  }

  // Does nothing when called; it is the method that the callbacks from Part() are bound to.
  void OnPart() {}

  // Two soldiers close up, one turned each way, wearing a hat, glasses and a moustache whose
  // depths lie behind the body's own (Hat001 -0.1, Glasses011 -0.7, Moustache001 -0.5).
  void ShowCloseUps() {
    // The fourth slot stays null: three accessories are worn.
    const char* accessories[4] = {"Hat001", "Glasses011", "Moustache001", nullptr};
    for (uint32_t k = 0; k < 2; ++k) {
      ScreenControlStruct_Vunk desc;
      desc.name = k == 0 ? "CloseUpRight" : "CloseUpLeft";
      desc.screenIndex = kScreenIndex_Root;
      // The first soldier stands at -150 with facing 0, the second at 150 with facing 1. At 260
      // wide and 300 apart, they leave a gap of 40 between them.
      desc.x = k == 0 ? -150.0f : 150.0f, desc.y = 0, desc.z = 0;
      desc.width = desc.height = 260;
      desc.sceneBin = 31;
      desc.colourSet = 0;
      desc.vunkClass = 0;
      for (uint32_t a = 0; a < 4; ++a) desc.accessories[a] = accessories[a];
      desc.animation = nullptr;
      desc.idleGroup = 4;
      desc.facing = k;
      desc.placement = 0;
      desc.shown = 1;
      desc.tapReaction = 0;
      ZelPtr<BaseWindow> made = AddControl(&desc);
      // The cast gives null for a failed or unexpected control. The null is stored all the same,
      // which is why each loop over m_CloseUps checks its entries.
      m_CloseUps.emplace_back(dynamic_cast<Q7_VunkControl*>(made.Get()));
      if (!m_CloseUps.back()) m_Missing += std::string(" ") + desc.name;
    }
  }
  // Shows or hides the close-ups' moustaches and glasses.
  void ShowFaceAccessories(bool on) {
    // The hat is not touched, so with the clips held the two pictures of DrawCloseUps differ in
    // the glasses and moustaches.
    for (const ZelPtr<Q7_VunkControl>& preview : m_CloseUps)
      if (BaseVunkMesh* mesh = preview ? preview->GetMesh() : nullptr) {
        mesh->SetAccessoryShown(BaseVunkMesh::kSlotGlasses, on);
        mesh->SetAccessoryShown(BaseVunkMesh::kSlotMoustache, on);
      }
  }
  const std::string& Missing() const { return m_Missing; }

 private:
  // Each call makes a new callback bound to this screen.
  ZelPtr<FrontEndCallback> Part() { return GenericCallback::ZeroParam<CellsScreen>::Make(&CellsScreen::OnPart, this); }

  // A list of two team cells, 400 x 100 each: one with every part, one with none.
  void ShowTeams() {
    ScreenControlStruct_GridBox grid;
    grid.name = "Teams";
    grid.x = 0, grid.y = 130, grid.width = 400, grid.height = 200, grid.textSize = 10;
    grid.sceneBin = 28;
    grid.rotationMin = grid.rotationMax = 0;
    grid.introType = 0;
    // Two rows and one column without spacing split the 400 x 200 list into cells of 400 x 100.
    grid.rowsOrAspect = 2;
    grid.columns = 1;
    grid.horizontalSpacing = grid.verticalSpacing = 0;
    grid.scrollDirection = 1;
    ZelPtr<BaseWindow> made = AddControl(&grid);
    m_Controls.push_back(made);
    GridList* list = GridList::Cast(made.Get());
    // Without the list no team cell is made, so m_TeamCells stays empty and See stops early.
    if (!list) {
      m_Missing += " team list";
      return;
    }
    m_Teams = {MakeTeam("Red Rockets", 3, 1), MakeTeam("Blue Bombers", 0, 2)};
    for (size_t i = 0; i < m_Teams.size(); ++i) {
      GridItemStruct_Team desc;
      desc.name = i == 0 ? "Full" : "Plain";
      desc.team = m_Teams[i];
      desc.rotationMin = desc.rotationMax = 0;
      // The second cell keeps the descriptor's defaults for these fields, which makes it the plain
      // one.
      if (i == 0) {
        desc.allianceColours = 1;
        desc.showFort = desc.showGravestone = 1;
        desc.deleteCallback = Part();
        desc.removeCallback = Part();
        desc.infoCallback = Part();
        desc.alliedGroupCallback = Part();
        desc.computerLevelCallback = Part();
        desc.vunkCountCallback = Part();
      }
      ZelPtr<BaseGridItem> cell = list->CreateItem(&desc);
      if (Q7_TeamGridItem* team = Q7_TeamGridItem::Cast(cell.Get()))
        m_TeamCells.push_back(team);
      else
        m_Missing += std::string(" team cell ") + desc.name;
      // m_Cells takes the reference that keeps the raw pointer in m_TeamCells valid once the local
      // one is gone.
      m_Cells.push_back(cell);
    }
  }

  // Places a cell on the screen's root, unclipped.
  void Put(BaseGridItem* cell, const char* what, float x, float y, float w, float h) {
    // A null cell is recorded by name instead of stopping, so one run reports all the cells that
    // failed.
    if (!cell) {
      m_Missing += std::string(" ") + what;
      return;
    }
    cell->SetSize(w, h);
    cell->SetPosition(x, y, 0);
    cell->SetVisible(true);
    // Callers may pass the pointer of a temporary ZelPtr, which lives only until this call
    // returns. The reference taken here keeps the cell alive after that.
    m_Cells.emplace_back(cell);
  }
  // Fills the fields these cells share, and must run before Create reads the descriptor. They are
  // created directly, not through a list, so the root window is named as owner here.
  void Adopt(BaseGridStruct& desc, const char* name) {
    desc.name = name;
    desc.owner = GetRootWindow();
    desc.clipToRegion = 0;
    desc.rotationMin = desc.rotationMax = 0;
  }

  // Three icon cells (the first with a badge, the third's picture moved a quarter of the cell to
  // the right) and a mesh cell showing the notification bell ringing.
  void ShowPictures() {
    const int32_t graphics[3] = {kGraphicBazooka, kGraphicGrenade, kGraphicHuman};
    const char* names[3] = {"IconBadge", "IconPlain", "IconOffset"};
    for (int i = 0; i < 3; ++i) {
      GridItemStruct_Icon icon;
      Adopt(icon, names[i]);
      icon.graphicId = graphics[i];
      if (i == 0) icon.badgeGraphicId = kGraphicTick;
      if (i == 2) icon.offsetX = 0.25f;
      // The cells stand at x -255, -155 and -55, and the mesh cell continues the step at 45. Being
      // 90 wide, they leave 10 between neighbours. The third picture's offset of 0.25 comes to
      // 22.5 units.
      Put(Q7_StaticIconGridItem::Create(&icon).Get(), names[i], -255.0f + 100.0f * static_cast<float>(i), -40, 90, 90);
    }
    GridItemStruct_Mesh mesh;
    Adopt(mesh, "Mesh");
    mesh.boxStyle = 6;
    mesh.resourceName = "Notification";
    mesh.idleClips = "Nothing,Alert";
    mesh.scale = 0.8f;
    Put(Q7_MeshGridItem::Create(&mesh).Get(), "mesh cell", 45, -40, 90, 90);
  }

  // A mission row with its icon and a tick, and the grade of two stars with the crate.
  void ShowRows() {
    GridItemStruct_MultiIconText row;
    Adopt(row, "Mission");
    row.text = "3: Beach Head";
    row.textSize = 24;
    row.marginTop = row.marginBottom = 0.07f;
    row.marginLeft = 0.13f;
    row.marginRight = 0.05f;
    ZelPtr<Q7_MultiIconTextGridItem> mission = Q7_MultiIconTextGridItem::Create(&row);
    Put(mission.Get(), "multi-icon row", 0, -135, 500, 60);
    // Put has already recorded a null row, so its graphics are skipped and not reported as well.
    if (mission) {
      if (!mission->AddGraphic(kGraphicBazooka, "Theme", true, true, 0, 0.01f, 0.1f, 0.1f, 0.8f, 0))
        m_Missing += " theme icon";
      if (!mission->AddGraphic(kGraphicTick, "Done", true, true, 1, 0.88f, 0.15f, 0.1f, 0.7f, 0))
        m_Missing += " tick";
    }
    GridItemStruct_Grade grade;
    Adopt(grade, "GradeGridItem");
    grade.stars = 2;
    grade.coinCrate = 1;
    grade.textSize = 30;
    grade.boxStyle = 6;
    ZelPtr<Q7_GradeGridItem> gradeCell = Q7_GradeGridItem::Create(&grade);
    // May be null, which See checks. Otherwise the reference Put stores in m_Cells outlives the
    // local gradeCell.
    m_Grade = gradeCell.Get();
    Put(gradeCell.Get(), "grade cell", 0, -200, 300, 50);
  }

  std::vector<ZelPtr<TeamData>> m_Teams;
  std::vector<ZelPtr<BaseWindow>> m_Controls;
  std::vector<ZelPtr<BaseGridItem>> m_Cells;
  std::vector<ZelPtr<Q7_VunkControl>> m_CloseUps;
  std::vector<Q7_TeamGridItem*> m_TeamCells;  // held by m_Cells
  Q7_GradeGridItem* m_Grade = nullptr;        // held by m_Cells
  // Names of parts that failed, each led by a space so they can be joined to "not made:". Nothing
  // clears it, so a name from Show is also reported by a later DrawCloseUps.
  std::string m_Missing;
};

// Null when there is no front end or another screen is current. The draw functions look the screen
// up afresh in each WithLogic block and keep no pointer across frames.
CellsScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<CellsScreen*>(man->GetCurrentScreen()) : nullptr;
}

}  // namespace

ZEL_CLASS_RECORD(CellsScreen, "CellsScreen", CLSID_CellsScreen, &g_VunksVUDUnit, 0);
XEntityClass CellsScreen::s_Class(&s_CellsScreen_Record, BaseScreen::StaticClass(), &ZelFactory<CellsScreen>);

namespace ShellTest::CellsPicture {

// Looks at the first character only: "1" and "10" both count as yes, while an unset, empty or "0"
// variable means no.
bool Rewrite() {
  const char* rewrite = std::getenv("VUNKS_CELLS_PICTURE_REWRITE");
  return rewrite && *rewrite == '1';
}

std::string Open(InProcessShell& shell) {
  // The class has to be registered before OpenScreen asks for it by its id.
  shell.WithLogic([] {
    ZelRegisterClass(CellsScreen::StaticClass());
    ZelRegisterPendingClasses();
    OSXMouse::GetInstance()->HideCursor();
  });
  if (!shell.OpenScreen(CLSID_CellsScreen, "CellsScreen", 1)) return "the screen did not come up";
  return "";
}

std::string Draw(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame, Seen& seen) {
  bool shown = false;
  shell.WithLogic([&] {
    if (CellsScreen* screen = Current()) {
      // The previews' idle picks come from the local generator: seeded, the same in every run.
      ZelLocalRandSeed(0x9C);
      screen->Show();
      shown = true;
    }
  });
  if (!shown) return "the screen is not the current screen";
  shell.Frames(40);
  // Read after the 40 frames, by which time the previews have had updates in which to start their
  // clips and be held.
  shell.WithLogic([&] {
    if (CellsScreen* screen = Current()) screen->See(seen);
  });
  // Checked before the read-back: on this error seen is filled in but frame is not.
  if (!seen.missing.empty()) return "not made:" + seen.missing;
  std::string error = ScreenPicture::ReadFrame(shell, from, frame);
  // Seeds from the clock again, whether or not the read-back worked, so later code does not
  // continue the fixed sequence.
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

std::string DrawCloseUps(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                         VunksTest::Frame& bare) {
  // Starts as an error, and is replaced by the screen's own list only if the screen was found. An
  // empty string therefore means that the close-ups were really built.
  std::string missing = "the screen is not the current screen";
  shell.WithLogic([&] {
    if (CellsScreen* screen = Current()) {
      ZelLocalRandSeed(0x9E);
      screen->ShowCloseUps();
      missing = screen->Missing();
    }
  });
  if (!missing.empty()) return "not made:" + missing;
  shell.Frames(40);
  std::string error = ScreenPicture::ReadFrame(shell, from, frame);
  // The bare picture is taken only if the first was read. Two more frames let the hidden
  // accessories drop out of what is drawn.
  if (error.empty()) {
    shell.WithLogic([] {
      if (CellsScreen* screen = Current()) screen->ShowFaceAccessories(false);
    });
    shell.Frames(2);
    error = ScreenPicture::ReadFrame(shell, from, bare);
  }
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

std::string DrawIntro(InProcessShell& shell, ScreenPicture::ReadFrom from, VunksTest::Frame& frame,
                      std::string& message) {
  bool pushed = false;
  shell.WithLogic([&] {
    if (!Current()) return;
    // The pop-up's tilt comes from the local generator: seeded, the same in every run.
    ZelLocalRandSeed(0x9D);
    CampaignIntroScreen::ScreenStackPush(CampaignIntroScreen::GetMessageForChallenge(3));
    // The push returns nothing that is used here, so success is judged by whether an intro is now
    // current.
    pushed = CampaignIntroScreen::Current() != nullptr;
  });
  if (!pushed) return "the intro did not come up";
  // The pop-up slides in (its pace the window's clock) and its texts fit in the frames after.
  float progress = 0;
  // Steps one frame at a time and stops as soon as the panel is fully in, or gives up after 300
  // frames.
  for (int i = 0; i < 300 && progress < 1.0f; ++i) {
    shell.Frames(1);
    shell.WithLogic([&] {
      CampaignIntroScreen* intro = CampaignIntroScreen::Current();
      FrontendMan* man = FrontendMan::GetInstance();
      if (!intro || !man || man->GetPopUpCounter() == 0) return;
      // Pop-ups are numbered from zero, so a counter of 1 leads to "PopUp0". A counter of 0 has
      // returned above, as there is no panel to name yet.
      const std::string name = "PopUp" + std::to_string(man->GetPopUpCounter() - 1);
      if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(intro->FindPanelByName(name.c_str()))) {
        // As a mouse player sees it: OK unhighlighted (a highlighted one pulses by the frame
        // time, which a paced window measures), its grow-in (on the wall clock) over at once.
        panel->GetNavigation().SetHighlightVisible(false);
        // Either control may be absent. This is repeated on each frame that finds the panel, as
        // are the progress and the message, so the values kept are those of the last such frame.
        for (Q7_StaticText* control : {panel->GetMessage(), panel->GetButton(0)})
          if (control) control->SetIntroAnimation(0, 0, false, 0);
        progress = panel->GetShowProgress();
        if (Q7_StaticText* text = panel->GetMessage()) message = text->GetText().c_str();
      }
    });
  }
  // Progress still at 0 here can also mean that the panel was never found.
  if (progress < 1.0f) return "the pop-up did not come in (" + std::to_string(progress) + ")";
  shell.Frames(10);
  std::string error = ScreenPicture::ReadFrame(shell, from, frame);
  shell.WithLogic([] { ZelLocalRandSeed(static_cast<uint32_t>(std::time(nullptr))); });
  return error;
}

}  // namespace ShellTest::CellsPicture
