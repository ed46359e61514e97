// The content checks over runtime trees of the tests' own: bundles written with the engine's own
// archive writer, a name list, and the faults each kind of missing content gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContentEngine.h"
#include "ContentGate.h"
#include "ContentNames.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using ContentChecks::NameSet;
using Strings = std::vector<std::string>;

// The one engine that all the tests share, owned by main. Because its resource manager outlives
// each test, a bundle left loaded by one check would still be there for the next.
ContentChecks::ContentEngine* g_Engine = nullptr;

// Makes a theme by hand, without a definition file. The bundle path follows from the name: "Farm"
// gives bundles:/Themes/Farm.bdl, which is where WriteCompleteTree puts that theme's bundle, so
// the two must change together.
ThemeMan::ThemeInfo Theme(const char* name, bool lava) {
  ThemeMan::ThemeInfo t;
  // The name field is a fixed array, so a longer name is cut to fit and still ends in a zero.
  std::snprintf(t.name, sizeof t.name, "%s", name);
  t.lava = lava ? 1u : 0u;
  t.filePath = (std::string("bundles:/Themes/") + name + ".bdl").c_str();
  return t;
}

// A mesh descriptor with just the content the checks look at: named clips and named nodes. Leaving
// both lists empty gives a mesh that exists but has no clip to find.
ZelPtr<XMeshDescriptor> Mesh(const char* name, const std::vector<XMeshClip>& clips,
                             const std::vector<XMeshLocator>& nodes = {}) {
  ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
  XrmTest::SetMeshContent(d.Get(), clips, nodes);
  return d;
}

// Each test gets a temporary runtime tree of its own. The usual order is to write the tree, spoil
// the part under test, turn a list into a NameSet with Read, then compare what Check returns with
// the exact faults expected.
class ContentChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so nothing below dereferences a null
    // engine.
    ASSERT_NE(g_Engine, nullptr);
    tree = folder.Path();
    // Every test starts with string tables that hold the scene and callback names Read puts into
    // its sets. Without them each check would report two more faults. The other two names are
    // asked for by nobody, which is no fault.
    WriteStrings({"kSceneVunks", "kSceneHud"}, {"ConvertMesh", "CustomDrawCreate"});
    // One theme of each kind, so that a line for "game:water" applies to Farm alone and one for
    // "game:lava" to Lava alone.
    themes = {Theme("Farm", false), Theme("Lava", true)};
  }

  std::string File(const std::string& storagePath) { return ContentChecks::TreeFile(tree, storagePath); }
  void WriteBytes(const std::string& storagePath, const std::vector<uint8_t>& bytes) {
    const std::string path = File(storagePath);
    // Opening an output stream does not create folders, and a fresh tree has none.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Opening the stream this way empties an existing file, so writing a path again replaces it;
    // several tests rely on that to spoil a complete tree. The unnamed stream closes at the end of
    // the statement, so the bytes are on disk before a check reads them.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  // Takes borrowed pointers: the caller's ZelPtr variables must keep the descriptors alive until
  // the call returns.
  void WriteBundle(const std::string& storagePath, const std::vector<XBaseResourceDescriptor*>& descriptors) {
    WriteBytes(storagePath, XrmTest::WriteBundle(descriptors));
  }
  // Replaces the whole string table file, so names given in an earlier call are gone rather than
  // added to.
  void WriteStrings(const Strings& scenes, const Strings& callbacks) {
    XrmTest::StringTables tables;
    tables.scenes = scenes;
    tables.callbacks = callbacks;
    WriteBytes("bundles:/BundleStrings.zel", XrmTest::WriteStringTables(tables));
  }
  // The start-up and the game bundles of a complete small tree.
  void WriteCompleteTree() {
    ZelPtr<XSpriteSetDescriptor> logo = XrmTest::MakeSpriteSet("Logo", 16, 16);
    WriteBundle("bundles:/Startup.bdl", {logo.Get()});
    // Walker carries all that a mesh can be asked for here: two clips, and a node "hand" that
    // meets both a "node:" and a "paper:" request.
    ZelPtr<XMeshDescriptor> walker = Mesh("Walker", {{XString("Walk"), 1.0f}, {XString("Base"), 0.5f}},
                                          {{XString("hand"), {1.0f, 0.0f, 0.0f}}});
    // With no clips and no locators, Still meets "node:Body" but not "paper:Body", which shows
    // that the two kinds of node are looked up apart.
    ZelPtr<XMeshDescriptor> still = Mesh("Still", {});
    ZelPtr<XCustomDescriptor> custom = XrmTest::MakeDescriptor<XCustomDescriptor>("CustomDraw");
    WriteBundle("bundles:/Game.bdl", {walker.Get(), still.Get(), custom.Get()});
    ZelPtr<XSpriteSetDescriptor> farm = XrmTest::MakeSpriteSet("Farm_WaterFront", 8, 8);
    WriteBundle("bundles:/Themes/Farm.bdl", {farm.Get()});
    ZelPtr<XSpriteSetDescriptor> lava = XrmTest::MakeSpriteSet("Lava_LavaBase", 8, 8);
    WriteBundle("bundles:/Themes/Lava.bdl", {lava.Get()});
    // A single byte is enough, as a file request asks for presence and not for a readable picture.
    WriteBytes("bundles:/Customisation/Hats/Hat.tga", {0});
  }
  // Reads a list with the two phase lines put before it, so the first line of the caller's text is
  // List.txt:3 in every fault. The line numbers in the expected texts below all carry this shift
  // of two.
  NameSet Read(const std::string& list) {
    NameSet set;
    ContentChecks::ReadNameList(kPhases + list, "List.txt", themes, set);
    // Set by hand after the reading, so every set made here asks for one scene and one callback,
    // even when the list is empty.
    set.scenes = {"kSceneVunks"};
    set.callbacks = {"ConvertMesh"};
    return set;
  }
  Strings Check(const NameSet& set) {
    Strings faults = ContentChecks::CheckNames(set, tree, g_Engine->Manager());
    // Checked after every run, faults or not, since the manager is shared with the tests that
    // follow.
    EXPECT_EQ(g_Engine->Manager()->GetBundleCount(), 0u) << "the check leaves no bundle loaded";
    return faults;
  }

  // Each phase names its full set of bundles, not just the ones it adds. The game line repeats
  // Startup.bdl, which is why Logo can also be asked for in the game phase. {Theme} stands for the
  // bundle of the theme being checked.
  static inline const std::string kPhases =
      "phase startup bundles:/Startup.bdl\n"
      "phase game bundles:/Startup.bdl bundles:/Game.bdl {Theme}\n";

  VunksTest::TempFolder folder{"content-checks"};
  std::string tree;
  std::vector<ThemeMan::ThemeInfo> themes;
};

TEST_F(ContentChecksTest, ACompleteTreeHasNoFault) {
  WriteCompleteTree();
  const NameSet set = Read(
      "# a comment\n"
      "startup sprite Logo\n"
      "game mesh Walker clip:Walk clip:Base paper:hand node:hand\n"
      "game mesh Still node:Body\n"
      "game custom CustomDraw\n"
      "game any Logo\n"
      "game:water sprite {Theme}_WaterFront\n"
      "game:lava sprite {Theme}_LavaBase\n"
      "file bundles:/Customisation/Hats/Hat.tga\n");
  EXPECT_TRUE(set.errors.empty());
  // The seven lines that name a resource; the comment adds nothing and the file line is kept in a
  // list of its own.
  EXPECT_EQ(set.resources.size(), 7u);
  EXPECT_EQ(Check(set), Strings{});
}

TEST_F(ContentChecksTest, EachMissingPieceIsOneFaultNamingItAndWhatAsked) {
  WriteCompleteTree();
  // Drops kSceneVunks and ConvertMesh, the two names Read asks for, so each gives a fault of its
  // own.
  WriteStrings({"kSceneHud"}, {});
  const NameSet set = Read(
      "startup sprite Walker\n"                          // 1: in a bundle not loaded yet
      "game mesh Ghost\n"                                // 2: nowhere
      "game sprite Walker\n"                             // 3: of another type
      "game mesh Walker clip:Run clip:walk\n"            // 4, 5: clips are exact
      "game mesh Still paper:Body\n"                     // 6: a graph node, not a cut-out node
      "game mesh Walker node:hand_far\n"                 // 7
      "game mesh CustomDraw clip:Go\n"                   // 8: no mesh, no clips
      "game:lava sprite {Theme}_WaterFront\n"            // 9: the lava theme has none
      "file bundles:/Streamed Resources/Cap.tga\n");    // 10: a path with a space
  // Faults come in a fixed order: files, then string table names, then resources in list order.
  // The numbers in the comments above are two less than the list's own. A resource of the wrong
  // type gives one fault only: the clip asked of CustomDraw is not reported as well.
  const Strings expected = {
      "file bundles:/Streamed Resources/Cap.tga [List.txt:11]: missing",
      "scene name kSceneVunks: not in the string tables",
      "resource creator ConvertMesh: not in the string tables",
      "mesh Walker [List.txt:3]: not in the bundles loaded then",
      "mesh Ghost [List.txt:4]: not in the bundles loaded then",
      "sprite Walker [List.txt:5]: is a mesh",
      "mesh Walker [List.txt:6]: no clip Run",
      "mesh Walker [List.txt:6]: no clip walk",
      "mesh Still [List.txt:7]: no cut-out node Body",
      "mesh Walker [List.txt:8]: no graph node hand_far",
      "mesh CustomDraw [List.txt:9]: is a custom",
      "sprite Lava_WaterFront (theme Lava) [List.txt:10]: not in the bundles loaded then",
  };
  // Line 3's request is a mesh: the startup phase asks for a sprite named Walker.
  Strings faults = Check(set);
  ASSERT_FALSE(faults.empty());
  // Index 3 is the first resource fault, after one file fault and two string table faults.
  EXPECT_EQ(faults[3], "sprite Walker [List.txt:3]: not in the bundles loaded then");
  // Its exact text has just been checked, so it is swapped for the placeholder entry and the whole
  // list can then be compared in one go, order and count included.
  faults[3] = expected[3];
  EXPECT_EQ(faults, expected);
}

TEST_F(ContentChecksTest, AMissingOrUnreadableBundleIsAFaultAndTheRestIsStillChecked) {
  WriteCompleteTree();
  std::filesystem::remove(File("bundles:/Themes/Lava.bdl"));
  // Plain text in place of an archive: the file exists but does not load, which must read
  // differently from a file that is missing.
  WriteBytes("bundles:/Game.bdl", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'});
  const NameSet set = Read("startup sprite Logo\ngame:water sprite {Theme}_WaterFront\ngame:lava sprite {Theme}_LavaBase\n");
  // Logo and Farm_WaterFront are still found, because Startup.bdl and Farm.bdl load in spite of
  // the two broken bundles. Only the sprite that lived in the removed bundle follows as a fault.
  EXPECT_EQ(Check(set), (Strings{"bundle bundles:/Game.bdl (phase game): cannot be loaded",
                                 "bundle bundles:/Themes/Lava.bdl (phase game): file missing",
                                 "sprite Lava_LavaBase (theme Lava) [List.txt:5]: not in the bundles loaded then"}));
  std::filesystem::remove(File("bundles:/BundleStrings.zel"));
  // Even an empty list needs the string tables, through the names Read adds. Game.bdl and Lava.bdl
  // are still broken here, so only the first fault is compared.
  EXPECT_EQ(Check(Read("")).front(), "bundle string tables bundles:/BundleStrings.zel: file missing");
}

TEST_F(ContentChecksTest, ListLinesThatCannotBeReadAreFaults) {
  const NameSet set = Read(
      "phase lonely\n"
      "game shape Walker\n"
      "later mesh Walker\n"
      "game mesh Walker frame:Walk\n"
      "game:snow mesh Walker\n"
      "game mesh\n"
      "file\n"
      "size Crate 3.6\n"
      "size Crate 3.6 -1\n"
      "size Barrel 3.6 6.7 scale 4\n"
      "size Crate 3.6 3.2 4\n"
      "size Crate 3.6 3.2 scale 0\n"
      "size Landmine radius -1\n"
      "size Landmine radius 1\n"
      "size G1 point 0.5 scale 2\n"
      "size G1 point high\n");
  // Every faulty size line gives this same text, whichever part of it is wrong.
  const std::string badSize =
      ": a size line names a mesh and two positive half sizes, \"radius <r>\" or \"point <lift>\", then perhaps "
      "\"scale <s>\"";
  const Strings expected = {"List.txt:3: a phase names its bundles",
                            "List.txt:4: unknown type shape",
                            "List.txt:5: unknown phase later",
                            "List.txt:6: expected clip:, node: or paper: before a name, got frame:Walk",
                            "List.txt:7: unknown theme kind snow",
                            "List.txt:8: expected <phase> <type> <name>",
                            "List.txt:9: a file line names one path",
                            "List.txt:10" + badSize,
                            "List.txt:11" + badSize,
                            "List.txt:13" + badSize,
                            "List.txt:14" + badSize,
                            "List.txt:15" + badSize,
                            "List.txt:18" + badSize};
  EXPECT_EQ(set.errors, expected);
  // One bad part drops the whole request: the line with "frame:Walk" leaves no Walker behind
  // without its clip.
  EXPECT_TRUE(set.resources.empty());
  using Shape = ContentChecks::SizeRule::Shape;
  // Fatal, because the entries are indexed below. They keep list order: Barrel, Landmine, G1.
  ASSERT_EQ(set.sizes.size(), 3u);
  EXPECT_EQ(set.sizes[0].mesh, "Barrel");
  EXPECT_EQ(set.sizes[0].shape, Shape::kBox);
  EXPECT_FLOAT_EQ(set.sizes[0].halfHeight, 6.7f);
  EXPECT_FLOAT_EQ(set.sizes[0].scale, 4.0f);
  EXPECT_EQ(set.sizes[1].shape, Shape::kCircle);
  EXPECT_FLOAT_EQ(set.sizes[1].radius, 1.0f);
  // A size line without "scale" gets a scale of 1.
  EXPECT_FLOAT_EQ(set.sizes[1].scale, 1.0f);
  EXPECT_EQ(set.sizes[2].shape, Shape::kPoint);
  EXPECT_FLOAT_EQ(set.sizes[2].lift, 0.5f);
  EXPECT_FLOAT_EQ(set.sizes[2].scale, 2.0f);
  // The check reports them first, so a broken list never passes.
  const Strings faults = Check(set);
  // No bundles were written in this test, so the check adds faults of its own after the list's
  // errors. Only the leading part is compared.
  ASSERT_GE(faults.size(), expected.size());
  EXPECT_EQ(Strings(faults.begin(), faults.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(ContentChecksTest, EachPhaseIsCheckedWithTheNormalAndTheLargeScreenBundles) {
  WriteCompleteTree();
  ZelPtr<XSpriteSetDescriptor> logo = XrmTest::MakeSpriteSet("Logo", 32, 32);
  WriteBundle("bundles:/IPadStartup.bdl", {logo.Get()});
  // Filled directly and not through Read, so line numbers start at 1, no scene or callback is
  // asked for, and the startup phase can name a pair of bundles joined by "|".
  NameSet set;
  ContentChecks::ReadNameList(
      "phase startup bundles:/Startup.bdl|bundles:/IPadStartup.bdl\n"
      "startup sprite Logo\n"
      "startup mesh Walker\n",
      "List.txt", themes, set);
  // The large-screen twin holds the logo too, but neither holds the walker.
  EXPECT_EQ(Check(set), (Strings{"mesh Walker [List.txt:3]: not in the bundles loaded then",
                                 "mesh Walker [List.txt:3]: not in the bundles loaded then (large-screen bundles)"}));
  std::filesystem::remove(File("bundles:/IPadStartup.bdl"));
  const Strings faults = Check(set);
  // The twin takes the place of the normal bundle and is not added to it: Startup.bdl still holds
  // Logo, yet the large-screen pass lacks it. The search leaves room for the other faults that the
  // removed file causes.
  EXPECT_NE(std::find(faults.begin(), faults.end(),
                      "sprite Logo [List.txt:2]: not in the bundles loaded then (large-screen bundles)"),
            faults.end());
}

TEST_F(ContentChecksTest, TwoNamesTheIndexFoldsAlikeInBundlesLoadedTogetherAreAFault) {
  WriteCompleteTree();
  ZelPtr<XSpriteSetDescriptor> clash = XrmTest::MakeSpriteSet("walker", 8, 8);
  ZelPtr<XSpriteSetDescriptor> dotted = XrmTest::MakeSpriteSet("Lo.go", 8, 8);
  ZelPtr<XSpriteSetDescriptor> underlined = XrmTest::MakeSpriteSet("Lo_go", 8, 8);
  // Replaces the Startup.bdl of the complete tree. "walker" differs from Game.bdl's Walker only in
  // case, and "Lo.go" from "Lo_go" only in punctuation.
  WriteBundle("bundles:/Startup.bdl", {clash.Get(), dotted.Get(), underlined.Get()});
  // Startup.bdl comes first in the game's set.
  EXPECT_EQ(Check(Read("")),
            (Strings{"name Lo_go of bundles:/Startup.bdl is also Lo.go of bundles:/Startup.bdl, loaded with it",
                     "name Walker of bundles:/Game.bdl is also walker of bundles:/Startup.bdl, loaded with it"}));
}

// The prefixes "bundles:" and "preload:" lead to the same folder, while "common:" leads to its
// parent.
TEST(ContentTreeFileTest, StoragePathsMapAsTheGameMountsThem) {
  EXPECT_EQ(ContentChecks::TreeFile("/t", "bundles:/Startup.bdl"), "/t/Contents/Resources/Bundles/Startup.bdl");
  EXPECT_EQ(ContentChecks::TreeFile("/t", "preload:/NormalPreLoad.bdl"),
            "/t/Contents/Resources/Bundles/NormalPreLoad.bdl");
  EXPECT_EQ(ContentChecks::TreeFile("/t", "common:/Scripts/Themes/Theme001.tdef"),
            "/t/Contents/Resources/Scripts/Themes/Theme001.tdef");
  // A path that climbs with "..", one with an unknown prefix and one with no prefix all give an
  // empty string instead of a path.
  EXPECT_EQ(ContentChecks::TreeFile("/t", "bundles:/../../etc/passwd"), "");
  EXPECT_EQ(ContentChecks::TreeFile("/t", "nowhere:/x"), "");
  EXPECT_EQ(ContentChecks::TreeFile("/t", "Startup.bdl"), "");
}

// The names the code's own tables ask for, and the theme definitions read with the game's parser.
TEST(ContentCodeNamesTest, TheCodesTablesAreGathered) {
  VunksTest::TempFolder folder("content-themes");
  const std::string themeFile = ContentChecks::TreeFile(folder.Path(), "common:/Scripts/Themes/Theme001.tdef");
  std::filesystem::create_directories(std::filesystem::path(themeFile).parent_path());
  // The ":Animation" and ":Locator" sections belong to the mesh section before them, so Glow and
  // Crater must later turn up as parts of MoonRocks.
  std::ofstream(themeFile) << "Name = Moon\nFilepath = bundles:/Themes/Moon.bdl\nWaterType = lava\n"
                              ":Mesh\nName = MoonRocks\n:Animation\nName = Glow\n:Locator\nName = Crater\n";
  const std::vector<ThemeMan::ThemeInfo> themes = ContentChecks::ReadThemes(folder.Path());
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_STREQ(themes[0].name, "Moon");
  EXPECT_EQ(themes[0].lava, 1u);

  NameSet set;
  ContentChecks::AddCodeNames(themes, set);
  // Looks in every phase, and past a request that lacks the part, since one name may be requested
  // more than once. With an empty part the name alone is enough and the form is ignored.
  const auto has = [&](const std::string& name, ContentChecks::PartForm form, const std::string& part) {
    for (const ContentChecks::NameRequest& r : set.resources) {
      if (r.name != name) continue;
      if (part.empty()) return true;
      for (const ContentChecks::MeshPart& p : r.parts)
        if (p.form == form && p.name == part) return true;
    }
    return false;
  };
  using ContentChecks::PartForm;
  EXPECT_TRUE(has("BazookaHeld", PartForm::kClip, ""));
  // The held mesh is asked for its record's clips, the fire clip its weapon plays, and the hands;
  // a class-held weapon in each class's mesh; the electromagnet in both looks.
  EXPECT_TRUE(has("BazookaHeld", PartForm::kClip, "Draw"));
  EXPECT_TRUE(has("BazookaHeld", PartForm::kPaperNode, "Hand1"));
  EXPECT_TRUE(has("BazookaHeld", PartForm::kPaperNode, "Hand2"));
  EXPECT_TRUE(has("BlowtorchHeld", PartForm::kClip, "FireBlowtorch"));
  EXPECT_TRUE(has("DragonballHeld_SI", PartForm::kClip, "FireDragonball"));
  EXPECT_TRUE(has("BlueMagnetHeld", PartForm::kClip, "HoldMagnet"));
  // The lookup above treats an empty part as "any", so it could not notice a request for an empty
  // name; this loop does.
  for (const ContentChecks::NameRequest& r : set.resources)
    for (const ContentChecks::MeshPart& p : r.parts) EXPECT_FALSE(p.name.empty()) << r.name << " " << r.origin;
  EXPECT_TRUE(has("BazookaShell", PartForm::kClip, ""));
  EXPECT_TRUE(has("Heavy", PartForm::kClip, "WalkShallow"));
  EXPECT_TRUE(has("Scout", PartForm::kClip, "Draw"));
  EXPECT_TRUE(has("Soldier", PartForm::kClip, "LookAround"));
  const std::string dance = GetVictoryDanceName(0).c_str();
  // A dance may be a resource of its own or a clip of the class mesh, and either will do.
  EXPECT_TRUE(has(dance, PartForm::kClip, "") || has("Scientist", PartForm::kClip, dance));
  // Row 0 of the accessory tables is no item; row 1 is the first worn one.
  EXPECT_TRUE(has(std::string(GetHatName(1).c_str()) + "_HV", PartForm::kClip, ""));
  // A bare suffix is what an accessory row without a name would ask for.
  EXPECT_FALSE(has("_HV", PartForm::kClip, ""));
  // The creature previews' clips and the accessories they wear are asked in the front end as in
  // a match; the match's own body clips only there.
  const auto asks = [&](const char* phase, const std::string& name, const std::string& clip) {
    for (const ContentChecks::NameRequest& r : set.resources)
      if (r.phase == phase && r.name == name)
        for (const ContentChecks::MeshPart& p : r.parts)
          if (p.form == PartForm::kClip && p.name == clip) return true;
    return false;
  };
  for (const char* phase : {"frontend", "game"}) {
    EXPECT_TRUE(asks(phase, "Scout", "NewWin6")) << phase;
    EXPECT_TRUE(asks(phase, "Heavy", "Cheer")) << phase;
    EXPECT_TRUE(asks(phase, "Soldier", "SadShakeHead")) << phase;
    bool worn = false;
    for (const ContentChecks::NameRequest& r : set.resources)
      worn = worn || (r.phase == phase && r.name == std::string(GetGlassesName(1).c_str()) + "_SC");
    EXPECT_TRUE(worn) << phase;
  }
  EXPECT_FALSE(asks("frontend", "Heavy", "WalkShallow"));
  bool picture = false, bundle = false;
  for (const ContentChecks::FileRequest& f : set.files) {
    // A worn hat is asked for twice over: as a mesh with the class's suffix, and as a picture file
    // under its plain name.
    picture = picture || f.path == std::string("bundles:/Customisation/Hats/") + GetHatName(1).c_str() + ".tga";
    bundle = bundle || f.path == "bundles:/Themes/Moon.bdl";
  }
  EXPECT_TRUE(picture);
  EXPECT_TRUE(bundle);
  EXPECT_TRUE(has("MoonRocks", PartForm::kClip, "Glow"));
  EXPECT_TRUE(has("MoonRocks", PartForm::kGraphNode, "Crater"));
  EXPECT_NE(std::find(set.scenes.begin(), set.scenes.end(), "kSceneVunks"), set.scenes.end());
  EXPECT_NE(std::find(set.callbacks.begin(), set.callbacks.end(), "Create4x4AdditiveParticle"), set.callbacks.end());
}

// The class file is entry 203 of the packed data text files.
TEST(ContentCreatureSizesTest, TheClassesCollisionSizesComeFromThePackedClassFile) {
  VunksTest::TempFolder folder("content-sizes");
  const std::string path = ContentChecks::TreeFile(folder.Path(), "common:/AllTxtFiles.bin");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Each key appears four times, once per class in class order, so the fourth CollisionWidth, 3.0,
  // is Heavy's. The value is used as the half width as it stands, without halving.
  const std::string text =
      "CollisionWidth = 2.4\nCollisionWidth = 2.0\nCollisionWidth = 2.4\nCollisionWidth = 3.0\n"
      "CollisionHeight = 3.6\nCollisionHeight = 3.0\nCollisionHeight = 3.6\nCollisionHeight = 4.4\n"
      "VunkScale = 1.0\nVunkScale = 0.85\nVunkScale = 1.0\nVunkScale = 1.2\n";
  const uint32_t count = 206, entry = static_cast<uint32_t>(VunkClassMan::kClassFile);
  // One word for the count, then an offset and a length for each entry. Entry 203 therefore sits
  // in words 407 and 408, and all the other entries stay at length zero.
  std::vector<uint32_t> table(1 + 2 * count, 0);
  table[0] = count;
  // Offsets count from the end of the table, not from the start of the file: the text written
  // straight after the table is at offset 0.
  table[1 + 2 * entry] = 0;
  table[2 + 2 * entry] = static_cast<uint32_t>(text.size());
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size() * 4));
    out << text;
  }
  NameSet set;
  ASSERT_TRUE(ContentChecks::AddCreatureSizes(folder.Path(), set));
  ASSERT_EQ(set.sizes.size(), 4u);
  EXPECT_EQ(set.sizes[3].mesh, "Heavy");
  EXPECT_FLOAT_EQ(set.sizes[3].halfWidth, 3.0f);
  // Each class is measured at the scale a match draws the body at, not at its "VunkScale" (the
  // 0.85 and 1.2 here), which the first graphics pass replaces.
  for (const ContentChecks::SizeRule& rule : set.sizes) EXPECT_FLOAT_EQ(rule.scale, 1.5f) << rule.mesh;
  EXPECT_FLOAT_EQ(set.sizes[1].halfHeight, 3.0f);
  // With the code's own: the mine that lies on the land and the electromagnet's four looks set
  // down, circles of their weapon records.
  NameSet code;
  ASSERT_TRUE(ContentChecks::AddCodeSizes(folder.Path(), code));
  // Four class rules and five circles. The circles come first, so the indexes below do not depend
  // on the classes.
  ASSERT_EQ(code.sizes.size(), 9u);
  EXPECT_EQ(code.sizes[0].mesh, "Landmine");
  EXPECT_EQ(code.sizes[0].shape, ContentChecks::SizeRule::Shape::kCircle);
  EXPECT_FLOAT_EQ(code.sizes[0].radius, 1.0f);
  EXPECT_EQ(code.sizes[1].mesh, "MagnetRed");
  EXPECT_EQ(code.sizes[4].mesh, "MagnetDamagedBlue");
  EXPECT_EQ(code.sizes[4].shape, ContentChecks::SizeRule::Shape::kCircle);
  EXPECT_FLOAT_EQ(code.sizes[4].radius, 2.0f);

  // A packed file too short for its table names the trouble.
  std::filesystem::resize_file(path, 100);
  NameSet broken;
  EXPECT_FALSE(ContentChecks::AddCreatureSizes(folder.Path(), broken));
  EXPECT_EQ(broken.errors.size(), 1u);
}

// The utilities' body clips live only in the creature's own table: each class mesh is asked for
// them, and a utility without a body clip asks for no empty name.
TEST(ContentCodeNamesTest, EveryClassIsAskedForTheUtilitiesBodyClips) {
  NameSet set;
  ContentChecks::AddCodeNames({}, set);
  // Has no shortcut for an empty clip, unlike the lookup in the test above, because this test must
  // be able to see a request for an empty name.
  const auto asked = [&](const std::string& mesh, const std::string& clip) {
    for (const ContentChecks::NameRequest& r : set.resources)
      if (r.name == mesh)
        for (const ContentChecks::MeshPart& p : r.parts)
          if (p.form == ContentChecks::PartForm::kClip && p.name == clip) return true;
    return false;
  };
  for (const char* mesh : {"Soldier", "Scout", "Scientist", "Heavy"}) {
    for (const char* clip : {"DrawNinjarope", "AimNinjarope", "DrawTeleport", "HoldTeleport", "DrawSkipGo",
                             "HoldSkipGo", "DrawSurrender", "HoldSurrender", "DrawDrill", "HoldDrill", "DrawGirder",
                             "HoldGirder"})
      EXPECT_TRUE(asked(mesh, clip)) << mesh << " " << clip;
    EXPECT_FALSE(asked(mesh, ""));
  }
  // The last argument picks the slot, and slot 2 of the rope is its aim. A utility or slot without
  // a clip gives an empty string, never null, and so does a slot one past the last.
  EXPECT_STREQ(Vunk::GetUtilityBodyAnimName(kWeaponRope, 2), "AimNinjarope");
  EXPECT_STREQ(Vunk::GetUtilityBodyAnimName(kWeaponJetPack, 0), "");
  EXPECT_STREQ(Vunk::GetUtilityBodyAnimName(kWeaponTeleport, 2), "");
  EXPECT_STREQ(Vunk::GetUtilityBodyAnimName(kWeaponTeleport, Vunk::kUtilityBodySlots), "");
}

}  // namespace

// A main of its own, because the engine must be running before the first test and must outlive the
// last.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ContentChecks::ContentEngine engine;
  // A failed start ends the run as a failure with no test run.
  if (!engine.Start()) return 1;
  g_Engine = &engine;
  const int result = RUN_ALL_TESTS();
  // Cleared before the engine is destroyed on return, so the pointer never outlives what it points
  // to.
  g_Engine = nullptr;
  return result;
}
