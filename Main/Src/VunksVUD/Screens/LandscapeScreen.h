// The landscape screen, the first screen of every match. It fixes the theme and the seed of the
// land in the game set-up, starts the land generator and shows the land while it is built, the
// camera over the whole of it. A land the player may shape (an elected random land, or a forts
// game outside an asynchronous match) then offers a row of seven icon buttons: quit, shape (or
// the left fort), theme, new land, hazards, objects (or the right fort) and accept; any other
// land finishes by itself once the generator is done. The game logic polls IsReady and closes
// the screen; the screen builds no game objects itself. At most one lives at a time, behind the
// global pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

class Q7_LandscapeScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_LandscapeScreen, XEntityClass)

 public:
  static constexpr uint32_t kNumButtons = 7;
  enum Button : uint32_t {
    kButtonQuit = 0,
    kButtonShape = 1,  // the left fort in a forts game
    kButtonTheme = 2,
    kButtonNewLand = 3,
    kButtonHazards = 4,
    kButtonObjects = 5,  // the right fort in a forts game
    kButtonAccept = 6,
  };
  enum State : uint32_t { kStateNone = 0, kStateEditing = 1, kStateGenerating = 2, kStateFinished = 3 };
  // Shape indices: 0-3 the four shapes, 4 the forts' land, 5 a stored seed kept as it is, 6 one
  // of 0-3 drawn at random.
  static constexpr uint32_t kMaskForts = 4, kMaskFixed = 5, kMaskRandom = 6;
  static constexpr uint32_t kNumShapes = 4;
  // The mask type folded into the seed for each shape index 0-4.
  static constexpr uint32_t kMaskTypes[5] = {1, 2, 3, 5, 6};
  static constexpr uint32_t kHazards[4] = {0, 3, 8, 13};  // mines, and as many barrels
  static constexpr uint32_t kObjects[4] = {0, 3, 7, 14};
  // The fort sides a forts game's buttons cycle.
  static constexpr uint32_t kSideLeft = 1, kSideRight = 5;
  // The generator's seeds stay below this; one at or past it is folded back below.
  static constexpr uint32_t kSeedLimit = 999999992u;

  static constexpr const char* kBundle = "bundles:/LandscapeGen.bdl";
  static constexpr const char* kLargeBundle = "bundles:/LandscapeGenHi.bdl";
  static constexpr const char* kCommonBundle = "bundles:/LandscapeGenCommon.bdl";
  static constexpr const char* kQuitPromptKey = "Prompt.Quit";

  Q7_LandscapeScreen();
  ~Q7_LandscapeScreen() override;

  // The landscape screen alive, or null.
  static Q7_LandscapeScreen* GetInstance() { return s_Instance; }
  // Pushes the screen's entry on the front end's screen stack and shows it at once.
  static void ScreenStackPush();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;

  // The land is built and accepted, and no asynchronous match waits on the server.
  bool IsReady() const;

  // ---- Button callbacks ----------------------------------------------------------------------
  void OnQuit();
  void OnQuitConfirmed();
  void OnCycleShape();
  void OnCycleTheme();
  void OnNewLandscape();
  void OnCycleHazards();
  void OnCycleObjects();
  void OnCycleFort(uint32_t side);
  void OnAccept();
  void OnBackIgnored() {}

  // seed folded below the generator's limit: (seed mod 999,999,999) - 8 once it reaches
  // 999,999,992, in unsigned arithmetic.
  static uint32_t NormaliseSeed(uint32_t seed);
  // Draws the shape when it is to be drawn and folds its mask type into the seed's low three
  // bits; nothing in a restarted match.
  void FoldInRandomMask();

  // The graphic Button2 shows for theme number index of the theme list: "kGraphicID_<name>Icon",
  // graphic 0 when the table has none.
  static int32_t ThemeIconFor(uint32_t index);

  // The seed the last generation of the program used; a restarted match builds from it.
  static uint32_t GetRememberedSeed() { return s_RememberedSeed; }
  static void SetRememberedSeed(uint32_t seed) { s_RememberedSeed = seed; }

  uint32_t GetState() const { return m_State; }
  uint32_t GetSeed() const { return m_Seed; }
  uint32_t GetMaskIndex() const { return m_uMaskCurrentIndex; }
  uint32_t GetThemeCursor() const { return m_ThemeCursor; }
  uint32_t GetHazardsIndex() const { return m_HazardsIndex; }
  uint32_t GetObjectsIndex() const { return m_ObjectsIndex; }
  uint32_t GetLeftFort() const { return m_uLeftFort; }
  uint32_t GetRightFort() const { return m_uRightFort; }
  bool IsEditable() const { return m_Editable != 0; }
  bool AreBundlesLoaded() const { return m_BundlesLoaded != 0; }
  BaseWindow* GetButton(uint32_t i) const { return i < kNumButtons ? m_Buttons[i].Get() : nullptr; }
  int32_t GetQuitBackHandlerId() const { return m_QuitBackHandler; }
  int32_t GetGenerationBackHandlerId() const { return m_GenerationBackHandler; }

 private:
  static inline Q7_LandscapeScreen* s_Instance = nullptr;
  static inline uint32_t s_RememberedSeed = 0;

  void LoadBundles();
  void UnloadBundles();
  void CreateButtons();
  void CentreCamera();
  void SetUpSeed();
  void GenerateLandscape();
  void EnableEditing();
  // The land built: shown for shaping when editable, else finished.
  void CheckGenerationDone();
  void ShowButtons(bool shown);
  void SetButtonIcon(uint32_t button, int32_t graphic);
  void ShowShapeIcon();
  void ShowFortIcons();
  void RemoveBackHandler(int32_t& id);
  bool IsFortsGame() const;

  ZelPtr<FrontEndCallback> m_Callbacks[kNumButtons];
  ZelPtr<BaseWindow> m_Buttons[kNumButtons];
  uint32_t m_State = kStateNone;
  std::vector<uint32_t> m_Themes;  // indices into the theme list
  uint32_t m_Seed = 0;
  uint32_t m_ThemeCursor = 0;
  uint32_t m_HazardsIndex = 0;
  uint32_t m_ObjectsIndex = 0;
  uint32_t m_uLeftFort = 0;
  uint32_t m_uRightFort = 0;
  uint32_t m_uMaskCurrentIndex = kMaskRandom;
  int32_t m_QuitBackHandler = -1;
  int32_t m_GenerationBackHandler = -1;
  uint8_t m_Editable = 1;
  uint8_t m_BundlesLoaded = 0;
  // Each button's left and right edge, held while the screen lives.
  EdgeId m_Edges[2 * kNumButtons];
};
