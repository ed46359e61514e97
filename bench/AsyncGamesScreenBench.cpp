// The asynchronous games screen with a full list: one logic and one graphic update of the screen
// showing the New game cell and 30 match cells (their creature previews idling, the cells of the
// games in which it is the player's turn flashing), beside one logic and one graphic update of
// 30 creature previews of the same size alone, in the same run. The list is the web service's
// reply on the scripted connection, read by the real parser; nothing is saved outside the
// benchmark's scratch home.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"
#include "../tests/Support/MadeServerMan.h"
#include "../tests/Support/ScriptedGamesList.h"
#include "../tests/Support/ScriptedOnline.h"

namespace {

constexpr int kGames = kMaxListedGames;  // the most the list holds
constexpr const char* kOpponent = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";
// Frames of 20 ms: a minute of the screen, so no run reaches its half-hourly refresh of the list.
constexpr int kFrames = 3000;

// "NULL", the font, the standard button's box and the four class meshes with every idle clip
// and the accessory locators.
void LoadResources() {
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get()));
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font").Get()));
  ZelPtr<XMeshDescriptor> button = XrmTest::MakeDescriptor<XMeshDescriptor>("FEStandardButton");
  XrmTest::SetMeshContent(button.Get(), {{XString("Width"), 1.0f}, {XString("Height"), 2.0f},
                                         {XString("Skew"), 4.0f}, {XString("BorderScale"), 8.0f}});
  held.push_back(ZelPtr<XBaseResourceDescriptor>(button.Get()));
  std::vector<XMeshClip> clips = {{XString("Base"), 1.0f}};
  std::vector<std::string> seen;
  for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r) {
    const std::string name = Q7_VunkControl::GetAnimationRow(r).name;
    bool again = false;
    for (const std::string& s : seen) again = again || s == name;
    if (again) continue;
    seen.push_back(name);
    clips.push_back({XString(name.c_str()), 0.5f + 0.05f * static_cast<float>(r % 7)});
  }
  const std::vector<XMeshLocator> body = {{XString("HatLocator"), {0.5f, 7.0f, 0.0f}},
                                          {XString("GlassesLocator"), {0.8f, 6.0f, 0.0f}},
                                          {XString("MouthLocator"), {1.0f, 5.0f, 0.0f}},
                                          {XString("mainlocator"), {0.0f, 0.0f, 0.0f}}};
  for (uint32_t c = 0; c < 4; ++c) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(BaseVunkMesh::GetClassMeshName(c));
    XrmTest::SetMeshContent(d.Get(), clips, body);
    held.push_back(ZelPtr<XBaseResourceDescriptor>(d.Get()));
  }
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : held) all.push_back(d.Get());
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("AsyncGamesScreenBench", all.data(),
                                                           static_cast<uint32_t>(all.size())) != ZEL_OK)
    std::abort();
}

void LogicPass(TaskObject& task, uint32_t now) {
  task.LogicUpdate(now);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) LogicPass(*child, now);
}
void GraphicPass(TaskObject& task, uint32_t now) {
  task.GraphicUpdate(now);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) GraphicPass(*child, now);
}

// The player's 30 games against one opponent: every other one the player's turn, every fifth of
// those its final turn, the creatures of the four classes.
std::string ListPayload() {
  std::vector<VunksTest::ListedGame> games;
  for (int i = 0; i < kGames; ++i) {
    VunksTest::ListedGame g;
    g.id = 1000 + i;
    g.type = i % 3 == 0 ? 1 : 0;
    g.player1 = ScriptedOnline::kTestGuid;
    g.player2 = kOpponent;
    g.mover = i % 2 == 0 ? ScriptedOnline::kTestGuid : kOpponent;
    g.finalTurn = i % 10 == 0 ? 0 : 1;
    g.turn = 3 + i;
    g.leader = i % 4 < 2 ? ScriptedOnline::kTestGuid : kOpponent;
    g.name2 = "Player " + std::to_string(i);
    g.half2.teamName = "Team " + std::to_string(i);
    g.half2.vunkClass = static_cast<uint8_t>(i % 4);
    games.push_back(g);
  }
  return VunksTest::CurrentGamesPayload(games);
}

// The front end with the screen's classes, a save, and a signed-in player whose games list the
// web service answers at once.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_AsyncScreen::StaticClass(), 1200) {
    for (ZelClass* cls : {BaseMesh::StaticClass(), BaseVunkMesh::StaticClass(), Q7_VunkControl::StaticClass(),
                          Q7_AsyncGameButton_GridItem::StaticClass()})
      ZelRegisterClass(cls);
    RegisterScreenClasses();
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    GetChannelAccount().Valid = 1;
    server->SetLoginState(ServerMan::kLoginStateSignedIn);
    std::snprintf(GetChannelAccount().Guid, sizeof GetChannelAccount().Guid, "%s", ScriptedOnline::kTestGuid);
  }
  CommonGameData data;
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
};

// The games' cells and their previews.
int CountPreviews(GridList& grid) {
  int n = 0;
  for (uint32_t i = 0; BaseGridItem* cell = grid.GetItem(i); ++i)
    if (Q7_AsyncGameButton_GridItem* game = Q7_AsyncGameButton_GridItem::Cast(cell)) n += game->GetPreview() ? 1 : 0;
  return n;
}

// The screen opened, its list asked for and answered (and the badge reset that follows), and
// frames run until every cell has its preview.
Q7_AsyncScreen* OpenScreen(FrontEnd& fe, uint32_t& now) {
  fe.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(ListPayload())));
  fe.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  auto* screen = fe.OpenScreen<Q7_AsyncScreen>();
  if (!screen) std::abort();
  ZelLocalRandSeed(30);
  for (int i = 0; i < 200; ++i) {
    now += 20;
    fe.server->LogicUpdate(now);
    TaskMan::GetInstance()->LogicUpdate(now);
    TaskMan::GetInstance()->GraphicUpdate(now);
    GridList* grid = screen->GetGamesGrid();
    if (grid && grid->GetItemCount() == static_cast<uint32_t>(kGames + 1) && CountPreviews(*grid) == kGames) break;
  }
  return screen;
}

void BM_GamesScreenFrameWith30Games(benchmark::State& state) {
  static FrontEnd* fe = new FrontEnd;  // lives to the end of the program
  uint32_t now = 1000;
  Q7_AsyncScreen* screen = OpenScreen(*fe, now);
  GridList* grid = screen->GetGamesGrid();
  if (!grid || grid->GetItemCount() != static_cast<uint32_t>(kGames + 1) || CountPreviews(*grid) != kGames) {
    state.SkipWithError("the screen did not show every game with its preview");
    fe->CloseScreen();
    return;
  }
  int flashing = 0;
  for (uint32_t i = 0; BaseGridItem* cell = grid->GetItem(i); ++i)
    if (Q7_AsyncGameButton_GridItem* game = Q7_AsyncGameButton_GridItem::Cast(cell)) flashing += game->IsFlashing();
  for (auto _ : state) {
    now += 20;
    LogicPass(*screen, now);
    GraphicPass(*screen, now);
  }
  if (screen->GetSecondsSinceRefresh() >= Q7_AsyncScreen::kRefreshAfterSeconds)
    state.SkipWithError("the list was asked for again");
  state.counters["cells"] = kGames + 1;
  state.counters["flashing"] = flashing;
  state.SetItemsProcessed(state.iterations() * kGames);
  fe->CloseScreen();
}
BENCHMARK(BM_GamesScreenFrameWith30Games)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The reference: 30 previews of the cells' size, of the same classes and poses, idling under a
// root window of their own.
void BM_As30CreaturePreviews(benchmark::State& state) {
  static ZelPtr<RootWindow> root = [] {
    ZelPtr<RootWindow> r = CreateByClassId<RootWindow>(CLSID_RootWindow);
    if (!r) std::abort();
    r->Initialize();
    ZelLocalRandSeed(30);
    for (int i = 0; i < kGames; ++i) {
      ScreenControlStruct_Vunk desc;
      desc.name = "Vunk1";
      desc.width = desc.height = 60;
      desc.x = static_cast<float>(i % 6) * 70 - 200;
      desc.y = static_cast<float>(i / 6) * 70 - 150;
      desc.sceneBin = Q7_AsyncGameButton_GridItem::kPartLayer;
      desc.vunkClass = static_cast<uint32_t>(i % 4);
      desc.idleGroup = i % 4 < 2 ? 2 : 1;
      desc.shown = 1;
      desc.introType = 0;
      desc.parent = r.Get();
      ZelPtr<Q7_VunkControl> preview;
      if (!Q7_VunkControl::Create(preview, desc) || !preview->GetMesh()) std::abort();
    }
    for (uint32_t t = 20; t < 400; t += 20) {
      LogicPass(*r, t);
      GraphicPass(*r, t);
    }
    return r;
  }();
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 20;
    LogicPass(*root, now);
    GraphicPass(*root, now);
  }
  state.counters["previews"] = kGames;
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_As30CreaturePreviews)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
