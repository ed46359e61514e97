// The older how-to-play screen: 22 pages side by side on the page holder. Page 0 lists the
// five sections; the section pages (1, 4, 7, 11, 20) carry a title, the topic pages a title, a
// body text and, for thirteen of them, a picture. A demonstration Vunk stands on the header
// page of the section being read and plays that section's animations, the HUD's wind bar turns
// on the HUD section's page, and the background box shifts from green to yellow as the reader
// pages on. Leaving reports how many topic pages were read. Holds the nested pause while it is
// up, so it works over a match as in the front end; its animation choices come from the local
// cosmetic generator, never from the match's, so a match that keeps running (a network game)
// draws the same numbers whether the screen is open or not.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class ListBox;
class XSpriteSetInstance;

// One help page: its box on the page holder, the spacer row of the box's menu, the title, the
// picture and the body's text block.
struct HelpPage {
  HelpPage() = default;
  HelpPage(const HelpPage&) = delete;
  HelpPage& operator=(const HelpPage&) = delete;
  // The box, the title and the picture shown or hidden; the body's text starts again at its top.
  void SetVisible(bool shown);
  // Lays the body out for the pointer and moves it on (nothing without a body).
  void UpdateText(uint32_t timeMs, bool pressed, float x, float y);
  bool HasBody() const { return !bodyKey.IsEmpty(); }
  // Lets go of every part (the text block's lines included).
  void Release();

  ZelPtr<BaseWindow> box;
  ZelPtr<BaseWindow> spacer;
  ZelPtr<BaseWindow> title;
  ZelPtr<XSpriteSetInstance> picture;
  TextBlock text;
  XString bodyKey;
};

class HelpScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(HelpScreen, XEntityClass)

 public:
  static constexpr uint32_t kPageCount = 22;
  static constexpr uint32_t kSectionCount = 5;
  static const uint32_t kSectionPages[kSectionCount];
  // The sections the demonstration knows: the pages its Vunk stands on.
  static constexpr uint32_t kDemoSectionCount = 4;
  static const uint32_t kDemoSections[kDemoSectionCount];
  static constexpr XColor4ub kStartColour{0, 174, 87, 190};
  static constexpr XColor4ub kEndColour{240, 253, 0, 190};
  static constexpr const char* kBackgroundBox = "HelpBackgroundBox";
  static constexpr const char* kVunkMesh = "Soldier";
  static constexpr const char* kWindBarMesh = "HudWindBar";
  static constexpr uint32_t kWindBarPage = 20;
  static constexpr float kLineHeight = 19.0f, kWrapWidth = 415.0f;
  static constexpr float kTitleMinWidth = 370.0f, kTitleWidth = 410.0f;

  // One row of the page table: title key, body key and picture (null for none).
  struct PageRow {
    const char* title;
    const char* body;
    const char* picture;
  };
  static const PageRow kPageTable[kPageCount];

  // The demonstration's clips, in the order of the look-up table.
  enum Anim : uint32_t {
    kBreathe, kWalk, kBored, kSleep, kSneeze, kDance, kWin6, kWin2, kLookAround, kLookPlayer, kLookBackUp, kWin7,
    kTaunt, kInflateHead, kAnimCount
  };
  static const char* const kAnimNames[kAnimCount];
  static const char* const kWindBarClips[3];

  HelpScreen();
  ~HelpScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  static void CollectContentNames(std::vector<std::string>& names);
  // The what's-new notice on screen, with one "FEText.Ok" button.
  static void ShowWhatsNew(BaseScreen* screen);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void GoToPage(int32_t page);
  void OnBack();
  void PlayVunkAnim();
  void SetDemoSection(int32_t section);
  void MarkPageRead(uint32_t page);
  uint32_t CountPagesRead() const;
  void UpdatePageVisibility();
  void UpdateWindBar(uint32_t timeMs);

  // The demonstration's section for a page: the largest of 1, 4, 7 and 11 not above it (1 for
  // page 0).
  static int32_t DemoSectionOf(uint32_t page);
  static bool IsSectionPage(uint32_t page);
  // The next clip for the section: a rest play while restCount is above 0 (counted down), else
  // a special one and restCount drawn again. Draws from the local cosmetic generator.
  static Anim ChooseAnimation(int32_t section, uint32_t& restCount);
  // The background's colour at a ratio of the way from page 0 (0) to page 21 (1), clamped.
  static XColor4ub BackgroundColourAt(float ratio);
  // Where the wind bar's clip i ("Base", "Fan", "Right4") stands at a time: the base at its
  // end, the fan and the arrows once round every second.
  static float WindBarClipTime(uint32_t clip, uint32_t timeMs);
  // Where the Vunk stands for a section: on that page, 5 right of its centre and 27 down.
  static XVector3 DemoPosition(int32_t section);

  uint32_t GetLastHandledPage() const { return m_LastPage; }
  int32_t GetDemoSection() const { return m_DemoSection; }
  const HelpPage& GetPage(uint32_t i) const { return *m_Pages[i]; }
  BaseMesh* GetVunk() const;
  BaseMesh* GetWindBar() const;
  ListBox* GetBackgroundBox() const;
  uint32_t GetRestCount() const { return m_RestCount; }
  int32_t GetAnimIndex(Anim a) const { return m_AnimIndexes[a]; }
  bool IsPageRead(uint32_t page) const { return page < kPageCount && m_Read[page] != 0; }

 private:
  void SetupPage(uint32_t i, float spacerHeight);
  void SetupContentsPage();
  ZelPtr<BaseWindow> AddTitle(uint32_t i, float y, float textSize);
  void SetupSectionPage(uint32_t i);
  void SetupTopicPage(uint32_t i);
  void SetupHelpPicture(XSpriteSetInstance* sprites);
  void SetupDemonstrations();
  void PlaceVunk(int32_t section);
  void UpdateDemoSection(bool pageChanged);
  void UpdateBackground();

  uint32_t m_LastPage = 2;
  // Each page's text block holds its 200 lines: the pages live apart from the screen.
  std::unique_ptr<HelpPage> m_Pages[kPageCount];
  uint32_t m_Read[kPageCount] = {};
  ZelPtr<TaskObject> m_Vunk, m_WindBar;
  int32_t m_DemoSection = -1;
  int32_t m_WindBarClips[3] = {-1, -1, -1};
  int32_t m_AnimIndexes[kAnimCount];
  uint32_t m_RestCount = 0;
  uint32_t m_LastLogicTime = 0, m_LastGraphicTime = 0;
  bool m_UsageLogged = false;
  ZelPtr<BaseWindow> m_Background;
};
