// The landscape screen a match starts on, in the front end's harness on a 480 x 320 display
// (frames of 20 ms on the harness's clock) over a headless land generator: the seed rules by
// land type, the mask folded into the seed, the game-state draws, the tables, the seven buttons
// and their focus, cycling, new lands, the back key and the quit prompt, readiness during an
// asynchronous match, a restart, and the bundles.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Landscape/RandomLandscape.h"
#include "Landscape/iPhoneLandscape.h"
#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Screen = Q7_LandscapeScreen;

// Key numbers handed to ScriptedPad::RaiseKey: Left and Right move the focus along the button row,
// and Select presses the focused button.
constexpr uint32_t kKeyLeft = 3, kKeyRight = 2, kKeySelect = 4;

// The two overloads carry opposite constraints, so exactly one is viable for a given T and
// Make<T>() is not ambiguous. Task objects come from ZelFactory and are cast down through
// IXSerializable.
template <class T>
ZelPtr<T> Make() requires std::is_base_of_v<TaskObject, T> {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelFactory<T>(T::StaticClass()))));
}
// Classes outside the TaskObject family are created by their own class object, and the result is
// cast down through XContainer instead.
template <class T>
ZelPtr<T> Make() requires(!std::is_base_of_v<TaskObject, T>) {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// The theme list the screen reads, in the game's order of names.
struct Themes : IThemeList {
  // The position in this vector is the theme index that the screen's cursor counts in. Tests swap
  // the contents before opening a screen, to change the order or empty the list.
  std::vector<std::string> names;
  // Registering in the constructor and unregistering in the destructor ties the list's visibility
  // to the fixture that holds it as a member.
  Themes() { Register(this); }
  ~Themes() override { Unregister(this); }
  uint32_t GetNumThemes() const override { return static_cast<uint32_t>(names.size()); }
  // An index past the end gives an empty string instead of reading beyond the vector, which
  // matters once a test clears the list.
  const char* GetThemeName(uint32_t i) const override { return i < names.size() ? names[i].c_str() : ""; }
  int32_t GetThemeLandscapeSeed(uint32_t) const override { return 0; }
  // An exact, case-sensitive search from the front: with duplicate names the first index wins, and
  // an unknown name gives -1.
  int32_t FindThemeIndex(const char* name) const override {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int32_t>(i);
    return -1;
  }
};

// The match's land: the landscape manager's, made as a match makes it.
BaseLandscape* HeadlessLand() {
  // Without a landscape manager the answer is null. The generator gets this function as a hook, so
  // it builds into the same land the tests read back.
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands ? lands->GetLandscape() : nullptr;
}

// Hashes every third pixel of every third row, about one pixel in nine, by xor and multiply with
// unsigned wrap-around. The order of the pixels counts, so equal hashes stand for equal samples in
// equal places. A land must exist, because the pointer is used unchecked.
uint64_t LandHash() {
  BaseLandscape* land = HeadlessLand();
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < land->GetHeightInPixels(); y += 3)
    for (int32_t x = 0; x < land->GetWidthInPixels(); x += 3) h = (h ^ land->GetImagePixel(x, y)) * 1099511628211ull;
  return h;
}

// What the screen asked of the game flow, and the draws and bundle changes it made.
std::vector<uint32_t>& Requests() {
  // The hook that writes here is a lambda without captures, so its record has to live in static
  // storage. It outlasts a test, which is why LandWorld clears it on construction.
  static std::vector<uint32_t> r;
  return r;
}
// Holds the tags of random draws in the order they were made. A test clears it just before it
// installs the observer.
std::vector<std::string>& Draws() {
  static std::vector<std::string> d;
  return d;
}
// Holds one "load name" or "unload name" entry for each bundle event, in order. Its one user
// clears it before observing.
std::vector<std::string>& Bundles() {
  static std::vector<std::string> b;
  return b;
}

// A match's set-up (two human teams of alliance groups 0 and 1, a land reference of the type
// given) with the generator, the theme list and the game flow's hooks the screen talks to.
struct LandWorld {
  // Everything the screen reads when it opens is put in place here, but no screen is opened. A
  // test can therefore still change the seed, land type or themes between constructing the world
  // and calling Open.
  explicit LandWorld(UiWorld& u, LandRefType type, bool forts = false) : ui(u) {
    // A constructor cannot use the fatal ASSERT macros, which return from the function, so a
    // failed load is only recorded here.
    EXPECT_TRUE(resources.loaded);
    // The real screen and camera classes are put under their class ids before anything creates
    // them by id.
    FrontEndTest::ReplaceClass(CLSID_Q7_LandscapeScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Camera, Camera::StaticClass());
    lands = Make<LandscapeMan>();
    lands->Initialize();
    cameras = Make<CameraMan>();
    cameras->Initialize();
    themes.names = {"Beach", "Farm", "Spooky", "Sewer", "Junkyard", "Lava"};
    data = Make<GameData>();
    land = Make<LandRefData>();
    land->SetLandscapeType(type);
    data->SetLandRef(land.Get());
    ZelPtr<SchemeData> scheme = Make<SchemeData>();
    scheme->SetGameType(forts ? 1 : 0);
    data->SetScheme(scheme.Get());
    // The order matters: m_Team[0] gets group 0 and m_Team[1] group 1, and the forts test reads
    // the teams by these positions.
    for (uint32_t group : {0u, 1u}) {
      ZelPtr<TeamData> team = Make<TeamData>();
      team->SetAlliedGroup(group);
      ZelAppendMFCtr(data.Get(), DataFieldOffset(data.Get(), &data->m_Team), team.Get());
    }
    // "Farm" is index 1 in the list above, so the theme cursor has a matching entry to start from.
    data->SetThemeName(XString("Farm"));
    // The common data is the screen's way to this set-up, so it is attached last, once the teams,
    // scheme and theme are filled in.
    common.SetGameData(data.Get());
    generator = std::make_unique<RandomLandscape>();
    generator->Initialize();
    RandomLandscape::SetHooks({&HeadlessLand, [] { return true; }, nullptr, nullptr, nullptr});
    // The present hooks are copied first, so that only the two below change and the destructor can
    // put the whole set back.
    saved = GetUiHooks();
    UiHooks hooks = saved;
    hooks.getGameFlowState = [] { return 5u; };
    hooks.requestGameFlowTransition = [](uint32_t r) { Requests().push_back(r); };
    SetUiHooks(hooks);
    Requests().clear();
    // The remembered seed is static and outlives a screen. It is zeroed here and again in the
    // destructor, so that a restart in one test cannot pick up a land from another.
    Screen::SetRememberedSeed(0);
  }
  // The order is deliberate: the screen closes while its hooks, generator and set-up still exist,
  // then the hooks go back, and only then are the objects behind them released.
  ~LandWorld() {
    // A test may have failed before opening a screen, so there may be nothing to close.
    if (Screen* s = Screen::GetInstance()) s->CloseScreen();
    SetUiHooks(saved);
    // The generator's hooks are emptied before the generator goes, so that no hook to this world's
    // land remains set.
    RandomLandscape::SetHooks({});
    generator.reset();
    // Detached here because the destructor body runs before the members are destroyed; the common
    // data then holds no set-up while the rest is taken down.
    common.SetGameData(nullptr);
    Screen::SetRememberedSeed(0);
    // The tasks under the camera manager are killed before the fixture drops its own reference to
    // it.
    ui.World().tasks->KillChildren(cameras.Get());
    cameras.Reset();
    lands->CleanUp();
    lands.Reset();
  }
  // Pushes the screen, runs one frame so that it comes up, and returns the live instance. The
  // result is null if none came up, so callers check it before use.
  Screen* Open() {
    Screen::ScreenStackPush();
    ui.Frames(1);
    return Screen::GetInstance();
  }
  // Runs the generator to its end, then the frames in which the screen sees it.
  void Build() {
    // The generator is stepped directly instead of through frames. The limit of 20,000 steps turns
    // a generator that does not finish into a failed assertion instead of a hang.
    for (int i = 0; i < 20000 && generator->GetState() != RandomLandscape::kFinished; ++i) generator->LogicUpdate(0);
    // A fatal assertion leaves only this helper, so after a failure the calling test carries on
    // with an unfinished land.
    ASSERT_EQ(generator->GetState(), RandomLandscape::kFinished);
    ui.Frames(3);
  }
  // Looks the window up by name, "Button3" for 3, on each call. The result describes that moment,
  // so tests call again after running frames.
  WindowInfo Button(uint32_t i) const {
    Screen* s = Screen::GetInstance();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, ("Button" + std::to_string(i)).c_str());
  }
  // A missing screen or a button of another class gives -1, which stays distinct from graphic 0,
  // the value expected for a theme without an icon.
  int32_t Icon(uint32_t i) const {
    Screen* s = Screen::GetInstance();
    const Q7_IconTextButton* b = s ? Q7_IconTextButton::Cast(s->GetButton(i)) : nullptr;
    return b ? b->GetIconGraphicId() : -1;
  }
  // The request is only queued, so a few frames follow in which the front end can act on it.
  void Back() {
    ui.World().frontEnd->RequestBack();
    ui.Frames(3);
  }
  // The quit prompt on the screen, or null.
  Q7_PopUpPanel* Prompt() const {
    // Walks the panel slots from the first one and returns the first pop-up found. A null screen
    // ends the loop before it starts.
    Screen* s = Screen::GetInstance();
    for (uint32_t i = 0; s && i < BaseScreen::kMaxPanels; ++i)
      if (auto* p = dynamic_cast<Q7_PopUpPanel*>(s->GetPanel(static_cast<int32_t>(BaseScreen::kFirstPanelIndex + i))))
        return p;
    return nullptr;
  }

  // Declared first, so the resources are loaded before the constructor body checks them and are
  // released after all the other members.
  FrontEndTest::LegacyResources resources{"LandscapeScreenTest"};
  UiWorld& ui;
  Themes themes;
  CommonGameData common;
  ZelPtr<GameData> data;
  ZelPtr<LandRefData> land;
  // Held by pointer so that the destructor can end the generator at a chosen moment, before the
  // set-up is detached.
  std::unique_ptr<RandomLandscape> generator;
  ZelPtr<LandscapeMan> lands;
  ZelPtr<CameraMan> cameras;
  UiHooks saved{};
};

// Runs one table of land types, each in a front end of its own, so that no seed, screen or hook
// carries over from one row to the next.
TEST(LandscapeScreen, TheLandsTypeDecidesTheSeedAndWhetherThePlayerMayShapeIt) {
  struct Case {
    const char* what;
    LandRefType type;
    bool forts;
    uint32_t landSeed;
    bool editable;
    // Names the rule a row's seed must follow: the clock's value, the clock above its low three
    // bits, the land's own seed, zero, or the number in the next field.
    enum Seed { kClock, kClockHighBits, kKept, kZero, kExact } seed;
    uint32_t expected;  // kExact
    int32_t mask;       // -1: drawn (0-3)
  };
  // The fixed row keeps 0x00050003 whole. Its low bits are 3, which neither the drawn shapes (0,
  // 1, 2 and 4) nor the forts (5) use, and the row expects mask index 5.
  const Case cases[] = {
      {"elected", kLandRefType_ElectRand, false, 77, true, Case::kClockHighBits, 0, -1},
      {"quick", kLandRefType_QuickRand, false, 77, false, Case::kClock, 0, 6},
      {"fortified", kLandRefType_Fortified, false, 77, false, Case::kClock, 0, 6},
      {"fixed", kLandRefType_FixedRand, false, 0x00050003u, false, Case::kKept, 0, 5},
      {"level picture", kLandRefType_ImageFile, false, 77, false, Case::kZero, 0, 6},
      {"masked picture", kLandRefType_ImageMask, false, 77, false, Case::kZero, 0, 6},
      // 1,000,000,005 folds to 4,294,967,294 before the forts' mask type 6 takes the low bits
      // (4,294,967,293); the first generation folds that in once more: 294,967,297 - 8, low
      // bits 5.
      {"forts", kLandRefType_FixedRand, true, 1000000005u, true, Case::kExact, 294967293u, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&](World& w) {
      UiWorld ui(w, 480, 320);
      LandWorld s(ui, c.type, c.forts);
      // Set before Open, because the screen settles its seed while it opens.
      s.data->SetRandLandSeed(c.landSeed);
      if (c.type == kLandRefType_ImageFile || c.type == kLandRefType_ImageMask)
        s.land->SetLandscapeFile(XString("NoSuchLevel"));
      // The clock the seeds are drawn from stands still.
      ZelSetClockOverride([] { return uint64_t{77777}; });
      // Read through the same function and under the same override as the screen's own seed, so
      // the test needs no assumption about how 77777 converts to milliseconds.
      const uint32_t clock = ZelGetTimeMs();
      Screen* screen = s.Open();
      // Released before the first fatal assertion, so that a failure there cannot leave the clock
      // standing for later tests.
      ZelSetClockOverride(nullptr);
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->IsEditable(), c.editable);
      switch (c.seed) {
        case Case::kClock: EXPECT_EQ(screen->GetSeed(), clock); break;
        // An elected land has its drawn shape folded into the low three bits, so only the bits
        // above them can still be compared with the clock.
        case Case::kClockHighBits: EXPECT_EQ(screen->GetSeed() >> 3, clock >> 3); break;
        case Case::kKept: EXPECT_EQ(screen->GetSeed(), c.landSeed); break;
        case Case::kZero: EXPECT_EQ(screen->GetSeed(), 0u); break;
        case Case::kExact: EXPECT_EQ(screen->GetSeed(), c.expected); break;
      }
      // A drawn shape cannot be predicted here, so a row with -1 checks only that it is one of the
      // four.
      if (c.mask >= 0)
        EXPECT_EQ(screen->GetMaskIndex(), static_cast<uint32_t>(c.mask));
      else
        EXPECT_LT(screen->GetMaskIndex(), 4u);
      // What is built is what the set-up now holds.
      EXPECT_EQ(s.data->GetRandLandSeed(), screen->GetSeed());
      // The seed is held in two places, the game set-up and the land reference, and both must
      // agree with the screen.
      EXPECT_EQ(s.land->GetLandscapeSeed(), screen->GetSeed());
      s.Build();
      // An editable land stops in the editing state and waits for the player. The others finish by
      // themselves and are ready at once.
      EXPECT_EQ(screen->GetState(), c.editable ? Screen::kStateEditing : Screen::kStateFinished);
      EXPECT_EQ(screen->IsReady(), !c.editable);
    });
  }
}

TEST(LandscapeScreen, ASeedAtTheGeneratorsLimitIsFoldedBackBelowIt) {
  // The rows from 999,999,992 up agree with seed % 999,999,999 - 8 in 32-bit arithmetic.
  // 1,000,000,005 leaves 6, and 6 - 8 wraps to 4,294,967,294; 4,294,967,295 leaves 294,967,299 and
  // gives 294,967,291. Smaller seeds pass unchanged, as 999,999,991 shows.
  const std::pair<uint32_t, uint32_t> cases[] = {{0u, 0u},
                                                 {999999991u, 999999991u},
                                                 {999999992u, 999999984u},
                                                 {1000000005u, 4294967294u},
                                                 {4294967295u, 294967291u}};
  for (const auto& [seed, folded] : cases) EXPECT_EQ(Screen::NormaliseSeed(seed), folded) << seed;
}

TEST(LandscapeScreen, TheShapeFoldsItsMaskTypeIntoTheSeedsLowBitsAfterTheGameStateDraws) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    // A forts game draws its two forts, in that order, and no shape.
    {
      // This world lives in a block of its own because its destructor restores the hooks and
      // closes the screen, which must happen before the next world is set up.
      LandWorld s(ui, kLandRefType_FixedRand, true);
      s.data->SetRandLandSeed(4000);
      Draws().clear();
      // The observer is installed only around Open, so draws made while the world was set up are
      // not recorded. A draw without a tag still leaves an entry and would show up in the
      // comparison.
      ZelSetRandTagObserver([](const char* tag, uint32_t) { Draws().push_back(tag ? tag : "(untagged)"); });
      ASSERT_NE(s.Open(), nullptr);
      ZelSetRandTagObserver(nullptr);
      // The whole list is compared, so an extra, missing or reordered draw fails.
      EXPECT_EQ(Draws(), (std::vector<std::string>{"Q7_LandscapeScreen::Initialize -- m_uLeftFort",
                                                    "Q7_LandscapeScreen::Initialize -- m_uRightFort"}));
    }
    LandWorld s(ui, kLandRefType_ElectRand);
    Draws().clear();
    ZelSetRandTagObserver([](const char* tag, uint32_t) { Draws().push_back(tag ? tag : "(untagged)"); });
    Screen* screen = s.Open();
    ZelSetRandTagObserver(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Draws(), std::vector<std::string>{"Q7_LandscapeScreen::FoldInRandomMask -- m_uMaskCurrentIndex"});
    s.Build();
    // Shapes 0-3 fold in the mask types 1, 2, 3 and 5.
    const uint32_t lowBits[4] = {0, 1, 2, 4};
    for (int n = 0; n < 4; ++n) {
      screen->OnCycleShape();
      screen->FoldInRandomMask();
      // Read after the fold, so that the seed's bits and the icon are compared with the shape the
      // screen actually ended on.
      const uint32_t shape = screen->GetMaskIndex();
      SCOPED_TRACE(shape);
      EXPECT_EQ(screen->GetSeed() & 7u, lowBits[shape]);
      EXPECT_EQ(s.Icon(Screen::kButtonShape), 217 + static_cast<int32_t>(shape));
    }
    // Cycling past the last shape wraps to the first and rebuilds nothing.
    while (screen->GetMaskIndex() != 3) screen->OnCycleShape();
    screen->OnCycleShape();
    EXPECT_EQ(screen->GetMaskIndex(), 0u);
    // A new land would have put the screen back into the generating state.
    EXPECT_EQ(screen->GetState(), Screen::kStateEditing);
  });
}

TEST(LandscapeScreen, HazardsAndObjectsStartFromTheLandAndAFortsGameGivesEachSideAFort) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    {
      LandWorld s(ui, kLandRefType_ElectRand);
      // Neither number is kept. Opening the screen settles on objects index 1 and hazards index 2,
      // and writes 3 objects, 8 mines and 8 barrels back to the land.
      s.land->SetNumLandscapeObjects(5);
      s.land->SetNumMines(9);
      Screen* screen = s.Open();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->GetObjectsIndex(), 1u);
      EXPECT_EQ(screen->GetHazardsIndex(), 2u);
      EXPECT_EQ(s.land->GetNumLandscapeObjects(), 3u);
      EXPECT_EQ(s.land->GetNumMines(), 8u);
      EXPECT_EQ(s.land->GetNumBarrels(), 8u);
      s.Build();
      // Icons are a base graphic plus the index: 226 + 2 = 228 for hazards and 222 + 1 = 223 for
      // objects.
      EXPECT_EQ(s.Icon(Screen::kButtonHazards), 226 + 2);
      EXPECT_EQ(s.Icon(Screen::kButtonObjects), 222 + 1);
      // Both wrap after the fourth value, and the land is not rebuilt.
      for (uint32_t expect : {3u, 0u, 1u}) {
        screen->OnCycleHazards();
        EXPECT_EQ(screen->GetHazardsIndex(), expect);
        EXPECT_EQ(s.Icon(Screen::kButtonHazards), 226 + static_cast<int32_t>(expect));
      }
      // Objects start at index 1, so the third press is the one that wraps to 0.
      for (uint32_t expect : {2u, 3u, 0u}) {
        screen->OnCycleObjects();
        EXPECT_EQ(screen->GetObjectsIndex(), expect);
        EXPECT_EQ(s.Icon(Screen::kButtonObjects), 222 + static_cast<int32_t>(expect));
      }
      EXPECT_EQ(screen->GetState(), Screen::kStateEditing);
    }
    LandWorld s(ui, kLandRefType_FixedRand, true);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    s.Build();
    // Reads the fort name from the set-up's team at that position; both teams must be there, since
    // the entry is not checked.
    auto fort = [&](uint32_t team) {
      return std::string(static_cast<TeamData*>(s.data->m_Team[team])->GetFort().c_str());
    };
    // The sides are crossed: team 0 gets the right fort and team 1 the left.
    EXPECT_EQ(fort(0), GetFortName(screen->GetRightFort()).c_str());
    EXPECT_EQ(fort(1), GetFortName(screen->GetLeftFort()).c_str());
    // In a forts game the shape button shows the left fort and the objects button the right one,
    // which uses the mirrored graphic.
    EXPECT_EQ(s.Icon(Screen::kButtonShape), GetFortGraphicId(static_cast<int32_t>(screen->GetLeftFort())));
    EXPECT_EQ(s.Icon(Screen::kButtonObjects), GetFortMirroredGraphicId(static_cast<int32_t>(screen->GetRightFort())));
    // Buttons 1 and 5 cycle the forts, wrapping at the catalogue's count.
    const uint32_t left = screen->GetLeftFort(), right = screen->GetRightFort(), objects = screen->GetObjectsIndex();
    ASSERT_TRUE(ui.Click(screen->GetRootWindow(), "Button1"));
    EXPECT_EQ(screen->GetLeftFort(), (left + 1) % GetFortCount());
    // The button that cycles shapes elsewhere must leave the mask alone here, just as the objects
    // button must leave the objects index alone below.
    EXPECT_EQ(screen->GetMaskIndex(), Screen::kMaskForts);
    ASSERT_TRUE(ui.Click(screen->GetRootWindow(), "Button5"));
    EXPECT_EQ(screen->GetRightFort(), (right + 1) % GetFortCount());
    EXPECT_EQ(s.Icon(Screen::kButtonObjects), GetFortMirroredGraphicId(static_cast<int32_t>(screen->GetRightFort())));
    EXPECT_EQ(screen->GetObjectsIndex(), objects);
  });
}

TEST(LandscapeScreen, SevenButtonsAcrossTheBottomGuideHiddenWhileTheLandIsBuilt) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    LandWorld s(ui, kLandRefType_ElectRand);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    // The camera looks at the whole land, jumping there at its next update.
    const Camera* camera = s.cameras->GetCamera();
    ASSERT_NE(camera, nullptr);
    const BaseLandscape* land = HeadlessLand();
    // Half the land's width and height is its centre. These checks come before any more frames,
    // while the camera is still as Open left it.
    EXPECT_FLOAT_EQ(camera->GetTarget().x, land->GetWorldWidth() / 2);
    EXPECT_FLOAT_EQ(camera->GetTarget().y, land->GetWorldHeight() / 2);
    EXPECT_FLOAT_EQ(camera->GetTarget().z, 300.0f);
    EXPECT_EQ(camera->GetMode(), Camera::kModeOverview);
    EXPECT_EQ(camera->GetZoomLevel(), 2u);
    EXPECT_TRUE(camera->IsSnapSet());
    ui.Frames(2);
    for (uint32_t i = 0; i < Screen::kNumButtons; ++i) {
      SCOPED_TRACE(i);
      const WindowInfo b = s.Button(i);
      ASSERT_NE(b.window, nullptr);
      EXPECT_FALSE(b.visible);
      EXPECT_NEAR(b.right - b.left, 59.2f, 0.01f);
      // The buttons are 59.2 wide with gaps of 7.95, a step of 67.15. Button 3 starts at -231.05 +
      // 201.45 = -29.6 and so is centred, and button 6 ends at 231.05, mirroring the left edge.
      EXPECT_NEAR(b.left, -231.05f + static_cast<float>(i) * (59.2f + 7.95f), 0.01f);
      EXPECT_NEAR(b.top, -111.3f, 0.01f);
      EXPECT_NEAR(b.bottom, -151.05f, 0.01f);
    }
    EXPECT_NEAR(s.Button(3).left, -29.6f, 0.01f);
    EXPECT_NEAR(s.Button(6).right, 231.05f, 0.01f);
    // The last button accepts the land, so it stays disabled until there is one, and takes the
    // focus once the land is built.
    EXPECT_TRUE(s.Button(6).disabled);
    s.Build();
    for (uint32_t i = 0; i < Screen::kNumButtons; ++i) EXPECT_TRUE(s.Button(i).visible) << i;
    EXPECT_FALSE(s.Button(6).disabled);
    EXPECT_TRUE(s.Button(6).focused);
    // Entry 2 is the graphic for "Farm", the theme this world sets. The shape, hazards and objects
    // entries depend on the screen's state, so they are computed from it.
    const int32_t icons[] = {15, 217 + static_cast<int32_t>(screen->GetMaskIndex()), 233, 216, 226 + static_cast<int32_t>(screen->GetHazardsIndex()),
                            222 + static_cast<int32_t>(screen->GetObjectsIndex()), 147};
    for (uint32_t i = 0; i < Screen::kNumButtons; ++i) EXPECT_EQ(s.Icon(i), icons[i]) << i;
    // Left and Right move along the row and stop at its ends.
    for (int n = 0; n < 7; ++n) {
      FrontEndHarness::ScriptedPad::RaiseKey(kKeyLeft);
      ui.Frames(1);
    }
    EXPECT_TRUE(s.Button(0).focused);
    FrontEndHarness::ScriptedPad::RaiseKey(kKeyRight);
    ui.Frames(1);
    EXPECT_TRUE(s.Button(1).focused);
  });
}

TEST(LandscapeScreen, TheThemeButtonShowsEachThemesIconAndGraphicZeroWithoutOne) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    LandWorld s(ui, kLandRefType_ElectRand);
    // The order differs from the default list: "Farm" now stands at index 3 instead of 1 but keeps
    // graphic 233, so the icon must follow the name and not the index.
    s.themes.names = {"Beach", "Sewer", "Spooky", "Farm", "Junkyard", "Lava", "Glacier"};
    const int32_t icons[] = {230, 231, 232, 233, 340, 0, 0};
    s.data->SetThemeName(XString("Beach"));
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    // Eight rounds over seven themes, so the last round checks that the cursor has wrapped to the
    // first.
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t at = i % 7;
      SCOPED_TRACE(s.themes.names[at]);
      EXPECT_EQ(screen->GetThemeCursor(), at);
      EXPECT_EQ(s.Icon(Screen::kButtonTheme), icons[at]);
      screen->OnCycleTheme();
    }
    // The theme reaches the set-up with the next land.
    while (screen->GetThemeCursor() != 4) screen->OnCycleTheme();
    // The first land is finished before another is asked for, because the theme is handed over
    // when a new land starts.
    s.Build();
    screen->OnNewLandscape();
    EXPECT_STREQ(s.data->GetThemeName().c_str(), "Junkyard");

    // Without themes the set-up keeps its theme and the button shows graphic 0.
    screen->CloseScreen();
    // Emptied while no screen is open, so no live cursor is left pointing into the old list.
    s.themes.names.clear();
    s.data->SetThemeName(XString("Farm"));
    screen = s.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(s.Icon(Screen::kButtonTheme), 0);
    // With no themes there is no count to wrap at, and the cursor must simply stay at 0.
    screen->OnCycleTheme();
    EXPECT_EQ(screen->GetThemeCursor(), 0u);
    EXPECT_STREQ(s.data->GetThemeName().c_str(), "Farm");
  });
}

TEST(LandscapeScreen, NewLandsFollowAChainFixedByTheFirstSeed) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    // Builds a complete world, plays it through and tears it down, so that two calls share nothing
    // but the starting seed. It returns a value, which rules out fatal assertions; on failure it
    // returns a short list that the size check below catches.
    auto run = [&] {
      std::vector<uint64_t> seen;
      // The forts variant is used because a fixed land is otherwise not editable and offers no new
      // land.
      LandWorld s(ui, kLandRefType_FixedRand, true);
      s.data->SetRandLandSeed(123456);
      Screen* screen = s.Open();
      if (!screen) return seen;
      s.Build();
      // Each press adds a seed and a land hash, so two presses give four values: seeds at 0 and 2,
      // hashes at 1 and 3.
      for (int press = 0; press < 2; ++press) {
        if (!ui.Click(screen->GetRootWindow(), "Button3")) return seen;
        EXPECT_EQ(screen->GetState(), Screen::kStateGenerating);
        s.Build();
        EXPECT_EQ(screen->GetState(), Screen::kStateEditing);
        seen.push_back(screen->GetSeed());
        seen.push_back(LandHash());
      }
      return seen;
    };
    const std::vector<uint64_t> first = run();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NE(first[0], first[2]);
    EXPECT_NE(first[1], first[3]);
    // A second run must repeat every seed and every land, which it could not do if the clock
    // played a part in the chain.
    EXPECT_EQ(run(), first);
  });
}

TEST(LandscapeScreen, BackDoesNothingWhileBuildingThenAsksToQuitAndReturnStartsTheMatch) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    LandWorld s(ui, kLandRefType_ElectRand);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    s.Back();
    EXPECT_EQ(s.Prompt(), nullptr);
    EXPECT_EQ(screen->GetState(), Screen::kStateGenerating);
    s.Build();
    // The handler that swallowed Back during generation is gone, so the next Back can reach the
    // one that opens the quit prompt.
    EXPECT_EQ(screen->GetGenerationBackHandlerId(), -1);
    s.Back();
    ui.Frames(10);
    Q7_PopUpPanel* prompt = s.Prompt();
    ASSERT_NE(prompt, nullptr);
    // Its first button, "FEText.Yes", asks the game flow to go back to the front end.
    ASSERT_NE(prompt->GetButton(0), nullptr);
    EXPECT_STREQ(prompt->GetButton(0)->GetText().c_str(), "FEText.Yes");
    // The pop-up's buttons carry the panel's own name as a prefix and hang under the panel parent
    // window, not under the screen's root.
    ASSERT_TRUE(ui.Click(screen->GetPanelParentWindow(), (std::string(prompt->GetName().c_str()) + "Button0").c_str()));
    ui.Frames(10);
    // The hook only records the request, so the screen stays open and the test can go on to accept
    // the land.
    EXPECT_EQ(Requests(), std::vector<uint32_t>{1});
    // Return on the arrow accepts the land.
    EXPECT_TRUE(s.Button(6).focused);
    FrontEndHarness::ScriptedPad::RaiseKey(kKeySelect);
    ui.Frames(3);
    EXPECT_EQ(screen->GetState(), Screen::kStateFinished);
    EXPECT_TRUE(screen->IsReady());
    // Accepting the land removes the quit handler as well, so Back no longer opens the prompt.
    EXPECT_EQ(screen->GetQuitBackHandlerId(), -1);
    for (uint32_t i = 0; i < Screen::kNumButtons; ++i) EXPECT_FALSE(s.Button(i).visible) << i;
  });
}

TEST(LandscapeScreen, AnAsynchronousMatchWaitsForTheServerAndARestartRebuildsTheSameLand) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    LandWorld s(ui, kLandRefType_FixedRand);
    TurnBasedMatchHelper helper;
    VunksTest::ScriptedAsyncGames helperGames{helper};
    // The server busy: a request of it in flight (nothing pumps it here).
    ScriptedOnline::World online;
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    helperGames.SetMatchRunning(true);
    // A negative result would mean that no request was started, and the test would then prove
    // nothing about waiting.
    ASSERT_GE(ScriptedOnline::World::StartHeldRequest(*server), 0);
    ASSERT_TRUE(server->IsBusy());
    s.data->SetRandLandSeed(0x00050003u);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    s.Build();
    EXPECT_EQ(screen->GetState(), Screen::kStateFinished);
    // The land is complete, but an asynchronous match is not ready while the server is busy.
    EXPECT_FALSE(screen->IsReady());
    ScriptedOnline::World::EndHeldRequests(*server);
    // No frame runs in between, so readiness has to be worked out when asked for and not stored by
    // an update.
    EXPECT_TRUE(screen->IsReady());
    helperGames.SetMatchRunning(false);
    const uint64_t first = LandHash();
    EXPECT_EQ(Screen::GetRememberedSeed(), 0x00050003u);

    // A restart of an elected land is never editable and builds from the remembered seed.
    screen->CloseScreen();
    s.land->SetLandscapeType(kLandRefType_ElectRand);
    // Differs from the remembered seed, so the check below shows which of the two the restart
    // used.
    s.data->SetRandLandSeed(99);
    s.common.SetRestartMark(true);
    screen = s.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsEditable());
    EXPECT_EQ(screen->GetSeed(), 0x00050003u);
    s.Build();
    EXPECT_TRUE(screen->IsReady());
    // Compares the land's pixels as well as the seed, since the restart has to give the very same
    // land.
    EXPECT_EQ(LandHash(), first);
    s.common.SetRestartMark(false);
  });
}

TEST(LandscapeScreen, ItsBundlesAreLoadedOnceAndUnloadedAtCleanUp) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    LandWorld s(ui, kLandRefType_FixedRand);
    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    ASSERT_NE(grm, nullptr);
    // Cleared before the observer is set, so the list covers only this screen's opening, building
    // and closing.
    Bundles().clear();
    grm->SetBundleObserver(
        [](void*, const char* name, bool load, ZelResult) { Bundles().push_back((load ? "load " : "unload ") + std::string(name)); },
        nullptr);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->AreBundlesLoaded());
    s.Build();
    screen->CloseScreen();
    grm->SetBundleObserver(nullptr, nullptr);
    const std::string own = CommonGameData::UseLargeScreenBundles() ? Screen::kLargeBundle : Screen::kBundle;
    // The full list in order: the screen's own bundle goes before the common one both when loading
    // and when unloading. A second load during the build would add an entry and fail.
    EXPECT_EQ(Bundles(), (std::vector<std::string>{"load " + own, std::string("load ") + Screen::kCommonBundle,
                                                   "unload " + own, std::string("unload ") + Screen::kCommonBundle}));
  });
}

}  // namespace
