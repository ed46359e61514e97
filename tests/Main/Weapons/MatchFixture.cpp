/*
 * Builds a playable match without a display, ticks it and takes it down again. The constructor
 * goes from data to world: shared resources and particle effects, the weapon files, the scheme and
 * teams, then the managers as children of one root task, the land, and last the two Vunks that
 * stand on it. Later steps use what earlier ones made, so their order matters. Tests then shape
 * the land, hold a weapon, tick, and read snapshots or the sounds recorded since their last look.
 * The resources, the packed project text and the lists of traced draws outlive a single match.
 */
#include "MatchFixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "VunksVUD/TurnLogic/MatchQueryView.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "XApp/Message.h"
#include "XBase/XRandom.h"
#include "XCtr/ZelArray.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceTable.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "XrmBundleWriter.h"

namespace MatchTest {

namespace {

// The observer is a plain function without an object to write to, so the lists belong to the whole
// program. All DrawTrace objects share them, and only one should live at a time.
std::vector<std::string> g_Tags;
std::vector<uint32_t> g_Values;
void Observe(const char* tag, uint32_t value) {
  // A null tag is stored as an empty string, because a std::string must not be built from null.
  // One entry goes into each list per draw, so the same index gives a draw's tag and its value.
  g_Tags.emplace_back(tag ? tag : "");
  g_Values.push_back(value);
}

// A file that cannot be opened fails the test's expectation but does not stop it: the result is
// then an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The new object is cast down by way of IXSerializable to the class asked for, without a check at
// run time, so the class id and T must agree. A failed creation gives a null pointer after the
// failed expectation.
template <class T>
ZelPtr<T> New(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  EXPECT_NE(obj, nullptr);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// The meshes the three rounds and their held models name, with the clips the held models play,
// the font of the fuse countdown and the gas clouds' sprite set; added once.
void AddResources() {
  // The font's descriptor stands for the whole set: once it is found, an earlier match in this
  // process has added everything.
  if (XrmTest::Grm()->FindDescriptor("Font")) return;
  // The pools get their sizes before the first descriptor is made.
  XrmTest::SizePools(VunksGetSettingsTable());
  // Holds a reference to each descriptor until the load at the end, which is given bare pointers.
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  // The countdown's font, drawn through the test glyph rasteriser.
  static VunksTest::BoundTestFont s_Fonts;
  made.emplace_back(XrmTest::MakeText("Font").Get());
  for (const char* name : {"Bazooka", "Grenade", "Cluster", "ClusterFrag"})
    made.emplace_back(XrmTest::MakeDescriptor<XMeshDescriptor>(name).Get());
  const auto mesh = [&made](const char* name, std::vector<XMeshClip> clips) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    XrmTest::SetMeshContent(d.Get(), clips);
    made.emplace_back(d.Get());
  };
  // The crates' meshes with their looks, idles and parachute clips.
  for (const char* name : {"Crate", "Utility", "Health", "Barrel"}) {
    // The four meshes share one list of 11 clips: five looks of 0.1, three of 0.2 and three of
    // 1.0.
    std::vector<XMeshClip> clips;
    for (const char* clip : {"SetLocked", "SetUnlocked", "SetAmmo", "SetSheep", "SetCoin"})
      clips.push_back({XString(clip), 0.1f});
    for (const char* clip : {"Spawn", "ChuteOpen", "ChuteClose"}) clips.push_back({XString(clip), 0.2f});
    for (const char* clip : {"CrateBob", "PlayBarrel", "ChuteSwing"}) clips.push_back({XString(clip), 1.0f});
    mesh(name, std::move(clips));
  }
  // Grave meshes with their sway clips.
  for (const char* name : {"G1", "G2", "G3"}) {
    std::vector<XMeshClip> clips;
    for (const char* clip : {"GraveBob", "L1", "L2", "L3", "R1", "R2", "R3"}) clips.push_back({XString(clip), 1.0f});
    mesh(name, std::move(clips));
  }
  for (const char* name : {"Splash_Island", "Splash_Medieval"}) mesh(name, {{XString("Go"), 0.5f}});
  // The cluster bomb's model alone has a muzzle ("tip").
  for (const char* name : {"BazookaHeld", "GrenadeHeld", "ClusterHeld"}) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    std::vector<XMeshLocator> locators = {{XString("hand_near"), {1.0f, 2.0f, 0.0f}}};
    if (std::string(name) == "ClusterHeld") locators.push_back({XString("tip"), {3.0f, 1.0f, 0.0f}});
    XrmTest::SetMeshContent(d.Get(), {{XString("Draw"), 0.5f}, {XString("Aim"), 2.0f}}, locators);
    made.emplace_back(d.Get());
  }
  // The Boggy B's helicopter with its start, hover and firing clips.
  mesh("BoggyB", {{XString("BBStart"), 0.3f}, {XString("BBLoop"), 1.0f}, {XString("BBFire"), 0.5f}});
  // The gas pump's clouds.
  made.emplace_back(XrmTest::MakeSpriteSet("GasCloud", 32, 32).Get());
  std::vector<XBaseResourceDescriptor*> all;
  for (const ZelPtr<XBaseResourceDescriptor>& d : made) all.push_back(d.Get());
  XrmTest::LoadDescriptors("MatchResources", all);
}

}  // namespace

// The file is read at the first call and kept for the life of the program. Callers get a reference
// to the shared text and must copy it before they change it.
const std::string& ProjectFiles() {
  static const std::string packed = ReadFile(std::string(VUNKS_DATA_DIR) + "/common/AllTxtFiles.bin");
  return packed;
}

// --- The turn logic and the draw trace ----------------------------------------------------------

FixtureTurnLogic::FixtureTurnLogic() {
  for (auto& team : ammo)
    for (int32_t& a : team) a = -1;
}

// A team or weapon outside the table has no ammo, which differs from the -1 of an unlimited
// weapon.
int32_t FixtureTurnLogic::GetAmmo(uint32_t team, uint32_t weapon) {
  return team < 4 && weapon < 48 ? ammo[team][weapon] : 0;
}

// Every use is listed, even one that takes nothing. Only a positive stock goes down: 3 less 1
// leaves 2, while -1 stays unlimited and 0 stays 0.
void FixtureTurnLogic::UseAmmo(uint32_t team, uint32_t weapon, int32_t count) {
  uses.emplace_back(team, weapon);
  if (team < 4 && weapon < 48 && ammo[team][weapon] > 0) ammo[team][weapon] -= count;
}

DrawTrace::DrawTrace() {
  // The lists still hold the draws of an earlier trace, so they are emptied before the observer
  // goes in.
  Clear();
  ZelSetRandTagObserver(&Observe);
}
// Only the observer is removed here. The recorded draws stay in the lists until the next Clear.
DrawTrace::~DrawTrace() { ZelSetRandTagObserver(nullptr); }
const std::vector<std::string>& DrawTrace::Tags() const { return g_Tags; }
const std::vector<uint32_t>& DrawTrace::Values() const { return g_Values; }
size_t DrawTrace::Count(const std::string& tag) const {
  size_t n = 0;
  for (const std::string& t : g_Tags) n += t == tag ? 1 : 0;
  return n;
}
void DrawTrace::Clear() {
  g_Tags.clear();
  g_Values.clear();
}

// --- The match ---------------------------------------------------------------------------------

Match::Match(const std::map<std::string, std::string>& files, const std::map<int32_t, uint32_t>& delays) {
  // Entity ids count from 0 in every match, as in a match the game builds.
  EntityIdTable::Reset();
  AddResources();
  particles.PutDefinition("Burst.xml", "Burst");
  const char* effects[] = {"Explosion.txt", "BazookaTrail.txt", "Cluster.txt", "ShotgunHit.txt", "ShotgunShoot.txt",
                           "UziHit.txt",    "Uzi.txt",          "FirePunch.txt", "GasCloud.txt",
                           // The thrown specials', the strikes' and the meteors' own.
                           "PipeExplode.txt", "PigeonFeathers.txt", "PigeonExplode.txt", "Dynamite.txt",
                           "BigExplosion.txt", "GasStrike.txt", "DBallExplosion.txt", "Meteor.txt",
                           // The late specials' own.
                           "Blackhole.txt", "BlackholeEnd.txt", "bunkerbombA.txt", "bunkerbombB.txt", "Boomerang.txt"};
  // The effect files differ in name only: each points to the one burst definition with no delay.
  // The list names them one to a line.
  std::string list;
  for (const char* effect : effects) {
    list += effect;
    list += "\n";
    particles.Put(effect, "File = Burst.xml\nDelay = 0\n");
  }
  particles.Put("ParticleList.txt", list);
  // Loading comes after the last Put, when the list and every file it names are in place.
  particles.Load();

  tasks = New<TaskMan>(CLSID_TaskMan);
  parser = New<ParserMan>(CLSID_ParserMan);
  // The parser is made outside the task tree, so its birth message is sent by hand before it is
  // given data.
  TaskBirthMessage birth(1);
  parser->HandleMessage(&birth);
  std::string packed = ProjectFiles();
  if (!files.empty()) {
    // The caller's files replace the project's set and are not merged with it: every slot without
    // a given text stays empty. An unknown name fails the expectation and is skipped, which keeps
    // a negative index out of the vector.
    std::vector<std::string> all(ParserMan::kNumFiles);
    for (const auto& [name, text] : files) {
      const int32_t index = ParserMan::FindFileIndex(name.c_str());
      EXPECT_GE(index, 0) << name;
      if (index >= 0) all[index] = text;
    }
    packed = ParserMan::BuildPackedData(all);
  }
  EXPECT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                         static_cast<uint32_t>(packed.size())),
            ZEL_OK);

  game = New<GameData>(CLSID_GameData);
  scheme = New<SchemeData>(CLSID_SchemeData);
  // One entry is appended per weapon id, in rising order, so an entry's position is its weapon id.
  // Leaving one out would shift the delays of all weapons after it.
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w) {
    ZelPtr<WeaponSchemeData> entry = New<WeaponSchemeData>(CLSID_WeaponSchemeData);
    if (const auto d = delays.find(w); d != delays.end()) entry->SetTurnDelay(d->second);
    ZelAppendMFCtr(scheme.Get(), DataFieldOffset(scheme.Get(), &scheme->m_WeaponData), entry.Get());
  }
  game->SetScheme(scheme.Get());
  common.SetGameData(game.Get());
  AddTeam(kSoldier, "Alpha", 0);
  AddTeam(kHeavy, "Bravo", 1);
  teams.SetNumTeams(2);
  teams.SetNumTurnsTaken(0, 5);
  teams.SetNumTurnsTaken(1, 5);
  for (const char* name : {"Island", "Medieval"}) {
    ThemeMan::LeadingFields theme;
    std::snprintf(theme.name, sizeof theme.name, "%s", name);
    themes.AddTheme(theme, nullptr, 0, nullptr, 0, nullptr, 0, "", 0);
  }
  game->SetThemeName(XString("Island"));

  classes = New<VunkClassMan>(CLSID_VunkClassMan);
  // The class table is read from the data sources and not from the packed files. It has to be
  // loaded before MakeVunk, which names classes by their index.
  const std::string table = ReadFile(std::string(VUNKS_DATA_SOURCE) + "/common/VunkClass.txt");
  classes->Load(table.c_str(), static_cast<uint32_t>(table.size()));
  vunks = New<VunkMan>(CLSID_VunkMan);

  root = ZelPtr<BaseManager>(
      static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
  tasks->SetRootTask(root.Get());
  // Makes a manager as a child of the root task, so that ticking the task manager reaches it.
  const auto child = [&](const _ZELGUID& clsid, const char* name) {
    return TaskMan::CreateChildTask(root.Get(), clsid, name, "Match");
  };
  activities = static_cast<ActivityMan*>(child(CLSID_ActivityMan, "ActivityMan"));
  collisions = static_cast<CollisionMan*>(child(CLSID_CollisionMan, "CollisionMan"));
  landMan = static_cast<LandscapeMan*>(child(CLSID_LandscapeMan, "LandscapeMan"));
  EXPECT_TRUE(landMan->GetLand().Create(256, 128, true));
  // The land starts empty, with its mask rebuilt to match. The earth comes later, from the floor.
  Land().ClearImage();
  Land().RebuildMask(false);
  // Both views are put in program-wide, after the collision and landscape managers have been made.
  MatchPhysicsView::Install();
  MatchQueryView::Install();
  explosions = static_cast<ExplosionMan*>(child(CLSID_ExplosionMan, "ExplosionMan"));
  weapons = static_cast<WeaponMan*>(child(CLSID_WeaponMan, "WeaponMan"));
  cameras = static_cast<CameraMan*>(child(CLSID_CameraMan, "CameraMan"));
  // The backdrop's stand-in is not started: the water is made here, beside it.
  background = New<BackgroundMan>(CLSID_BackgroundMan);
  water = static_cast<WaterMan*>(child(CLSID_WaterMan, "WaterMan"));
  // Level and target are set to the same value, far below the ground the Vunks stand on.
  water->SetWaterLevel(-100.0f);
  water->SetTargetLevel(-100.0f);

  // Row 100 of 128 leaves 28 rows of earth. The floor comes before the Vunks because its height is
  // where they are placed.
  ground = Floor(100);
  soldier = MakeVunk(kSoldier, 0, 15.0f, ground);
  heavy = MakeVunk(kHeavy, 1, 45.0f, ground);
  vunks->SetCurrentVunk(0);
  tasks->SetGameTime(1000);
  // Seeding is the last step, so draws made while building cannot shift the sequence a test sees.
  ZelRandSeed(1234);
}

Match::~Match() {
  // The Vunks are cleaned up while the managers still exist, before the tree is killed. Empty
  // entries are passed over.
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
    if (Vunk* v = vunks->GetVunk(i)) v->CleanUp();
  tasks->KillTree();
  // The physics view is program-wide and would otherwise outlast the match it was put in for.
  IPhysicsMatch::Install(nullptr);
  // The recorder never ends a sound: the voices it holds are freed for the next match.
  SoundInstanceTable* voices = SoundInstanceTable::GetInstance();
  for (uint32_t i = 0; i < SoundInstanceTable::kNumSlots; ++i)
    if (SoundInstance* s = voices->GetPlaying(i)) voices->Remove(s);
}

void Match::Tick(uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) tasks->LogicUpdate(0);
}

// The row is counted from the top of the land and filled across its whole width. The result is the
// same row as a world height, which tests use to place things.
float Match::Floor(int32_t row) {
  Block(0, Land().GetWidthInPixels(), row);
  return Land().GetPixelToLandY(row);
}

// The height is read from the land, so a land of another size works too: row 40 of 512 fills 472
// rows. The mask is rebuilt after the fill because it does not follow the pixels by itself.
void Match::Block(int32_t x0, int32_t x1, int32_t row) {
  Land().FillRect(x0, row, x1 - x0, Land().GetHeightInPixels() - row, kEarth);
  Land().RebuildMask(false);
}

Vunk* Match::MakeVunk(uint32_t classIndex, uint32_t team, float x, float y) {
  Vunk* v = WorldTest::AddVunkInPlay(*vunks, classIndex, team, x, y);
  if (v) v->SetSpeechBank(1);
  return v;
}

// The weapon is selected with the current Vunk's class, or class 0 if there is no Vunk. Position,
// facing and aim are set after the selection, so they are the values that stand.
Weapon& Match::Hold(int32_t weapon, float x, float y, int32_t facing, float aim) {
  Weapon& w = HeldWeapon();
  const Vunk* v = vunks->GetCurrentVunk();
  EXPECT_TRUE(weapons->SelectWeapon(weapon, v ? static_cast<int32_t>(v->GetClassIndex()) : 0));
  w.SetPosition(XVector3{x, y, 0.0f});
  w.SetFacing(facing);
  w.SetAimAngle(aim);
  return w;
}

// Takes the snapshot at once, without a tick, so the match does not move on. The number of bytes
// written must equal the size announced, or part of the buffer would hold only zeros.
std::vector<uint8_t> Match::Snapshot() {
  std::vector<uint8_t> bytes(tasks->GetSnapshotSize(kSnapshotGroupTurn));
  tasks->RequestSnapshot(kSnapshotGroupTurn, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, nullptr);
  EXPECT_EQ(tasks->TakeSnapshotNow(), bytes.size());
  return bytes;
}

// The recorder's list is never shortened; a mark remembers how far it was read. With 5 sounds made
// and 3 taken before, the call returns the last 2 and moves the mark to 5.
std::vector<std::string> Match::TakeSounds() {
  std::vector<std::string> taken(audio.made.begin() + static_cast<std::ptrdiff_t>(m_SoundsTaken), audio.made.end());
  m_SoundsTaken = audio.made.size();
  return taken;
}

std::vector<std::string> Match::TakePlayed() {
  std::vector<std::string> taken(audio.played.begin() + static_cast<std::ptrdiff_t>(m_PlayedTaken), audio.played.end());
  m_PlayedTaken = audio.played.size();
  return taken;
}

// Asking uses up all the sounds played since the last take, whether or not the text is found. A
// second question about the same moment finds nothing, so take the list once when several names
// matter.
bool Match::Played(const char* text) {
  for (const std::string& s : TakePlayed())
    if (s.find(text) != std::string::npos) return true;
  return false;
}

// Adds a team of one Vunk to the game data, which must exist already. The Vunk count goes up with
// each call, so two teams give 2.
TeamData* Match::AddTeam(uint32_t classIndex, const char* name, uint32_t group) {
  ZelPtr<TeamData> team = New<TeamData>(CLSID_TeamData);
  team->SetNumVunks(1);
  team->SetAlliedGroup(group);
  team->m_VunkClasses.Edit(1)[0] = classIndex;
  team->m_VunkNames.Edit(1)[0] = XString(name);
  ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), team.Get());
  game->SetNumVunks(game->GetNumVunks() + 1);
  return team.Get();
}

}  // namespace MatchTest
