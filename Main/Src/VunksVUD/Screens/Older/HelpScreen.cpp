/*
 * Runs a paged help guide over a paused game: a contents page, section headings and topic pages,
 * all built from one table, with an animated creature and a wind bar as demonstrations. Initialize
 * pauses the game and builds the pages before the meshes. LogicUpdate watches for a change of
 * page, which marks the page read, changes which pages are visible and may move the creature.
 * GraphicUpdate drives the current page's text, the wind bar's clips and the background colour,
 * which follows the scroll position. CleanUp releases everything, ends the pause and reports the
 * number of pages read.
 */
#include "VunksVUD/Screens/Older/HelpScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(HelpScreen, "HelpScreen", CLSID_HelpScreen, &g_VunksVUDUnit, 0);
XEntityClass HelpScreen::s_Class(&s_HelpScreen_Record, BaseScreen::StaticClass(), &ZelFactory<HelpScreen>);

// Indexes of the heading rows in kPageTable. Inserting a row there shifts these numbers, and with
// them kDemoSections, kDemoSets and the cases of DrawRestCount.
const uint32_t HelpScreen::kSectionPages[kSectionCount] = {1, 4, 7, 11, 20};
// Must stay in ascending order for DemoSectionOf. Page 20 is left out, so pages 20 and 21 keep the
// demonstration of section 11.
const uint32_t HelpScreen::kDemoSections[kDemoSectionCount] = {1, 4, 7, 11};

// A row's index is its page number. The columns are title key, body key and picture name; a null
// body or picture means the page has none, and heading rows have neither.
const HelpScreen::PageRow HelpScreen::kPageTable[kPageCount] = {
    {"FE.Tut.Title.Contents", nullptr, nullptr},
    {"FE.Tut.Cont.IntroRules", nullptr, nullptr},
    {"FE.Tut.Title.Intro", "FE.Tut.Intro1", nullptr},
    {"FE.Tut.Title.Rules2", "FE.Tut.Rules1", nullptr},
    {"FE.Tut.Cont.Movement", nullptr, nullptr},
    {"FE.Tut.Title.Walk", "FE.Tut.Walk", "tutorial_vunkmove"},
    {"FE.Tut.Title.Jump", "FE.Tut.Jump", "tutorial_jump"},
    {"FE.Tut.Cont.Camera", nullptr, nullptr},
    {"FE.Tut.Title.CamMove", "FE.Tut.CamMove", "tutorial_cammove"},
    {"FE.Tut.Title.CamZoom", "FE.Tut.CamZoom", "tutorial_pinch"},
    {"FE.Tut.Title.CamCentre", "FE.Tut.Cam.Centre", "tutorial_centre"},
    {"FE.Tut.Cont.Weapons", nullptr, nullptr},
    {"FE.Tut.Title.Weapon2", "FE.Tut.WeapPanel", "tutorial_weapons"},
    {"FE.Tut.Title.Weapon1", "FE.Tut.WeapPanel2", "tutorial_weapons2"},
    {"FE.Tut.Title.Fuse", "FE.Tut.Fuse", "tutorial_fuse"},
    {"FE.Tut.Title.Aim2", "FE.Tut.Aim1", "tutorial_aim"},
    {"FE.Tut.Title.Aim1", "FE.Tut.AimReticle", "tutorial_reticules"},
    {"FE.Tut.Title.Fire", "FE.Tut.Fire", "tutorial_firebutton"},
    {"FE.Tut.Title.AltFire", "FEText.SecondaryFire", "tutorial_alternatefire"},
    {"FE.Tut.Title.GoldenDonkey", "FE.Tut.GoldenDonkey", "GDonkeyFirstUse"},
    {"FE.Tut.Cont.HUD", nullptr, nullptr},
    {"FE.Tut.Title.HUD", "FEText.HUDToggle", nullptr},
};

// The order must follow the Anim values: SetupDemonstrations fills m_AnimIndexes in this order and
// PlayVunkAnim reads it by Anim.
const char* const HelpScreen::kAnimNames[kAnimCount] = {
    "Breathe", "Walk",       "Bored",      "Sleep", "Sneeze", "Dance", "Win6",
    "Win2",    "LookAround", "LookPlayer", "LookBackUp", "Win7", "Taunt", "InflateHead"};
// The position matters here too, as WindBarClipTime treats entry 0 differently from the others.
const char* const HelpScreen::kWindBarClips[3] = {"Base", "Fan", "Right4"};

namespace {
constexpr uint8_t kPageSceneBin = 28, kPictureSceneBin = 29;
constexpr XColor4ub kTextColour{250, 250, 250, 255};
constexpr XColor4ub kTextShadow{0, 0, 0, 255};
constexpr float kTextSpeed = 2.0f;
constexpr float kVunkY = -27.0f, kVunkX = 5.0f;

uint32_t Pack(XColor4ub c) { return LegacyColour(c.r, c.g, c.b, c.a); }

// Gives null both for an empty task and for one that is not a mesh, so callers need a single test.
BaseMesh* MeshOf(const ZelPtr<TaskObject>& task) { return dynamic_cast<BaseMesh*>(task.Get()); }

// The rest clip, how many rest plays follow a special one, and the three special clips of each
// demonstration section.
struct DemoSet {
  int32_t section;
  HelpScreen::Anim rest;
  HelpScreen::Anim specials[3];
};
// Each entry of kDemoSections needs a set here, or ChooseAnimation falls back to plain breathing
// for it.
constexpr DemoSet kDemoSets[] = {
    {1, HelpScreen::kBreathe, {HelpScreen::kBored, HelpScreen::kSleep, HelpScreen::kSneeze}},
    {4, HelpScreen::kWalk, {HelpScreen::kDance, HelpScreen::kWin6, HelpScreen::kWin2}},
    {7, HelpScreen::kBreathe, {HelpScreen::kLookAround, HelpScreen::kLookPlayer, HelpScreen::kLookBackUp}},
    {11, HelpScreen::kBreathe, {HelpScreen::kWin7, HelpScreen::kTaunt, HelpScreen::kInflateHead}},
};

// The rest plays that follow a special one in a section: 1-3, 4-6, none, 1-2.
uint32_t DrawRestCount(int32_t section) {
  switch (section) {
    case 1: return ZelLocalRand() % 3 + 1;
    case 4: return ZelLocalRand() % 3 + 4;
    case 11: return (ZelLocalRand() & 1u) + 1;
    default: return 0;
  }
}
}  // namespace

// ---- HelpPage ----------------------------------------------------------------------------------

void HelpPage::SetVisible(bool shown) {
  if (box) box->SetShown(shown);
  if (auto* t = dynamic_cast<StaticText*>(title.Get())) {
    t->SetShown(shown);
    if (shown) t->Refresh();
  }
  if (picture) picture->SetVisibility(shown);
  if (HasBody()) {
    text.SetVisible(shown);
    // The body is set again on every call that shows the page, even if it was visible already:
    // going from page 8 to 9 sets the bodies of 8, 9 and 10.
    if (shown) text.SetText(bodyKey.c_str(), 0, true, ScaleToDisplayX(HelpScreen::kWrapWidth));
  }
}

void HelpPage::UpdateText(uint32_t timeMs, bool pressed, float x, float y) {
  if (!HasBody()) return;
  text.HandleTouch(pressed, x, y);
  text.Update(timeMs, false);
}

// Called by SetupPage as well as CleanUp, so it has to cope with a page that holds nothing yet.
void HelpPage::Release() {
  box.Reset();
  spacer.Reset();
  title.Reset();
  // SetupTopicPage attached the picture to the box's node by hand, so it is detached by hand
  // before the reference is dropped.
  if (picture)
    if (IXResourceInstance* parent = picture->GetParent()) parent->DetachChild(picture.Get());
  picture.Reset();
  text.SetVisible(false);
  bodyKey = "";
}

// ---- HelpScreen --------------------------------------------------------------------------------

HelpScreen::HelpScreen() {
  // The page objects are made once here and only emptied later, which is why the other methods use
  // m_Pages[i] without a null test.
  for (auto& page : m_Pages) page = std::make_unique<HelpPage>();
  std::fill(std::begin(m_AnimIndexes), std::end(m_AnimIndexes), -1);
}

HelpScreen::~HelpScreen() = default;

void HelpScreen::ScreenStackPush() { BaseScreen::ScreenStackPushT<HelpScreen>(CLSID_HelpScreen, "HelpScreen", true); }

void HelpScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const PageRow& row : kPageTable) {
    keys.emplace_back(row.title);
    if (row.body) keys.emplace_back(row.body);
  }
  keys.insert(keys.end(), {"FEText.WhatsNewTitle", "FEText.Ok"});
}

void HelpScreen::CollectContentNames(std::vector<std::string>& names) {
  for (const PageRow& row : kPageTable)
    if (row.picture) names.emplace_back(row.picture);
  names.insert(names.end(), {kVunkMesh, kWindBarMesh});
  for (const char* clip : kAnimNames) names.emplace_back(clip);
  for (const char* clip : kWindBarClips) names.emplace_back(clip);
}

void HelpScreen::ShowWhatsNew(BaseScreen* screen) {
  ZelPtr<FrontEndCallback> none, noSecond;
  FrontendMan::PopUpNotification(screen, nullptr, "FEText.WhatsNewTitle", "FEText.Ok", none, nullptr, noSecond,
                                 nullptr, nullptr, nullptr, true);
}

bool HelpScreen::IsSectionPage(uint32_t page) {
  return std::find(std::begin(kSectionPages), std::end(kSectionPages), page) != std::end(kSectionPages);
}

// Finds the last demonstration section at or before the page: page 9 gives 7, page 21 gives 11.
// The contents page lies before them all and gets the starting value 1.
int32_t HelpScreen::DemoSectionOf(uint32_t page) {
  int32_t section = 1;
  for (uint32_t s : kDemoSections)
    if (s <= page) section = static_cast<int32_t>(s);
  return section;
}

XVector3 HelpScreen::DemoPosition(int32_t section) {
  // Pages lie side by side, one display width each. On a display 480 wide, section 4 puts the
  // creature at x = 4 * 480 + 5 = 1925.
  return {static_cast<float>(section) * GetDisplayWidth() + kVunkX, kVunkY, 0};
}

XColor4ub HelpScreen::BackgroundColourAt(float ratio) {
  // Written as a negated test so that a NaN ratio also becomes 0.
  if (!(ratio > 0)) ratio = 0;
  if (ratio > 1) ratio = 1;
  auto mix = [ratio](uint8_t from, uint8_t to) {
    // The difference is taken in floats because a channel may fall: from 200 to 100 at ratio 0.25
    // gives 175. The clamp above keeps the result within a byte.
    return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * ratio);
  };
  return {mix(kStartColour.r, kEndColour.r), mix(kStartColour.g, kEndColour.g), mix(kStartColour.b, kEndColour.b),
          mix(kStartColour.a, kEndColour.a)};
}

// Plays one special clip, then as many rest clips as were drawn with it: in section 1 a draw of 2
// gives special, rest, rest, special. Section 7 draws 0, so special clips follow each other
// directly. A count left over from the previous section carries on, which is when section 7 uses
// its rest clip.
HelpScreen::Anim HelpScreen::ChooseAnimation(int32_t section, uint32_t& restCount) {
  for (const DemoSet& set : kDemoSets) {
    if (set.section != section) continue;
    // The count is drawn on every call, so the sequence of draws does not depend on the rest
    // count.
    const uint32_t count = DrawRestCount(section);
    if (restCount > 0) {
      --restCount;
      return set.rest;
    }
    const Anim special = set.specials[ZelLocalRand() % 3];
    // Only a special clip stores the drawn count; during the rests the draw is thrown away.
    restCount = count;
    return special;
  }
  if (restCount > 0) --restCount;
  return kBreathe;
}

BaseMesh* HelpScreen::GetVunk() const { return MeshOf(m_Vunk); }
BaseMesh* HelpScreen::GetWindBar() const { return MeshOf(m_WindBar); }
ListBox* HelpScreen::GetBackgroundBox() const { return dynamic_cast<ListBox*>(m_Background.Get()); }

void HelpScreen::Initialize() {
  BaseScreen::Initialize();
  // CleanUp lifts this pause again; the two calls belong together.
  PauseScreen::SetGamePaused(true);
  // Differs from the contents page, so when the screen opens there the first LogicUpdate treats it
  // as a page change.
  m_LastPage = 2;
  m_Background = AddTitledListBox(kRootIndex, kBackgroundBox, XVector3{20, 30, 0}, 530, 202);
  if (ListBox* box = GetBackgroundBox()) {
    box->SetColour(Pack(kStartColour));
    box->SetFixedHeight(false);
    box->SetBorder(false);
    if (ScrolledMenu* menu = box->GetMenu()) menu->AddBlankItem(nullptr, 192);
  }
  for (uint32_t i = 0; i < kPageCount; ++i) {
    // SetupPage comes first because the three set-ups below need the page's box. The contents page
    // gets a spacer of height 1, as its own rows follow in the same menu; on other pages the
    // spacer is the only row.
    SetupPage(i, i == 0 ? 1.0f : 192.0f);
    if (i == 0)
      SetupContentsPage();
    else if (IsSectionPage(i))
      SetupSectionPage(i);
    else
      SetupTopicPage(i);
  }
  SetupDemonstrations();
  if (GetVunk() && CommonGameData::GetInstance()) {
    // Pages 0 to 3 belong to section 1, so a first update there finds the section unchanged and
    // lets this clip run on.
    m_DemoSection = 1;
    PlaceVunk(m_DemoSection);
    PlayVunkAnim();
  }
  UpdatePageVisibility();
  SetBackCallback(GenericCallback::ZeroParam<HelpScreen>::Make(&HelpScreen::OnBack, this));
}

void HelpScreen::SetupPage(uint32_t i, float spacerHeight) {
  HelpPage& page = *m_Pages[i];
  // Drops what an earlier set-up left, so running Initialize again does not keep old windows or
  // pictures.
  page.Release();
  page.box = AddTitledListBox(static_cast<int32_t>(i), "Help", XVector3{0, 30, 0}, 420, 202);
  auto* box = dynamic_cast<ListBox*>(page.box.Get());
  if (!box) return;
  box->SetColour(LegacyColour(0, 80, 40, 255));
  box->SetFixedHeight(false);
  box->SetBackgroundShown(false);
  box->SetBorder(false);
  if (ScrolledMenu* menu = box->GetMenu()) {
    page.spacer = menu->AddBlankItem(nullptr, spacerHeight);
    if (page.spacer) page.spacer->SetShown(false);
  }
  // Both sides use the horizontal scale, which keeps the box's proportions on displays of another
  // shape.
  box->SetSize(ScaleToDisplayX(420), ScaleToDisplayX(202));
}

void HelpScreen::SetupContentsPage() {
  auto* box = dynamic_cast<ListBox*>(m_Pages[0]->box.Get());
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  if (!menu) return;
  // The contents title is a menu row as well, but with an empty callback.
  const ZelPtr<FrontEndCallback> none;
  menu->AddTextItemWithWidth("ContentsSection", kPageTable[0].title, none, 25, 355);
  menu->AddBlankItem(nullptr, 4);
  for (uint32_t s : kSectionPages) {
    menu->AddBlankItem(nullptr, 3);
    // Each row jumps past the heading to the section's first topic: the row of heading 4 opens
    // page 5.
    menu->AddTextItemWithWidth(
        "ContentsSection", kPageTable[s].title,
        GenericCallback::OneParam<HelpScreen, int32_t>::Make(&HelpScreen::GoToPage, this, static_cast<int32_t>(s + 1)),
        21, 355);
  }
}

// Returns an empty pointer when there is no page holder; the page then simply has no title, which
// SetVisible allows for.
ZelPtr<BaseWindow> HelpScreen::AddTitle(uint32_t i, float y, float textSize) {
  // On page i of the page holder, drawn over the page's box (its text one bin above layer 28).
  RootWindow* pages = GetPageHolderWindow();
  if (!pages) return {};
  const float maxWidth = ScaleToDisplayX(kTitleWidth);
  ZelPtr<StaticText> title = StaticText::Create(
      "Title", kPageTable[i].title,
      XVector3{static_cast<float>(i) * GetDisplayWidth(), ScaleToDisplayX(y), 0}, false, 0, ScaleToDisplayY(textSize),
      ScaleToDisplayX(kTitleMinWidth), maxWidth, pages, kPageSceneBin, false);
  return ZelPtr<BaseWindow>(title.Get());
}

void HelpScreen::SetupSectionPage(uint32_t i) { m_Pages[i]->title = AddTitle(i, 88, 30); }

void HelpScreen::SetupTopicPage(uint32_t i) {
  HelpPage& page = *m_Pages[i];
  const PageRow& row = kPageTable[i];
  page.title = AddTitle(i, 110, 25);
  const bool withPicture = row.picture != nullptr;
  if (row.body) {
    // A picture needs part of the page, so the text moves from 48 to -63 and its area shrinks from
    // 138 to 54.
    const float y = withPicture ? -63.0f : 48.0f;
    const float area = withPicture ? 54.0f : 138.0f;
    page.text.Setup(0, ScaleToDisplayY(y), kPageSceneBin, true, true, kTextColour, ScaleToDisplayY(kLineHeight),
                    kTextSpeed, ScaleToDisplayY(area), kTextShadow, !withPicture, 0, true);
    page.text.SetScroller(page.box ? page.box->pResource() : nullptr, this);
    page.bodyKey = row.body;
    page.text.SetText(row.body, 0, true, ScaleToDisplayX(kWrapWidth));
  }
  if (withPicture) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance(row.picture, &made, kPictureSceneBin, 0) >= 0 && made) {
      // The smart pointer takes its own reference before the one from creation is released. If the
      // instance is not a sprite set, the cast leaves the pointer empty and the release below lets
      // the instance go.
      ZelPtr<XSpriteSetInstance> sprites(dynamic_cast<XSpriteSetInstance*>(made));
      made->Release();
      if (sprites) {
        SetupHelpPicture(sprites.Get());
        if (IXResourceInstance* node = page.box ? page.box->pResource() : nullptr) node->AttachChild(sprites.Get());
        page.picture = sprites;
      }
    }
  }
}

// Sets up one sprite with one frame that covers the whole image. The counts are set first so that
// entry 0 exists in the arrays edited after them, and an array that cannot be had is skipped.
void HelpScreen::SetupHelpPicture(XSpriteSetInstance* sprites) {
  sprites->SetNumSprites(1);
  sprites->SetNumFrames(1);
  if (XCoord2f* coords = sprites->EditFrameCoords()) coords[0] = {0, 0};
  if (XVector2f* sizes = sprites->EditFrameSizes()) sizes[0] = {1, 1};
  if (XCoord3f* at = sprites->EditPositions()) at[0] = {0, ScaleToDisplayX(8), 0};
  if (XVector2f* size = sprites->EditSizes()) size[0] = {ScaleToDisplayX(123), ScaleToDisplayX(57)};
  if (XColor4ub* colour = sprites->EditColors()) colour[0] = {255, 255, 255, 255};
  if (uint8_t* on = sprites->EditEnables()) on[0] = 1;
  if (uint8_t* frame = sprites->EditFrameNumbers()) frame[0] = 0;
  if (float* turn = sprites->EditRotations()) turn[0] = 0;
}

void HelpScreen::SetupDemonstrations() {
  m_WindBar = AddMesh(static_cast<int32_t>(kWindBarPage), kWindBarMesh, XVector3{-68, 6, 0}, XVector3{0, 0, 0},
                      XVector3{2.46f, 2, 2}, kPageSceneBin);
  if (BaseMesh* bar = GetWindBar()) {
    bar->SetTickClock(true);
    // A clip the mesh does not have is stored as -1, which UpdateWindBar passes over.
    if (XMeshInstance* mesh = bar->GetMeshInstance())
      for (uint32_t i = 0; i < 3; ++i)
        if (mesh->GetAnimIndex(kWindBarClips[i], &m_WindBarClips[i]) < 0) m_WindBarClips[i] = -1;
  }
  // The rotation of pi about y turns the model half round.
  m_Vunk = AddMesh(1, kVunkMesh, XVector3{5, -27, 0}, XVector3{0, 3.14159265f, 0}, XVector3{14, 14, 14},
                   kPageSceneBin);
  if (BaseMesh* vunk = GetVunk()) {
    // The demonstration goes on animating while the match below stands still.
    vunk->SetTickClock(true);
    for (uint32_t a = 0; a < kAnimCount; ++a) m_AnimIndexes[a] = vunk->FindAnimation(kAnimNames[a]);
  }
}

void HelpScreen::PlaceVunk(int32_t section) {
  BaseMesh* vunk = GetVunk();
  XMeshInstance* mesh = vunk ? vunk->GetMeshInstance() : nullptr;
  if (mesh) mesh->SetPosition(DemoPosition(section), false);
}

void HelpScreen::PlayVunkAnim() {
  const Anim next = ChooseAnimation(m_DemoSection, m_RestCount);
  if (BaseMesh* vunk = GetVunk()) vunk->PlayAnimation(m_AnimIndexes[next], false, 1.0f, 0.0f);
}

// Unlike UpdateDemoSection, this restarts the animation even when the section is the one already
// shown. Without a creature nothing changes, m_DemoSection included.
void HelpScreen::SetDemoSection(int32_t section) {
  if (!GetVunk()) return;
  m_DemoSection = section;
  PlaceVunk(section);
  PlayVunkAnim();
}

void HelpScreen::MarkPageRead(uint32_t page) {
  // The contents page and the headings do not count as reading, which leaves 16 of the table's 22
  // pages.
  if (page == 0 || page >= kPageCount || IsSectionPage(page)) return;
  // A flag rather than a counter, so a page visited twice counts once in CountPagesRead.
  m_Read[page] = 1;
}

uint32_t HelpScreen::CountPagesRead() const {
  uint32_t n = 0;
  for (uint32_t flag : m_Read) n += flag;
  return n;
}

// Shows the current page and its direct neighbours, so that a page being dragged into view is
// already there. At page 0 that is 0 and 1; at page 21 of 22 it is 20 and 21.
void HelpScreen::UpdatePageVisibility() {
  const uint32_t current = GetCurrentPage();
  const uint32_t count = std::min(GetPageCount(), kPageCount);
  const uint32_t from = current > 0 ? current - 1 : 0;
  const uint32_t to = std::min(current + 1, count > 0 ? count - 1 : 0);
  for (uint32_t j = 0; j < kPageCount; ++j) m_Pages[j]->SetVisible(j >= from && j <= to);
}

void HelpScreen::UpdateDemoSection(bool pageChanged) {
  BaseMesh* vunk = GetVunk();
  if (!vunk) return;
  if (pageChanged) {
    const int32_t section = DemoSectionOf(GetCurrentPage());
    // Turning pages within a section leaves the clip running: 5 to 6 changes nothing, while 6 to 7
    // moves the creature and starts a clip of section 7.
    if (section != m_DemoSection && CommonGameData::GetInstance()) {
      m_DemoSection = section;
      PlaceVunk(section);
      PlayVunkAnim();
    }
  }
  // Runs on ticks without a page change too, since this is what starts the next clip once the mesh
  // reports none playing.
  if (vunk->GetCurrentAnimation() == BaseMesh::kNoClip) PlayVunkAnim();
}

uint32_t HelpScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Read after the base update, so a page change made there is handled in the same tick.
  const uint32_t current = GetCurrentPage();
  const bool changed = current != m_LastPage;
  if (changed) {
    m_LastPage = current;
    MarkPageRead(current);
    UpdatePageVisibility();
  }
  UpdateDemoSection(changed);
  m_LastLogicTime = timeMs;
  return 20;
}

void HelpScreen::UpdateWindBar(uint32_t timeMs) {
  BaseMesh* bar = GetWindBar();
  XMeshInstance* mesh = bar ? bar->GetMeshInstance() : nullptr;
  if (!mesh) return;
  for (uint32_t i = 0; i < 3; ++i)
    if (m_WindBarClips[i] >= 0)
      mesh->SetAnimTime(static_cast<uint32_t>(m_WindBarClips[i]), WindBarClipTime(i, timeMs), 1.0f);
}

float HelpScreen::WindBarClipTime(uint32_t clip, uint32_t timeMs) {
  // The first clip is held at its end, the others repeat once a second: 2250 ms gives 0.25.
  return clip == 0 ? 1.0f : static_cast<float>(timeMs % 1000) / 1000.0f;
}

void HelpScreen::UpdateBackground() {
  ListBox* box = GetBackgroundBox();
  if (!box) return;
  // Scrolling forward makes the scroll position negative, hence the negative span; 21 is the index
  // of the last page. On a display 480 wide the span is -10080, so a scroll of -3360, page 7,
  // gives a ratio of one third. Adding pages to the table means changing this number.
  const float span = GetDisplayWidth() * -21.0f;
  const float ratio = span != 0 ? GetPageScrollX() / span : 0.0f;
  box->SetColour(Pack(BackgroundColourAt(ratio)));
}

uint32_t HelpScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  const uint32_t current = GetCurrentPage();
  // Only the current page's text gets touches and moves; the visible neighbours stand still.
  if (current < kPageCount) m_Pages[current]->UpdateText(timeMs, IsTouchDown(), GetTouchX(), GetTouchY());
  UpdateWindBar(timeMs);
  m_LastGraphicTime = timeMs;
  UpdateBackground();
  return 0;
}

void HelpScreen::GoToPage(int32_t page) {
  // Tested before the cast, which would turn -1 into a huge page number.
  if (page < 0) return;
  BaseScreen::GoToPage(static_cast<uint32_t>(page));
  // The usage event is sent once per screen object, on the first jump to a page other than the
  // contents.
  if (page > 0 && !m_UsageLogged) {
    m_UsageLogged = true;
    if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEvent("HowToPlay", false);
  }
}

// Back takes two steps from a topic: page 9 returns to the contents, and only a second press
// leaves the screen.
void HelpScreen::OnBack() {
  if (GetCurrentPage() != 0)
    BaseScreen::GoToPage(0);
  else
    ReturnToPreviousScreen();
}

void HelpScreen::CleanUp() {
  // The pages go before the base clean-up, so the pictures are detached before the base takes the
  // screen down.
  for (auto& page : m_Pages) page->Release();
  m_Background.Reset();
  BaseScreen::CleanUp();
  m_Vunk.Reset();
  m_WindBar.Reset();
  PauseScreen::SetGamePaused(false);
  char read[16];
  std::snprintf(read, sizeof read, "%u", CountPagesRead());
  LogStatistic("Options", "HelpPagesRead", read);
  // The demonstration shares the creature meshes' skin: the first Vunk of the match gets its
  // team's colour back.
  if (VunkMan* vunks = VunkMan::GetInstance())
    if (Vunk* first = vunks->GetVunk(0)) first->RefreshFace();
  // Whatever timed usage event is running (one a screen below started) ends with the help.
  if (Analytics* analytics = Analytics::GetInstance()) analytics->EndTimedEvent();
}
