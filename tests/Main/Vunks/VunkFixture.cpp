#include "VunkFixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/UserPictureCache.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "XBase/XRandom.h"
#include "XCtr/ZelArray.h"

namespace VunkTest {

namespace {
// The observer is a plain function with no object behind it, so the tags are kept in one shared
// list. Only one DrawTrace can be in use at a time: a second would clear the list of the first
// and, on leaving, detach the observer for both.
std::vector<std::string> g_Tags;
// A null tag is recorded as an empty string, because a std::string must not be built from null.
void Observe(const char* tag, uint32_t) { g_Tags.emplace_back(tag ? tag : ""); }
}  // namespace

// The body clips of the creature's states and idle behaviours, with their lengths (s).
const std::vector<std::pair<const char*, float>> kStateClips = {
    {"WalkD6", 0.8f}, {"WalkD5", 0.8f}, {"WalkD4", 0.8f}, {"WalkD3", 0.8f}, {"WalkD2", 0.8f}, {"WalkD1", 0.8f},
    {"Walk", 0.8f}, {"WalkU1", 0.8f}, {"WalkU2", 0.8f}, {"WalkU3", 0.8f}, {"WalkU4", 0.8f}, {"WalkU5", 0.8f},
    {"WalkU6", 0.8f}, {"WalkShallow", 0.8f}, {"Jump", 1.0f}, {"Backflip", 0.8f}, {"Forwardflip", 0.8f},
    {"Fall1", 1.0f}, {"Fall2", 1.2f}, {"Fall3", 1.0f}, {"RecoverFront", 0.6f}, {"RecoverBack", 0.6f},
    {"Blastflight", 1.0f}, {"Skid", 0.5f}, {"Win", 1.0f}, {"KamikazeFly", 1.0f}, {"Drown", 2.0f}, {"Sink", 2.0f},
    {"HoldSurrender", 1.0f}, {"LookBackDown", 2.0f}, {"LookBackMid", 2.0f}, {"LookBackUp", 2.0f},
    {"LookFwdDown", 2.0f}, {"LookFwdUp", 2.0f}, {"Juggle", 1.5f}, {"Attention", 0.8f}, {"SadShakeHead", 1.5f},
    {"Doh", 1.2f}, {"Breathe", 2.0f}, {"LowHealth", 1.5f}, {"Cough", 1.0f}, {"LookAround", 2.0f},
    {"Draw", 0.4f}, {"Aim", 1.0f}, {"DrawKamikaze", 0.4f}, {"HoldKamikaze", 1.0f}, {"DrawNinjarope", 0.4f},
    {"AimNinjarope", 1.0f}, {"DrawTeleport", 0.4f}, {"HoldTeleport", 1.0f}};

// Makes descriptors with the clip, node and sprite names the creatures look up, but with little
// content: clip lengths and locator positions are what the tests depend on.
void AddCreatureResources() {
  // The resources outlive a single test, so finding the soldier mesh means the whole set is
  // already there.
  if (XrmTest::Grm()->FindDescriptor("Soldier")) return;
  XrmTest::SizePools(VunksGetSettingsTable());
  // Holds a reference to each descriptor until the set has been loaded at the end.
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  const auto mesh = [&](const std::string& name, std::vector<XMeshClip> clips, std::vector<XMeshLocator> nodes) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name.c_str());
    XrmTest::SetMeshContent(d.Get(), clips, nodes);
    made.emplace_back(d.Get());
  };
  std::vector<XMeshLocator> body = {{XString("HatLocator"), {0.5f, 7.0f, 0.0f}},
                                    {XString("GlassesLocator"), {0.8f, 6.0f, 0.0f}},
                                    {XString("MouthLocator"), {1.0f, 5.0f, 0.0f}},
                                    {XString("mainlocator"), {0.0f, 0.0f, 0.0f}}};
  // These nodes only need to exist by name, so they all sit at the origin.
  for (const char* node : {"head", "cranium", "hand_far", "hand_near", "$animTex", "tail2", "tail2_ol", "tail3", "tail3_ol"})
    body.push_back({XString(node), {0.0f, 0.0f, 0.0f}});
  std::vector<XMeshClip> clips = {{XString("Base"), 1.0f},        {XString("JumpStart"), 0.375f},
                                  {XString("Turn"), 0.5f},        {XString("TurnJetpack"), 0.3f},
                                  {XString("Recover"), 0.6f},     {XString("Die"), 1.5f},
                                  {XString("Win8"), 2.0f}};
  // Each class gets the same clips with the same lengths, so timing checks do not depend on the
  // class.
  for (const auto& [name, length] : kStateClips) clips.push_back({XString(name), length});
  const char* suffixes[4] = {"_SD", "_SC", "_SI", "_HV"};
  for (const char* cls : {"Soldier", "Scout", "Scientist", "Heavy"}) mesh(cls, clips, body);
  // An accessory has one mesh per suffix, named by its table name followed by the suffix, so each
  // table row adds four meshes.
  for (const char* suffix : suffixes) {
    // Row 0 of each accessory table is no item.
    for (int32_t i = 1; i < GetHatCount(); ++i) mesh(std::string(GetHatName(i).c_str()) + suffix, {{XString("Go"), 1.0f}}, {});
    for (int32_t i = 1; i < GetGlassesCount(); ++i) mesh(std::string(GetGlassesName(i).c_str()) + suffix, {}, {});
    for (int32_t i = 1; i < GetMoustacheCount(); ++i) mesh(std::string(GetMoustacheName(i).c_str()) + suffix, {}, {});
  }
  mesh("DeathPlunger", {{XString("Die"), 1.0f}}, {});
  mesh("ThinkBubble", {{XString("Think"), 0.5f}}, {});
  std::vector<XMeshClip> thoughts;
  for (const char* t : {"QuestionMark", "BewareCliff", "BewareWater", "BewareMine", "BewareBarrel", "SeeCrate",
                        "DestroyLand", "SeekCover", "ShowOff", "Revenge", "HitBarrel", "KnockOnMine", "KillEnemy",
                        "Drown", "Multikill", "Alert"})
    thoughts.push_back({XString(t), 0.5f});
  mesh("Thoughts1", thoughts, {});
  // Both hand nodes are shared by the held objects below.
  const std::vector<XMeshLocator> hands = {{XString("Hand1"), {0.0f, 0.0f, 0.0f}}, {XString("Hand2"), {0.0f, 0.0f, 0.0f}}};
  mesh("NinjaropeHeld", {{XString("DrawNinjarope"), 0.4f}, {XString("AimNinjarope"), 1.0f}}, hands);
  mesh("TeleporterHeld", {{XString("DrawTeleport"), 0.4f}, {XString("HoldTeleport"), 1.0f}}, hands);
  mesh("SurrenderHeld", {{XString("Base"), 1.0f}, {XString("DrawSurrender"), 0.4f}, {XString("HoldSurrender"), 1.0f}},
       hands);
  mesh("PneumaticDrillHeld", {{XString("DrawDrill"), 0.4f}, {XString("HoldDrill"), 1.0f}}, hands);
  // The picture cache's placeholders, which lend the accessories their pictures.
  for (int32_t i = 0; i < UserPictureCache::kSlots; ++i)
    made.emplace_back(XrmTest::MakeBitmap(UserPictureCache::SlotPlaceholderName(i).c_str(), 128, 128, 5).Get());
  for (const char* set : {"Girder", "LevelBorder"}) {
    ZelPtr<XSpriteSetDescriptor> d = XrmTest::MakeSpriteSet(set, 64, 64);
    made.emplace_back(d.Get());
  }
  // The loader takes plain pointers; the references in the list above keep the descriptors alive
  // during the call.
  std::vector<XBaseResourceDescriptor*> all;
  for (const ZelPtr<XBaseResourceDescriptor>& d : made) all.push_back(d.Get());
  XrmTest::LoadDescriptors("CreatureResources", all);
}

// Reads the real class table, in binary so that its bytes arrive unchanged. A missing file records
// a failure but does not stop the test, and the result is then empty.
std::string ReadClassFile() {
  std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/common/VunkClass.txt", std::ios::binary);
  EXPECT_TRUE(in.good()) << "Data/common/VunkClass.txt";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the text after "key = " on the first line that begins with it, or an empty string if the
// file or the key is not found. The 3 is the length of " = ": for the key Foo, the line "Foo =
// Bar" is cut at 6 and gives "Bar". Because the separator is part of the match, a line for Foo2 is
// not taken for Foo.
std::string TableLine(const char* file, const char* key) {
  std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/data/Language/" + file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(std::string(key) + " = ", 0) == 0) return line.substr(std::strlen(key) + 3);
  return "";
}

// The list is emptied before the observer is attached, so a trace holds just the draws made since
// it was created.
DrawTrace::DrawTrace() {
  g_Tags.clear();
  ZelSetRandTagObserver(&Observe);
}
DrawTrace::~DrawTrace() { ZelSetRandTagObserver(nullptr); }
const std::vector<std::string>& DrawTrace::Tags() const { return g_Tags; }
size_t DrawTrace::Count(const std::string& tag) const {
  size_t n = 0;
  for (const std::string& t : g_Tags) n += t == tag ? 1 : 0;
  return n;
}

void VunkWorld::SetUp() {
  AddCreatureResources();
  tasks = New<TaskMan>(CLSID_TaskMan);
  parser = New<ParserMan>(CLSID_ParserMan);
  collisions = New<CollisionMan>(CLSID_CollisionMan);
  collisions->Initialize();
  landMan = New<LandscapeMan>(CLSID_LandscapeMan);
  landMan->Initialize();
  // A failed assertion leaves SetUp here with the later managers still null, which is one reason
  // TearDown tests its pointers.
  ASSERT_TRUE(landMan->GetLand().Create(512, 256, true));
  Land().ClearImage();
  Land().RebuildMask(false);
  // Installs a view that is reached globally, so TearDown has to take it out again.
  MatchPhysicsView::Install();

  game = New<GameData>(CLSID_GameData);
  scheme = New<SchemeData>(CLSID_SchemeData);
  game->SetScheme(scheme.Get());
  common.SetGameData(game.Get());
  // Two teams of one member in different allied groups, so creatures of team 0 and team 1 are
  // enemies by default.
  AddTeam(1, {kSoldier}, {"Alpha"}, 0);
  AddTeam(1, {kHeavy}, {"Bravo"}, 1);

  classes = New<VunkClassMan>(CLSID_VunkClassMan);
  const std::string table = ReadClassFile();
  classes->Load(table.c_str(), static_cast<uint32_t>(table.size()));
  vunks = New<VunkMan>(CLSID_VunkMan);
  // A fixed clock and a fixed seed make deadlines and random choices repeat: a 4000 ms drill
  // started here ends at 5000.
  SetTime(1000);
  ZelRandSeed(1234);
}

void VunkWorld::TearDown() {
  // The tasks under a manager are ended while both it and the task manager still exist; the same
  // order is used for explosions and creatures.
  if (weapons) tasks->KillChildren(weapons.Get());
  weapons.Reset();
  if (explosions) tasks->KillChildren(explosions.Get());
  explosions.Reset();
  if (vunks) {
    // Empty slots return null. Creatures are cleaned up before the land and collision managers go.
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
      if (Vunk* v = vunks->GetVunk(i)) v->CleanUp();
    if (Vunk* p = vunks->GetPhantom()) p->CleanUp();
    tasks->KillChildren(vunks.Get());
  }
  vunks.Reset();
  classes.Reset();
  if (landMan) landMan->CleanUp();
  landMan.Reset();
  collisions.Reset();
  // Removed before the next test, which installs its own.
  IPhysicsMatch::Install(nullptr);
  parser.Reset();
  tasks.Reset();
}

// Created on the first call and reused after that, so a test may call it repeatedly.
WeaponMan& VunkWorld::AddWeapons() {
  if (!weapons) {
    weapons = New<WeaponMan>(CLSID_WeaponMan);
    weapons->Initialize();
  }
  return *weapons;
}

ExplosionMan& VunkWorld::AddExplosions() {
  if (!explosions) {
    explosions = New<ExplosionMan>(CLSID_ExplosionMan);
    explosions->Initialize();
  }
  // Runs on each call, also when the manager already exists, so that it has the current game time
  // before a test uses it.
  explosions->LogicUpdate(TaskMan::CurrentGameTime());
  return *explosions;
}

Vunk* VunkWorld::Make(uint32_t classIndex, uint32_t team, float x, float y) {
  return WorldTest::AddVunkInPlay(*vunks, classIndex, team, x, y);
}

// Fills the full width from the row to the bottom and returns the land height of that row, the y
// at which creatures are then placed.
float VunkWorld::Floor(int32_t row) {
  Block(0, Land().GetWidthInPixels(), row);
  return Land().GetPixelToLandY(row);
}

// The right edge is not included: columns 10 to 30 give a block 20 wide. The mask is rebuilt
// because collision would otherwise still see the land as it was before the fill.
void VunkWorld::Block(int32_t x0, int32_t x1, int32_t row) {
  Land().FillRect(x0, row, x1 - x0, Land().GetHeightInPixels() - row, kEarth);
  Land().RebuildMask(false);
}

// The member count and the two lists are not compared, so the caller keeps them in step. An empty
// list leaves the team's own defaults.
TeamData* VunkWorld::AddTeam(uint32_t members, const std::vector<uint32_t>& classesOf,
                             const std::vector<std::string>& names, uint32_t group) {
  ZelPtr<TeamData> team = New<TeamData>(CLSID_TeamData);
  team->SetNumVunks(members);
  team->SetAlliedGroup(group);
  if (!classesOf.empty()) {
    uint32_t* c = team->m_VunkClasses.Edit(static_cast<uint32_t>(classesOf.size()));
    for (size_t i = 0; i < classesOf.size(); ++i) c[i] = classesOf[i];
  }
  if (!names.empty()) {
    XString* n = team->m_VunkNames.Edit(static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) n[i] = XString(names[i].c_str());
  }
  // The game data keeps the team from here on; the returned pointer is good only as long as it
  // stays there.
  ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), team.Get());
  // The total has to follow the team list, and ClearTeams resets both together.
  game->SetNumVunks(game->GetNumVunks() + members);
  return team.Get();
}

void VunkWorld::ClearTeams() {
  ZelRemoveMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), 0, game->m_Team.GetCount());
  game->SetNumVunks(0);
}

// Returns the sounds made since the last call and moves the mark: with 5 made and 3 already taken,
// it gives the last 2. A test can call it and drop the result to ignore earlier sounds. The list
// must not be shortened in between, or the mark would lie past its end.
std::vector<std::string> VunkWorld::TakeSounds() {
  std::vector<std::string> taken(audio.made.begin() + static_cast<std::ptrdiff_t>(m_SoundsTaken), audio.made.end());
  m_SoundsTaken = audio.made.size();
  return taken;
}

}  // namespace VunkTest
