// The built game run as the program runs it, against its built content: in child processes of
// the test's own, up to the front end and then a computer-only match on each theme, and the
// largest match, watched for what the content must give it (every bundle loads: nothing prints
// "ERROR! Failed to load bundle", the bundle observer sees no failed load; every scene name and
// resource creator of the start-up is bound; no clip or node look-up fails on a mesh instance;
// no resource pool runs dry at the peak of a four-team, sixteen-Vunk match); and the program
// itself in a window on an X server of the test's own, whose first turn on each theme is kept
// as a picture in the build tree and must show the world.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "ContentGate.h"
#include "ContentNames.h"
#include "PictureChecks.h"
#include "Support/ProgramRun.h"
#include "SheetDrawing.h"
#include "Support/NullAudioMan.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XUnit.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

namespace {

using Strings = std::vector<std::string>;

constexpr uint32_t kTickLimit = 20000;
// The pools the settings table sizes, by resource type (the particle sets have no pool of the
// game's).
constexpr uint32_t kPooledTypes[] = {kResourceTypeBitmap, kResourceTypeMesh, kResourceTypeCustom,
                                     kResourceTypeSpriteSet, kResourceTypeText, kResourceTypeNull};

// What the child saw: every line of its standard output, and the notes it wrote at its end.
struct ChildRun {
  bool finished = false;
  Strings output;
  Strings notes;  // lines that begin "note " (without it)
};

Strings g_FailedLoads;

void ObserveBundle(void*, const char* name, bool load, ZelResult result) {
  if (load && result < 0) g_FailedLoads.push_back(std::string(name ? name : "(null)"));
}

// The scene names and resource creators the start-up binds that have no binding.
Strings UnboundStartUpNames() {
  Strings unbound;
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  if (!grm) return {"no resource manager"};
  uint32_t count = 0;
  const VunksVUDApp::SceneName* scenes = VunksVUDApp::GetSceneNames(count);
  for (uint32_t i = 0; i < count; ++i)
    if (grm->SetSceneNumber(scenes[i].name, static_cast<uint8_t>(scenes[i].bin)) != ZEL_OK)
      unbound.push_back(std::string("scene ") + scenes[i].name);
  const XBundleStringTables* tables = grm->GetBundleStringTables();
  const char* const* creators = VunksVUDApp::GetResourceCreatorNames(count);
  for (uint32_t i = 0; i < count; ++i) {
    bool bound = false;
    for (uint32_t e = 0; tables && e < tables->m_CallbackFunctions.GetCount() && !bound; ++e) {
      XCallbackFunction f = nullptr;
      bound = tables->m_CallbackFunctions[e] == creators[i] && grm->GetCallbackFunction(e, &f) == ZEL_OK && f;
    }
    if (!bound) unbound.push_back(std::string("creator ") + creators[i]);
  }
  return unbound;
}

// The lines of a text, without their line ends.
Strings Lines(const std::string& text) {
  Strings lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Runs the match in a child process with the game's runtime tree; watch(runner, note) is called
// after every tick, note(text) adds a note.
using Note = std::function<void(const std::string&)>;

ChildRun RunInChild(const MatchSetUp& setUp, int32_t theme, const std::function<void(const Note&)>& watch = nullptr) {
  ChildRun run;
  int ends[2];
  if (pipe(ends) != 0) return run;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    const std::string saves = MatchRunner::DefaultSaveFolder();
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    if (!MatchRunner::UseSaveFolder(saves)) _exit(3);
    SetAppBundlePath(VUNKS_RUNTIME_TREE);
    SetDisplayHeight(768);
    SetDisplayWidth(1024);
    SetTouchHeight(GetDisplayHeight());
    SetTouchWidth(GetDisplayWidth());
    SetDisplayFullscreen(false);
    g_FailedLoads.clear();
    XMeshInstance::ResetFailedLookups();
    // The observer is installed on the manager before the application loads its first bundle.
    if (XGraphicalResourceManager* grm = GetGraphicalResourceManager()) grm->SetBundleObserver(&ObserveBundle, nullptr);
    if (CreateGameApplication() < 0) _exit(4);
    BindFontManager();  // as the launch binds it, before the first logic update
    const auto note = [](const std::string& text) { std::printf("note %s\n", text.c_str()); };
    bool frontEnd = false;
    {
      MatchRunner runner(setUp, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
      runner.RemoveSaveFolderAtEnd(saves);
      VunksVUDApp* app = VunksVUDApp::GetInstance();
      for (uint32_t tick = 0; app && tick < kTickLimit && !runner.IsOver(); ++tick) {
        app->AppLogicUpdate(20);
        app->AppRenderPass1(20);
        app->AppRenderPass2(20);
        runner.OnLogicUpdate();
        GameFlow* flow = GameFlow::GetInstance();
        frontEnd = frontEnd || (flow && flow->GetState() == GameFlow::kStateFrontEnd);
        // The set-up draws a theme; until the game is built the one asked for replaces it.
        if (theme >= 0 && flow && flow->GetState() != GameFlow::kStateInGame)
          if (CommonGameData* common = CommonGameData::GetInstance()) common->SetTheme(static_cast<uint32_t>(theme));
        if (watch) watch(note);
        if (!(app->GetRunFlags() & 0x01)) break;
      }
      if (!runner.IsOver()) runner.GiveUp();
      if (CommonGameData* common = CommonGameData::GetInstance())
        if (GameData* game = common->GetGameData()) note(std::string("theme ") + game->GetThemeName().c_str());
      const IThemeList* list = IThemeList::GetInstance();
      if (theme >= 0 && list && static_cast<uint32_t>(theme) < list->GetNumThemes())
        note(std::string("theme ") + list->GetThemeName(static_cast<uint32_t>(theme)) + " asked");
      note(frontEnd ? "front end reached" : "front end not reached");
      for (const std::string& n : UnboundStartUpNames()) note("unbound " + n);
      for (const std::string& n : g_FailedLoads) note("failed load " + n);
      for (const std::string& n : XMeshInstance::GetFailedLookups()) note("failed look-up " + n);
      note("failed look-ups " + std::to_string(XMeshInstance::GetFailedLookupCount()));
      DestroyGameApplication();
    }
    std::printf("end\n");
    std::fflush(nullptr);
    _exit(0);
  }
  close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
  for (const std::string& line : Lines(text)) {
    if (line == "end") run.finished = true;
    else if (line.rfind("note ", 0) == 0) run.notes.push_back(line.substr(5));
    else run.output.push_back(line);
  }
  return run;
}

MatchSetUp ComputerMatch(uint32_t teams, uint32_t vunks, uint32_t turns) {
  MatchSetUp setUp;
  setUp.teams = teams;
  setUp.vunks = vunks;
  setUp.turns = turns;
  for (uint32_t t = 0; t < teams; ++t) setUp.control[t] = 1 + t % 5;
  return setUp;
}

Strings Matching(const Strings& lines, const std::string& part) {
  Strings out;
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

Strings NotesStarting(const ChildRun& run, const std::string& prefix) {
  Strings out;
  for (const std::string& n : run.notes)
    if (n.rfind(prefix, 0) == 0) out.push_back(n);
  return out;
}

// The lines, each once, in the order first met, one a line.
std::string Distinct(const Strings& lines) {
  std::string text;
  Strings seen;
  for (const std::string& l : lines)
    if (std::find(seen.begin(), seen.end(), l) == seen.end()) {
      seen.push_back(l);
      text += "\n  " + l;
    }
  return text;
}

// Every theme of the theme list, in its order.
class ContentRunTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ContentRunTest, TheFrontEndAndAComputerMatchFindEverything) {
  const ChildRun run = RunInChild(ComputerMatch(2, 2, 2), static_cast<int32_t>(GetParam()));
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(NotesStarting(run, "front end").front(), "front end reached");
  EXPECT_FALSE(Matching(run.output, "turn ").empty()) << "the match began";
  EXPECT_EQ(Matching(run.output, "ERROR! Failed to load bundle"), Strings{});
  EXPECT_EQ(Matching(run.output, " not found"), Strings{});
  EXPECT_EQ(NotesStarting(run, "failed load "), Strings{});
  EXPECT_EQ(NotesStarting(run, "unbound "), Strings{});
  EXPECT_EQ(NotesStarting(run, "failed look-up "), Strings{}) << "every one: " << Distinct(NotesStarting(run, "failed look-up "));
  EXPECT_EQ(NotesStarting(run, "failed look-ups ").front(), "failed look-ups 0");
  // The match was played on the theme asked for.
  const Strings themes = NotesStarting(run, "theme ");
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes[0] + " asked", themes[1]);
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ContentRunTest, ::testing::Range(0u, 6u));

// A runtime tree of the test's own that offers only the theme of that number: every entry of
// the build's tree linked into it, except that its theme folder holds that theme's definition
// alone, as the first; the match's draw of a theme then has that one to take.
bool MakeOneThemeTree(const std::string& tree, const std::string& out, uint32_t theme, std::string& error) {
  namespace fs = std::filesystem;
  char first[64], wanted[64];
  std::snprintf(first, sizeof first, "%sTheme001.tdef", ThemeMan::kThemeFolder);
  std::snprintf(wanted, sizeof wanted, "Theme%03u.tdef", theme + 1);
  const fs::path folder = fs::path(ContentChecks::TreeFile(tree, first)).parent_path();
  std::error_code ec;
  const fs::path inside = fs::relative(folder, tree, ec);
  if (ec || inside.empty() || *inside.begin() == "..") {
    error = "the theme folder " + folder.string() + " is not inside " + tree;
    return false;
  }
  fs::path from = tree, to = out;
  const auto linkAllBut = [&](const std::function<bool(const fs::path&)>& skip) {
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
      if (!skip(e.path().filename())) fs::create_directory_symlink(e.path(), to / e.path().filename(), ec);
    return !ec;
  };
  for (const fs::path& part : inside) {
    if (!linkAllBut([&](const fs::path& name) { return name == part; }) || !fs::create_directory(to / part, ec)) {
      error = "cannot mirror " + from.string() + " in " + to.string();
      return false;
    }
    from /= part, to /= part;
  }
  if (!fs::exists(from / wanted) ||
      !linkAllBut([](const fs::path& name) { return name.string().rfind("Theme", 0) == 0; })) {
    error = "cannot mirror the theme folder " + from.string();
    return false;
  }
  fs::create_symlink(from / wanted, to / "Theme001.tdef", ec);
  if (ec) error = "cannot link " + (from / wanted).string();
  return !ec;
}

// How far a pixel is from the nearest of the colours (the sum of the channels' differences).
int Distance(const uint8_t* c, const std::vector<ArtColour>& colours) {
  int nearest = 3 * 255 + 1;
  for (const ArtColour& k : colours)
    nearest = std::min(nearest, std::abs(c[0] - k.r) + std::abs(c[1] - k.g) + std::abs(c[2] - k.b));
  return nearest;
}
// Within the distance that a lit, shaded, filtered or blended pixel of the colour keeps.
bool NearAny(const uint8_t* c, const std::vector<ArtColour>& colours) { return Distance(c, colours) < 60; }

// How near a pixel of the Vunks' skin is to its colour (lit and shaded edges aside); a skin
// colour is looked for only where the world has no colour within twice that.
constexpr int kSkinNear = 20;

// The colours of the parts of a theme's world, by their names in the theme's palette: the
// backdrop's and the water's (or the lava's).
struct WorldColours {
  std::vector<ArtColour> backdrop, water;
  std::vector<ArtColour> others;  // the rest a frame shows most: the backdrop's, the land's, outlines
  // The Vunks' skin as the teams' skin colours tint it, where no colour of the world is near it.
  std::vector<ArtColour> skins;
  // The house white the wind streaks are drawn in.
  std::vector<ArtColour> white;
  // The land's soil as its texture shades the body of the land, darker than the palette's soil:
  // on a dark theme (the sewer) those shades lie within reach of the deep water's colour, and a
  // pixel nearer one of them than any water colour is land.
  std::vector<ArtColour> soilShades;
};

WorldColours ThemeWorldColours(const ArtPalette& palettes, const std::string& theme) {
  WorldColours out;
  const auto add = [&](std::vector<ArtColour>& to, std::initializer_list<const char*> names) {
    const std::map<std::string, ArtColour>* colours = palettes.Colours(theme);
    for (const char* n : names)
      if (colours && colours->count(n)) to.push_back(colours->at(n));
  };
  // Not the props' dark shade: the land's deep soil is drawn as dark as it.
  add(out.backdrop, {"sky", "hill", "far", "cloud", "sun", "prop", "accent"});
  add(out.water, {"water", "waterdeep", "lava", "lavadeep"});
  out.others = out.backdrop;
  add(out.others, {"soil", "grass", "rock", "propdark"});
  std::vector<ArtColour> soil;
  add(soil, {"soil"});
  for (const ArtColour& k : soil)
    for (const int tenths : {3, 4, 5, 6})
      out.soilShades.push_back({uint8_t(k.r * tenths / 10), uint8_t(k.g * tenths / 10), uint8_t(k.b * tenths / 10), 255});
  out.others.push_back(palettes.Outline(theme));
  const std::map<std::string, ArtColour>* house = palettes.Colours("house");
  if (!house || !house->count("skin")) return out;
  if (house->count("white")) out.white.push_back(house->at("white"));
  const ArtColour skin = house->at("skin");
  std::vector<ArtColour> world = out.others;
  world.insert(world.end(), out.water.begin(), out.water.end());
  for (uint32_t i = 0; i < static_cast<uint32_t>(GetSkinCount()); ++i) {
    const uint32_t tint = GetSkinColour(i);
    const auto channel = [&](uint8_t c, uint32_t shift) { return uint8_t(c * ((tint >> shift) & 0xFFu) / 255u); };
    const ArtColour tinted{channel(skin.r, 0), channel(skin.g, 8), channel(skin.b, 16), 255};
    const uint8_t rgb[3] = {tinted.r, tinted.g, tinted.b};
    if (Distance(rgb, world) >= 2 * kSkinNear) out.skins.push_back(tinted);
  }
  return out;
}


// Which pixels are in the Vunks' tinted skin (nearer it than any colour of the world), one a
// pixel, row by row.
std::vector<uint8_t> SkinMask(const ContactSheet::Picture& p, const WorldColours& colours) {
  std::vector<ArtColour> world = colours.others;
  world.insert(world.end(), colours.water.begin(), colours.water.end());
  std::vector<uint8_t> skin(size_t{p.width} * p.height, 0);
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);
      const int d = Distance(c, colours.skins);
      skin[size_t{y} * p.width + x] = d < kSkinNear && d < Distance(c, world);
    }
  return skin;
}

// Whether Vunks are drawn in the frame: in two places at least a Vunk apart, a block of 2 x 2
// pixels all in the Vunks' tinted skin (nearer it than any colour of the world), as a head or a
// body is drawn and no backdrop, land or water is; a block, so that the blended edge between two
// other colours is not taken for one.
bool VunksShown(const ContactSheet::Picture& p, const WorldColours& colours) {
  if (colours.skins.empty() || p.width < 2 || p.height < 2) return false;
  const std::vector<uint8_t> skin = SkinMask(p, colours);
  // A block of two by two skin pixels is a Vunk's head or body: the blended edges between other
  // colours are lines one pixel wide. The camera follows one Vunk, often the only one in view.
  for (uint32_t y = 0; y + 1 < p.height; ++y)
    for (uint32_t x = 0; x + 1 < p.width; ++x) {
      const size_t at = size_t{y} * p.width + x;
      if (skin[at] && skin[at + 1] && skin[at + p.width] && skin[at + p.width + 1]) return true;
    }
  return false;
}

// Where a frame of a match shows each part of the world, found by the theme's colours: the
// backdrop fills the top of the screen, the land (what is drawn there in no colour of the
// backdrop or the water) much of the middle, and the water or lava lies along the bottom. One
// line a part, "<part> drawn" or "<part> empty".
Strings ShotParts(const ContactSheet::Picture& p, const WorldColours& colours) {
  // Every other pixel of every other row tells the parts apart as well as all of them.
  const auto band = [&](float top, float bottom, const auto& counts) {
    size_t n = 0, all = 0;
    for (uint32_t y = uint32_t(top * float(p.height)); y < uint32_t(bottom * float(p.height)); y += 2)
      for (uint32_t x = 0; x < p.width; x += 2, ++all) n += counts(p.At(x, y)) ? 1 : 0;
    return all ? double(n) / double(all) : 0.0;
  };
  const double backdrop = band(0.0f, 0.2f, [&](const uint8_t* c) { return NearAny(c, colours.backdrop); });
  const double land = band(0.3f, 0.85f, [&](const uint8_t* c) {
    const bool drawn = c[0] > 8 || c[1] > 8 || c[2] > 8;  // not the black of the empty window
    const bool water = NearAny(c, colours.water) && Distance(c, colours.water) <= Distance(c, colours.soilShades);
    return drawn && !NearAny(c, colours.backdrop) && !water;
  });
  // Nearer the water's colours than any other (the backdrop's far hills may be as blue, the
  // land's grass as green).
  const double water = band(0.85f, 1.0f, [&](const uint8_t* c) {
    return NearAny(c, colours.water) && Distance(c, colours.water) < Distance(c, colours.others);
  });
  return {backdrop >= 0.5 ? "backdrop drawn" : "backdrop empty", land >= 0.15 ? "land drawn" : "land empty",
          water >= 0.02 ? "water drawn" : "water empty", VunksShown(p, colours) ? "vunks drawn" : "vunks empty"};
}

// A wind streak's dash as a frame shows it: a run of at least kStreakRun pixels along a row in
// the streaks' white (nearer it than any colour of the world), thin (the rows kStreakThin above
// and below its middle are not in it), its two ends free (the rows kStreakEnd above and below
// them are not in it). Where it starts, on which row, and how long it is.
struct StreakRun {
  uint32_t x, y, length;
  bool operator==(const StreakRun&) const = default;
};
constexpr uint32_t kStreakRun = 24, kStreakThin = 6, kStreakEnd = 3;

std::vector<StreakRun> StreakRuns(const ContactSheet::Picture& p, const WorldColours& colours) {
  std::vector<StreakRun> runs;
  if (colours.white.empty()) return runs;
  std::vector<ArtColour> world = colours.others;
  world.insert(world.end(), colours.water.begin(), colours.water.end());
  const auto streak = [&](uint32_t x, uint32_t y) {
    const uint8_t* c = p.At(x, y);
    const int d = Distance(c, colours.white);
    return d < 30 && d < Distance(c, world);
  };
  for (uint32_t y = kStreakThin; y + kStreakThin < p.height; ++y)
    for (uint32_t x = 0; x < p.width;) {
      uint32_t end = x;
      while (end < p.width && streak(end, y)) ++end;
      if (end - x >= kStreakRun) {
        const uint32_t middle = (x + end) / 2;
        // A dash stands alone: the white edge of a shape (the arrow over a Vunk, a sign) turns a
        // corner at one end of the run at least, and a dash does not.
        const auto corner = [&](uint32_t at) { return streak(at, y - kStreakEnd) || streak(at, y + kStreakEnd); };
        if (!streak(middle, y - kStreakThin) && !streak(middle, y + kStreakThin) && !corner(x) && !corner(end - 1))
          runs.push_back({x, y, end - x});
      }
      x = end + 1;
    }
  return runs;
}

// A block of kAccessoryBlock x kAccessoryBlock pixels of bare white (every channel at 253 or
// more: no texture, no shading; the house white is below it, and an eye's pupil breaks its
// white) with a Vunk's skin (two by two pixels) within kAccessoryReach of it: an accessory
// drawn with no picture on a Vunk's head or face. The bare white around the block is no larger
// than an accessory on a Vunk can be (kAccessoryMostPixels): a cloud of the backdrop behind a
// head is bare white too, and far larger. Nor does the bare white go on, on most of its rows,
// within kBandGap pixels beyond it: that is a band of the backdrop that a Vunk standing before
// it cuts in two.
constexpr uint32_t kAccessoryBlock = 5, kAccessoryReach = 3, kAccessoryMostPixels = 400, kBandGap = 12;

// The block's top left, if there is one.
std::optional<std::pair<uint32_t, uint32_t>> BareWhiteAccessory(const ContactSheet::Picture& p,
                                                                const WorldColours& colours) {
  if (p.width < kAccessoryBlock || p.height < kAccessoryBlock) return std::nullopt;
  const auto bare = [&](uint32_t x, uint32_t y) {
    const uint8_t* c = p.At(x, y);
    return c[0] >= 253 && c[1] >= 253 && c[2] >= 253;
  };
  // A Vunk's skin as VunksShown finds it: a block of two by two skin pixels.
  const std::vector<uint8_t> mask = SkinMask(p, colours);
  const auto skin = [&](uint32_t x, uint32_t y) {
    const size_t at = size_t{y} * p.width + x;
    return x + 1 < p.width && y + 1 < p.height && mask[at] && mask[at + 1] && mask[at + p.width] &&
           mask[at + p.width + 1];
  };
  // The bare white regions: each pixel's region, and each region's size and bounds. Each region
  // is filled whole, once: a fill cut short would leave the rest of its region to be counted
  // again as a region of its own.
  struct Region {
    uint32_t count = 0, left = 0, top = 0, right = 0, bottom = 0;
    int8_t accessory = -1;  // whether it could be an accessory, once known
  };
  std::vector<uint32_t> region(size_t{p.width} * p.height, 0);
  std::vector<Region> regions(1);
  const auto fill = [&](uint32_t x0, uint32_t y0) -> const Region& {
    uint32_t& id = region[size_t{y0} * p.width + x0];
    if (id) return regions[id];
    id = static_cast<uint32_t>(regions.size());
    Region r{0, x0, y0, x0, y0, -1};
    std::vector<std::pair<uint32_t, uint32_t>> open{{x0, y0}};
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      ++r.count;
      r.left = std::min(r.left, x), r.right = std::max(r.right, x);
      r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
      const auto visit = [&](uint32_t nx, uint32_t ny) {
        uint32_t& seen = region[size_t{ny} * p.width + nx];
        if (!seen && bare(nx, ny)) seen = id, open.emplace_back(nx, ny);
      };
      if (x > 0) visit(x - 1, y);
      if (x + 1 < p.width) visit(x + 1, y);
      if (y > 0) visit(x, y - 1);
      if (y + 1 < p.height) visit(x, y + 1);
    }
    regions.push_back(r);
    return regions.back();
  };
  // Whether a region could be an accessory: small, not a wind streak's long thin shape (a streak
  // cut short by the frame's edge and a Vunk before it has no band beyond it), and not a band
  // going on beyond it.
  const auto couldBeAccessory = [&](const Region& r, uint32_t own) {
    if (r.count > kAccessoryMostPixels) return false;
    if (r.right - r.left + 1 >= kStreakRun && r.bottom - r.top + 1 < kStreakThin) return false;
    uint32_t banded = 0;
    for (uint32_t row = r.top; row <= r.bottom; ++row) {
      bool goesOn = false;
      for (uint32_t d = 1; d <= kBandGap && !goesOn; ++d) {
        for (const int64_t at : {int64_t{r.left} - d, int64_t{r.right} + d})
          if (at >= 0 && at < int64_t{p.width} && bare(uint32_t(at), row) &&
              region[size_t{row} * p.width + size_t(at)] != own)
            goesOn = true;
      }
      banded += goesOn ? 1 : 0;
    }
    return 2 * banded < r.bottom - r.top + 1;
  };
  // The same for the region at (x, y), worked out once a region however many blocks it holds.
  const auto accessorySized = [&](uint32_t x, uint32_t y) {
    (void)fill(x, y);
    const uint32_t own = region[size_t{y} * p.width + x];
    Region& r = regions[own];
    if (r.accessory < 0) r.accessory = couldBeAccessory(r, own) ? 1 : 0;
    return r.accessory == 1;
  };
  for (uint32_t y = 0; y + kAccessoryBlock <= p.height; ++y)
    for (uint32_t x = 0; x + kAccessoryBlock <= p.width; ++x) {
      bool block = true;
      for (uint32_t j = 0; j < kAccessoryBlock && block; ++j)
        for (uint32_t i = 0; i < kAccessoryBlock && block; ++i) block = bare(x + i, y + j);
      if (!block || !accessorySized(x, y)) continue;
      const uint32_t left = x >= kAccessoryReach ? x - kAccessoryReach : 0;
      const uint32_t top = y >= kAccessoryReach ? y - kAccessoryReach : 0;
      const uint32_t right = std::min(p.width, x + kAccessoryBlock + kAccessoryReach);
      const uint32_t bottom = std::min(p.height, y + kAccessoryBlock + kAccessoryReach);
      for (uint32_t j = top; j < bottom; ++j)
        for (uint32_t i = left; i < right; ++i)
          if (skin(i, j)) return std::pair{x, y};
    }
  return std::nullopt;
}

// The beginning of the fault line of a wind streak standing where it stood in an earlier frame.
constexpr const char* kStandingStreak = "a wind streak stands at ";

// Whether the match moved on between two frames: more than one pixel in a thousand differs.
// Under a loaded machine the program can stand still for seconds (its process not scheduled, a
// write waiting on the disk); two frames of a program standing still show every streak where it
// was, which says nothing of how the streaks are drawn.
bool FrameMovedOn(const ContactSheet::Picture& frame, const ContactSheet::Picture& earlier) {
  if (frame.width != earlier.width || frame.height != earlier.height) return true;
  size_t differing = 0;
  for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
    if (frame.rgba[i] != earlier.rgba[i] || frame.rgba[i + 1] != earlier.rgba[i + 1] ||
        frame.rgba[i + 2] != earlier.rgba[i + 2])
      ++differing;
  return differing * 1000 > frame.rgba.size() / 4;
}

// What a match in a window must not show or log, one line a fault: a wind streak standing in
// the frame where it stood in the earlier one (read a while before: a finished streak left
// drawn, or one that does not cross the view), an accessory drawn in bare white, and a mesh the
// program's log says it cannot create (which leaves a hole where it belongs).
Strings ShotFaults(const ContactSheet::Picture& frame, const ContactSheet::Picture* earlier,
                   const WorldColours& colours, const Strings& log) {
  Strings faults;
  if (earlier && earlier->width == frame.width && earlier->height == frame.height) {
    const std::vector<StreakRun> before = StreakRuns(*earlier, colours);
    for (const StreakRun& run : StreakRuns(frame, colours))
      if (std::find(before.begin(), before.end(), run) != before.end()) {
        faults.push_back(std::string(kStandingStreak) + "(" + std::to_string(run.x) + ", " + std::to_string(run.y) + ")");
        break;
      }
  }
  if (const auto at = BareWhiteAccessory(frame, colours))
    faults.push_back("an accessory is drawn in bare white at (" + std::to_string(at->first) + ", " +
                     std::to_string(at->second) + ")");
  for (const std::string& line : log)
    if (line.find("BaseMesh: the mesh ") != std::string::npos && line.find(" cannot be created") != std::string::npos)
      faults.push_back("missing: " + line);
  return faults;
}

// The program in a window on an X server of the test's own plays a computer-only match on each
// theme (a runtime tree of the test's own offers it that theme alone). From the first turn's
// beginning until the match ends the test reads the server's frame buffer, frame after frame,
// until its frames have shown backdrop, land and water or lava where they belong, and a Vunk
// (the camera follows the turns, so the liquid along the bottom of the level and the Vunks come
// into view as it moves); the last frame read is kept in the build tree for review (Screenshots/<theme>.png). No
// bundle fails to load. No switch of the program saves a picture, so the test reads the
// server's own frame buffer.
class ContentScreenshotTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ContentScreenshotTest, TheProgramsFirstTurnShowsTheWorld) {
  const std::vector<ThemeMan::ThemeInfo> themes = ContentChecks::ReadThemes(VUNKS_RUNTIME_TREE);
  ASSERT_LT(GetParam(), themes.size());
  const std::string theme = themes[GetParam()].name;
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Load(std::string(VUNKS_SOURCE_DIR) + "/Data/art/Palettes.txt", &error)) << error;
  const WorldColours colours = ThemeWorldColours(palettes, theme);
  ASSERT_FALSE(colours.backdrop.empty() || colours.water.empty()) << "no palette for " << theme;
  ASSERT_FALSE(colours.skins.empty()) << "every skin colour of the Vunks is near a colour of " << theme;
  const VunksTest::TempFolder data("vunks-shot-data");
  const VunksTest::TempFolder saves("vunks-shot-saves");
  ASSERT_TRUE(MakeOneThemeTree(VUNKS_RUNTIME_TREE, data.Path(), GetParam(), error)) << error;
  // A server of the case's own: the frames read are those of this run's window alone.
  ShellTest::XvfbServer own;
  ASSERT_TRUE(own.Start(640, 480)) << own.GetError();
  ShellTest::XvfbServer* server = &own;

  // Twelve turns: the reading stops as soon as every part has been seen, and a machine under load
  // reads few frames a turn, so that four turns could end before one showed a Vunk.
  ShellTest::ProgramRun run({"/DATA:" + data.Path(), "/UNPACED", "/MATCH", "/CPU:1,2", "/TURNS:12"},
                            {{"DISPLAY", server->GetDisplay()},
                             {"WAYLAND_DISPLAY", ""},
                             {"SDL_VIDEODRIVER", "x11"},
                             {"LIBGL_ALWAYS_SOFTWARE", "1"},
                             {"XDG_DATA_HOME", saves.Path()},
                             {"LSAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_TRUE(run.IsStarted());
  // The first turn's line is printed once its turn-start snapshot is complete: the land, the
  // Vunks and the camera are set up, and the turn has begun.
  const bool turned = run.ReadUntil("turn 1 team ");
  const Strings all{"backdrop drawn", "land drawn", "water drawn", "vunks drawn"};
  ContactSheet::Picture shot, earlier;
  auto earlierTime = std::chrono::steady_clock::now();
  Strings parts, faults;
  Strings standing;  // the streaks the last comparison found standing
  uint32_t frames = 0;
  constexpr uint32_t kMostFrames = 4000;
  // A streak crosses the view within its clip's second of game time; the match runs unpaced.
  constexpr auto kStreakGap = std::chrono::seconds(2);
  for (bool going = turned; going && parts != all && frames < kMostFrames; ++frames) {
    going = run.ReadAvailable() && run.GetOutput().find("\nresult ") == std::string::npos;
    // A frame read once the match is over may show the window closing or already gone.
    if (!going) break;
    int w = 0, h = 0;
    std::vector<ShellTest::Rgb> screen;
    if (!server->ReadScreen(w, h, screen)) continue;
    shot = ContactSheet::Picture(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    for (size_t i = 0; i < screen.size(); ++i) {
      uint8_t* out = &shot.rgba[i * 4];
      out[0] = screen[i].r, out[1] = screen[i].g, out[2] = screen[i].b, out[3] = 255;
    }
    // Each part counts as drawn once a frame of the first turns has shown it: a frame read while
    // the camera looks at the sky or far out over the land shows fewer.
    const Strings nowParts = ShotParts(shot, colours);
    if (parts.size() != nowParts.size()) parts = nowParts;
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i] != all[i]) parts[i] = nowParts[i];
    const auto now = std::chrono::steady_clock::now();
    // Frames a while apart in which the match has moved on (see FrameMovedOn); while it stands
    // still the earlier frame is kept.
    const bool apart = earlier.width > 0 && now - earlierTime >= kStreakGap && FrameMovedOn(shot, earlier);
    // A streak left standing stays where it is from then on: one is taken for a fault when two
    // comparisons in a row find it there, so that a new streak that happens to start where an
    // earlier one stood, in a frame read as far apart, is not.
    Strings standingNow;
    for (const std::string& f : ShotFaults(shot, apart ? &earlier : nullptr, colours, {})) {
      if (f.rfind(kStandingStreak, 0) == 0) {
        standingNow.push_back(f);
        if (std::find(standing.begin(), standing.end(), f) == standing.end()) continue;
      }
      if (std::find(faults.begin(), faults.end(), f) == faults.end()) {
        // The first frame that shows a fault is kept beside the last one, for review.
        if (faults.empty()) {
          std::filesystem::create_directories(VUNKS_SHOT_DIR);
          (void)ContactSheet::WritePng(std::string(VUNKS_SHOT_DIR) + "/" + theme + "-fault.png", shot);
        }
        faults.push_back(f);
      }
    }
    if (apart) standing = standingNow;
    if (earlier.width == 0 || apart) earlier = shot, earlierTime = now;
  }
  run.Signal(SIGTERM);
  run.Finish();
  ASSERT_TRUE(turned) << run.GetOutput();
  ASSERT_GT(shot.width, 0u) << "no frame read";
  EXPECT_EQ(run.GetOutput().find("running headless"), std::string::npos) << run.GetOutput();
  EXPECT_EQ(Matching(Lines(run.GetOutput()), "ERROR! Failed to load bundle"), Strings{});
  std::filesystem::create_directories(VUNKS_SHOT_DIR);
  EXPECT_TRUE(ContactSheet::WritePng(std::string(VUNKS_SHOT_DIR) + "/" + theme + ".png", shot));
  EXPECT_EQ(parts, all) << theme << " after " << frames << " frames";
  for (const std::string& f : ShotFaults(shot, nullptr, colours, Lines(run.GetOutput())))
    if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(f);
  EXPECT_EQ(faults, Strings{}) << theme;
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ContentScreenshotTest, ::testing::Range(0u, 6u));

// A Vunk is found in a frame where one or two are drawn, and not in a frame of sky alone or
// where only one-pixel lines (the blended edges of other colours) are in their skin's colour.
TEST(ContentScreenshotCheckTest, AVunkIsFoundWhereOneIsDrawn) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Load(std::string(VUNKS_SOURCE_DIR) + "/Data/art/Palettes.txt", &error)) << error;
  for (const ThemeMan::ThemeInfo& theme : ContentChecks::ReadThemes(VUNKS_RUNTIME_TREE)) {
    const WorldColours colours = ThemeWorldColours(palettes, theme.name);
    ASSERT_FALSE(colours.skins.empty() || colours.backdrop.empty()) << theme.name;
    const ArtColour sky = colours.backdrop.front(), skin = colours.skins.front();
    struct Spot {
      uint32_t x, y, w, h;
    };
    const struct {
      const char* what;
      std::vector<Spot> skin;
      bool found;
    } cases[] = {{"sky alone", {}, false},
                 {"two Vunks", {{10, 10, 4, 4}, {40, 30, 4, 4}}, true},
                 {"one Vunk", {{10, 10, 4, 4}}, true},
                 {"a Vunk of two by two pixels", {{30, 20, 2, 2}}, true},
                 {"lines one pixel wide", {{0, 5, 64, 1}, {20, 0, 1, 48}, {0, 40, 64, 1}}, false}};
    for (const auto& c : cases) {
      ContactSheet::Picture p(64, 48);
      const auto paint = [&](const Spot& s, const ArtColour& k) {
        for (uint32_t y = s.y; y < s.y + s.h; ++y)
          for (uint32_t x = s.x; x < s.x + s.w; ++x) {
            uint8_t* out = p.At(x, y);
            out[0] = k.r, out[1] = k.g, out[2] = k.b, out[3] = 255;
          }
      };
      paint({0, 0, 64, 48}, sky);
      for (const Spot& s : c.skin) paint(s, skin);
      EXPECT_EQ(VunksShown(p, colours), c.found) << theme.name << ": " << c.what;
    }
  }
}

// The land is found in a frame whose middle is the land, in its palette's colours or (on the
// sewer theme) in the shade of the soil the land's body is drawn in, (49, 32, 16), within reach
// of its deep water's colour; and not in a frame whose middle is the water or the backdrop.
TEST(ContentScreenshotCheckTest, TheLandIsFoundInItsDarkShadesAndNotInTheWater) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Load(std::string(VUNKS_SOURCE_DIR) + "/Data/art/Palettes.txt", &error)) << error;
  for (const ThemeMan::ThemeInfo& theme : ContentChecks::ReadThemes(VUNKS_RUNTIME_TREE)) {
    const WorldColours colours = ThemeWorldColours(palettes, theme.name);
    ASSERT_FALSE(colours.backdrop.empty() || colours.water.empty() || colours.soilShades.empty()) << theme.name;
    const ArtColour sky = colours.backdrop.front(), water = colours.water.back();
    std::vector<std::pair<std::string, ArtColour>> cases{{"water", water}, {"sky", sky}};
    for (const ArtColour& k : colours.others) {
      const uint8_t rgb[3] = {k.r, k.g, k.b};
      if (!NearAny(rgb, colours.backdrop) && !NearAny(rgb, colours.water)) cases.push_back({"a land colour", k});
    }
    if (theme.name == std::string("Sewer")) cases.push_back({"the sewer's drawn soil", {49, 32, 16, 255}});
    for (const auto& [what, middle] : cases) {
      ContactSheet::Picture p(64, 48);
      for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
          const ArtColour& k = y < p.height / 4 ? sky : y >= p.height * 7 / 8 ? water : middle;
          uint8_t* out = p.At(x, y);
          out[0] = k.r, out[1] = k.g, out[2] = k.b, out[3] = 255;
        }
      const bool land = what != "water" && what != "sky";
      EXPECT_EQ(ShotParts(p, colours)[1], land ? "land drawn" : "land empty") << theme.name << ": " << what;
    }
  }
}

// The faults of a match's frames, on frames of the test's own: a streak where it stood in the
// earlier frame, a Vunk wearing a block of bare white, and a mesh the log cannot create each
// fail the check; a streak that has moved, an eye's white with its pupil, and a log of other
// lines do not.
TEST(ContentScreenshotCheckTest, AStandingStreakABareWhiteAccessoryOrAMissingMeshIsAFault) {
  ArtPalette palettes;
  std::string error;
  ASSERT_TRUE(palettes.Load(std::string(VUNKS_SOURCE_DIR) + "/Data/art/Palettes.txt", &error)) << error;
  const std::string created = "    912 | + BaseMesh: the mesh \"Reticle\" was loaded";
  const std::string missing = "    912 | ! BaseMesh: the mesh \"Reticle\" cannot be created";
  for (const ThemeMan::ThemeInfo& theme : ContentChecks::ReadThemes(VUNKS_RUNTIME_TREE)) {
    const WorldColours colours = ThemeWorldColours(palettes, theme.name);
    ASSERT_FALSE(colours.skins.empty() || colours.backdrop.empty() || colours.white.empty()) << theme.name;
    const ArtColour sky = colours.backdrop.front(), skin = colours.skins.front(), white = colours.white.front();
    const ArtColour bare{255, 255, 255, 255}, pupil{30, 26, 36, 255};
    struct Spot {
      uint32_t x, y, w, h;
      ArtColour colour;
    };
    // A Vunk, and a streak three pixels thick, in each frame.
    const auto frame = [&](uint32_t streakX, const std::vector<Spot>& more) {
      ContactSheet::Picture p(96, 64);
      const auto paint = [&](const Spot& s) {
        for (uint32_t y = s.y; y < s.y + s.h; ++y)
          for (uint32_t x = s.x; x < s.x + s.w; ++x) {
            uint8_t* out = p.At(x, y);
            out[0] = s.colour.r, out[1] = s.colour.g, out[2] = s.colour.b, out[3] = 255;
          }
      };
      paint({0, 0, 96, 64, sky});
      paint({60, 44, 8, 8, skin});
      paint({streakX, 12, 30, 3, white});
      for (const Spot& s : more) paint(s);
      return p;
    };
    const struct {
      const char* what;
      uint32_t earlierStreakX, streakX;
      std::vector<Spot> more;
      Strings log;
      Strings faults;
    } cases[] = {
        {"a streak that moved", 4, 40, {}, {created}, {}},
        {"a streak left standing", 40, 40, {}, {}, {"a wind streak stands at (40, 12)"}},
        {"a bare white hat", 4, 40, {{60, 37, 8, 6, bare}}, {}, {"an accessory is drawn in bare white at (60, 37)"}},
        {"an eye with its pupil", 4, 40, {{60, 45, 5, 5, bare}, {62, 47, 1, 1, pupil}}, {}, {}},
        {"a cloud behind a Vunk's head", 4, 40, {{0, 20, 96, 24, bare}}, {}, {}},
        {"a band behind a Vunk, cut by it", 4, 40, {{40, 46, 20, 5, bare}, {68, 46, 16, 5, bare}}, {}, {}},
        {"a streak cut by the frame's edge and a Vunk", 4, 40, {{0, 46, 60, 5, bare}}, {}, {}},
        {"a bare white hat and a cloud apart", 4, 40, {{10, 20, 30, 20, bare}, {60, 37, 8, 6, bare}}, {},
         {"an accessory is drawn in bare white at (60, 37)"}},
        {"a mesh that cannot be created", 4, 40, {}, {created, missing}, {"missing: " + missing}},
    };
    for (const auto& c : cases) {
      const ContactSheet::Picture earlier = frame(c.earlierStreakX, {});
      EXPECT_EQ(ShotFaults(frame(c.streakX, c.more), &earlier, colours, c.log), c.faults) << theme.name << ": " << c.what;
    }
    // The white outline of a shape standing still (the arrow over a Vunk while the camera rests)
    // is no streak: its rows turn corners at their ends.
    const std::vector<Spot> outline{{4, 30, 40, 2, white}, {4, 40, 40, 2, white}, {4, 30, 2, 12, white}, {42, 30, 2, 12, white}};
    const ContactSheet::Picture shape = frame(4, outline);
    EXPECT_EQ(ShotFaults(frame(40, outline), &shape, colours, {}), Strings{}) << theme.name;
    // Without an earlier frame no streak can be found standing.
    EXPECT_EQ(ShotFaults(frame(40, {}), nullptr, colours, {}), Strings{}) << theme.name;
    // A program standing still shows the same frame again: it is not one to judge streaks by;
    // a streak that moved, or a frame the size of which changed, is.
    EXPECT_FALSE(FrameMovedOn(frame(40, {}), frame(40, {}))) << theme.name;
    EXPECT_TRUE(FrameMovedOn(frame(40, {}), frame(4, {}))) << theme.name;
    EXPECT_TRUE(FrameMovedOn(frame(40, {}), ContactSheet::Picture(48, 32))) << theme.name;
  }
}

// At the peak of the largest match every pool keeps a free instance, and the live instances of a
// type stay within its pool.
TEST(ContentBudgetTest, TheLargestMatchNeverEmptiesAPool) {
  const ChildRun run = RunInChild(ComputerMatch(4, 4, 8), -1, [](const Note& note) {
    static uint32_t lowest[kResourceTypeCount] = {0xFFFFu, 0xFFFFu, 0xFFFFu, 0xFFFFu, 0xFFFFu, 0xFFFFu, 0xFFFFu};
    static bool reported[kResourceTypeCount] = {};
    static bool sized = false;
    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    if (!grm) return;
    if (!sized) {
      sized = true;
      for (uint32_t type : kPooledTypes)
        note("size " + std::to_string(type) + " " + std::to_string(grm->GetMaxInstances(type)));
    }
    for (uint32_t type : kPooledTypes) {
      const uint16_t free = grm->GetNumFreeInstances(type);
      if (free >= lowest[type]) continue;
      lowest[type] = free;
      if (free == 0 && !reported[type]) {
        reported[type] = true;
        note("pool " + std::to_string(type) + " empty (" + std::to_string(grm->GetMaxInstances(type)) + " instances)");
      }
    }
  });
  ASSERT_TRUE(run.finished);
  EXPECT_FALSE(Matching(run.output, "turn ").empty()) << "the match began";
  EXPECT_EQ(NotesStarting(run, "pool "), Strings{});
  // The pools are the settings table's: 256 bitmaps, 256 meshes, 320 custom, 512 sprite sets,
  // 512 texts, 1024 nulls.
  EXPECT_EQ(NotesStarting(run, "size "),
            (Strings{"size 0 256", "size 1 256", "size 2 320", "size 3 512", "size 5 512", "size 6 1024"}));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterNullAudioClasses();
  if (ZelInitialize(0) < 0) return 1;
  return RUN_ALL_TESTS();
}
