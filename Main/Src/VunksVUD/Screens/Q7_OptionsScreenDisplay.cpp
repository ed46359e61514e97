// The options screen's display page: full screen or window, the aspect-ratio class and the
// resolution, chosen first as pending values, then applied, confirmed or reverted; and the
// resolution picker panel.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XSOGL/IXRenderTarget.h"
#include "XBase/XLog.h"

namespace {

using Self = Q7_OptionsScreen;
using Zero = GenericCallback::ZeroParam<Self>;

// These keys are read and written with a key alone in most calls, so they act on the current
// dictionary; access therefore goes through WithDisplayDictionary.
constexpr uint32_t kDisplayDictionary = 2;
constexpr const char* kFullscreenKey = "bFullscreen";
constexpr const char* kWidthKey = "ResolutionWidth";
constexpr const char* kHeightKey = "ResolutionHeight";
constexpr const char* kAspectKey = "AspectRatioIndex";

struct AspectClass {
  const char* label;
  float ratio;
};
// A row's position is its class number: it is saved under AspectRatioIndex and indexes
// m_Resolutions, so moving or inserting a row changes what stored values mean.
constexpr AspectClass kClasses[Q7_OptionsScreen::kAspectClasses] = {
    {"5:4", 1.25f},       {"4:3", 1.3333334f},  {"3:2", 1.5f},
    {"16:10", 1.6f},      {"5:3", 1.6666666f},  {"16:9", 1.7777778f},
    {"17:9", 1.8888888f}, {"21:9", 2.3333333f}, {"FE.Text.ResolutionOther", 0.0001f}};
// Wide enough for sizes rounded to whole pixels: 1366 x 768 is 1.77865, 0.00087 from 16:9, and
// still counts as 16:9. The closest two rows, 16:10 and 5:3, are 0.067 apart, so no size fits
// both.
constexpr float kRatioTolerance = 0.001f;
constexpr int32_t kGraphicVideo = 359;

Q7_OptionsScreen::DisplayModeSource g_ModeSource = nullptr;
Q7_OptionsScreen::WindowSizeSource g_WindowSource = nullptr;

std::vector<std::pair<uint32_t, uint32_t>> RenderManagerModes() {
  std::vector<std::pair<uint32_t, uint32_t>> modes;
  int32_t count = 0;
  IXDisplayMode* const* list = GetDisplayModes(&count);
  for (int32_t i = 0; list && i < count; ++i) {
    int32_t w = 0, h = 0;
    if (list[i]) list[i]->GetSize(&w, &h);
    // Negative values are cut to 0 before the cast, as -1 would turn into 4294967295.
    // BuildResolutionLists drops modes with a 0 in them.
    modes.emplace_back(w > 0 ? static_cast<uint32_t>(w) : 0u, h > 0 ? static_cast<uint32_t>(h) : 0u);
  }
  return modes;
}

std::pair<uint32_t, uint32_t> WindowSize() {
  if (g_WindowSource) return g_WindowSource();
  return {static_cast<uint32_t>(std::lround(GetDisplayWidth())),
          static_cast<uint32_t>(std::lround(GetDisplayHeight()))};
}

// With the display dictionary current, then the one that was.
template <class F>
void WithDisplayDictionary(F f) {
  // The previous index is read before the switch, and f must return normally for the last line to
  // put it back.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const uint32_t current = store->GetCurrentIndex();
  store->SelectDictionary(kDisplayDictionary);
  f(*store);
  store->SelectDictionary(current);
}

}  // namespace

void Q7_OptionsScreen::SetDisplayModeSource(DisplayModeSource source) { g_ModeSource = source; }
void Q7_OptionsScreen::SetWindowSizeSource(WindowSizeSource source) { g_WindowSource = source; }

// Goes by shape alone: 1280 x 720 and 1920 x 1080 both give 1.77778, class 5. 2560 x 1080 gives
// 2.37037, 0.037 from 21:9, and falls to kOtherClass.
uint32_t Q7_OptionsScreen::ClassifyResolution(uint32_t width, uint32_t height) {
  if (height == 0) return kOtherClass;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  for (uint32_t c = 0; c < kOtherClass; ++c)
    if (std::fabs(kClasses[c].ratio - ratio) < kRatioTolerance) return c;
  return kOtherClass;
}

const char* Q7_OptionsScreen::GetAspectLabel(uint32_t aspectClass) {
  return kClasses[std::min(aspectClass, kOtherClass)].label;
}

// Loads the saved values, the state a revert returns to, and copies them to the pending ones that
// the page edits. The pending aspect class is worked out from the resolution, not from the stored
// index.
void Q7_OptionsScreen::ReadDisplaySettings() {
  bool stored = false;
  WithDisplayDictionary([&](SaveDictionaryStore& store) {
    uint32_t width = 0, height = 0;
    // Width and height count only as a pair: if either is missing or 0, both are replaced by the
    // window's size below.
    stored = store.TryGetUInt(kDisplayDictionary, kWidthKey, &width) &&
             store.TryGetUInt(kDisplayDictionary, kHeightKey, &height) && width > 0 && height > 0;
    m_SavedFullscreen = store.GetBool(kFullscreenKey);
    m_SavedAspect = store.GetUInt(kAspectKey);
    m_SavedWidth = width;
    m_SavedHeight = height;
  });
  // Nothing stored: the window as it is, so that an apply or a revert never asks for 0 x 0.
  if (!stored) {
    const std::pair<uint32_t, uint32_t> size = WindowSize();
    m_SavedWidth = size.first;
    m_SavedHeight = size.second;
  }
  m_PendingFullscreen = m_SavedFullscreen;
  m_PendingWidth = m_SavedWidth;
  m_PendingHeight = m_SavedHeight;
  if (m_SavedHeight != 0) {
    const float ratio = static_cast<float>(m_SavedWidth) / static_cast<float>(m_SavedHeight);
    for (uint32_t c = 0; c < kAspectClasses; ++c)
      if (std::fabs(kClasses[c].ratio - ratio) < kRatioTolerance) {
        m_PendingAspect = c;
        break;
      }
  }
  // With nothing stored, the saved class follows the pending one; otherwise ShowDisplayPage could
  // see a difference and offer Apply before the player changed anything.
  if (!stored) m_SavedAspect = m_PendingAspect;
}

// Sorts the modes into one list per aspect class. It appends without clearing, so a second run on
// the same object would list the modes twice. Order within a class is the source's, and
// NextAspectRatio takes the first as the largest.
void Q7_OptionsScreen::BuildResolutionLists() {
  const std::vector<std::pair<uint32_t, uint32_t>> modes = g_ModeSource ? g_ModeSource() : RenderManagerModes();
  for (const auto& [w, h] : modes) {
    if (w == 0 || h == 0) continue;
    m_Resolutions[ClassifyResolution(w, h)].emplace_back(static_cast<float>(w), static_cast<float>(h));
  }
  for (uint32_t c = 0; c < kAspectClasses; ++c) {
    ZelLogDebugLine("%s resolutions:\n", kClasses[c].label);
    for (const Resolution& r : m_Resolutions[c])
      ZelLogDebugLine("\t%ux%u\n", static_cast<uint32_t>(r.first), static_cast<uint32_t>(r.second));
  }
  std::fflush(stdout);
}

// Width and height are bounded separately, by the widest and the tallest mode: 1920 x 1080 and
// 1600 x 1200 together allow up to 1920 x 1200.
std::pair<uint32_t, uint32_t> Q7_OptionsScreen::ClampSize(uint32_t width, uint32_t height) const {
  uint32_t maxW = 0, maxH = 0;
  for (const std::vector<Resolution>& list : m_Resolutions)
    for (const Resolution& r : list) {
      maxW = std::max(maxW, static_cast<uint32_t>(r.first));
      maxH = std::max(maxH, static_cast<uint32_t>(r.second));
    }
  width = std::max(width, kSmallestWidth);
  height = std::max(height, kSmallestHeight);
  // An upper bound below the minimum, such as the 0 left by empty lists, is ignored, so it cannot
  // undo the two lines above.
  if (maxW >= kSmallestWidth) width = std::min(width, maxW);
  if (maxH >= kSmallestHeight) height = std::min(height, maxH);
  return {width, height};
}

void Q7_OptionsScreen::ShowDisplayPage() {
  if (!BeginPage(kSectionDisplay)) return;
  AddPageBox("FullscreenBG", 43, 6, 28);
  (void)AddPageText("FullscreenTxt", 43, "FE.Text.Fullscreen", true, 0, 29, {});
  (void)AddPageText("FullScreenVal", 45, m_PendingFullscreen ? "FEText.On" : "FEText.Off", true,
                    m_PendingFullscreen ? 13 : 16, 29, Zero::Make(&Self::ToggleFullscreen, this));
  (void)AddPageText("AspectRatio", 47, GetAspectLabel(m_PendingAspect), true, 6, 29,
                    Zero::Make(&Self::NextAspectRatio, this));
  // Two numbers of ten digits, the x and the terminator take 22 bytes at most.
  char size[32];
  std::snprintf(size, sizeof size, "%ux%u", m_PendingWidth, m_PendingHeight);
  (void)AddPageText("Resolution", 49, size, false, 6, 29, Zero::Make(&Self::OpenResolutionPicker, this));
  (void)AddPageText("ApplyDisplay", 50, "FE.Text.ApplyDisplay", true, 6, 29, Zero::Make(&Self::ApplyDisplay, this));
  // Apply starts disabled when nothing differs from the saved state. Later edits enable it without
  // comparing, so switching full screen on and off again leaves it enabled.
  const bool same = m_PendingAspect == m_SavedAspect && m_PendingWidth == m_SavedWidth &&
                    m_PendingHeight == m_SavedHeight && m_PendingFullscreen == m_SavedFullscreen;
  if (same) SetEnabled("ApplyDisplay", false);
  SetFocus("FullScreenVal");
}

void Q7_OptionsScreen::ToggleFullscreen() {
  m_PendingFullscreen = !m_PendingFullscreen;
  SetOnOff("FullScreenVal", m_PendingFullscreen);
  SetEnabled("ApplyDisplay", true);
}

// Steps round the classes to the next one that has modes. With modes only in classes 1 and 5 and
// class 5 pending, it tries 6, 7, 8 and 0 and stops at 1. The last step is the starting class
// itself, so with no other choice nothing moves.
void Q7_OptionsScreen::NextAspectRatio() {
  uint32_t reached = m_PendingAspect;
  for (uint32_t step = 1; step <= kAspectClasses; ++step) {
    const uint32_t c = (m_PendingAspect + step) % kAspectClasses;
    if (!m_Resolutions[c].empty()) {
      reached = c;
      break;
    }
  }
  // Only a real change of class picks a new size; a press that finds no other class keeps the
  // resolution the player chose.
  if (reached != m_PendingAspect) {
    const Resolution& largest = m_Resolutions[reached].front();
    SetResolution(static_cast<uint32_t>(largest.first), static_cast<uint32_t>(largest.second));
  }
  m_PendingAspect = reached;
  SetText("AspectRatio", GetAspectLabel(reached), true);
}

// Leaves m_PendingAspect alone: the picker offers sizes of the pending class, and the other
// callers set the class themselves.
void Q7_OptionsScreen::SetResolution(uint32_t width, uint32_t height) {
  m_PendingWidth = width;
  m_PendingHeight = height;
  char size[32];
  std::snprintf(size, sizeof size, "%ux%u", width, height);
  SetText("Resolution", size, false);
  SetEnabled("ApplyDisplay", true);
}

// The change is stored and requested before the question is asked. Yes then only moves the saved
// values up to the pending ones; No stores the old values again.
void Q7_OptionsScreen::ApplyDisplay() {
  StoreDisplaySettings();
  SetEnabled("ApplyDisplay", false);
  // No time limit: the new mode stays until the player answers.
  PopUp("FEText.ConfirmDisplayChange", "FEText.Yes", Zero::Make(&Self::KeepDisplayChange, this), "FEText.No",
        Zero::Make(&Self::RevertDisplayChange, this));
}

void Q7_OptionsScreen::StoreDisplaySettings() {
  m_SettingsChanged = true;
  SetDisplayFullscreen(m_PendingFullscreen);
  WithDisplayDictionary([&](SaveDictionaryStore& store) {
    store.SetBool(kFullscreenKey, m_PendingFullscreen, false);
    store.SetUInt(kAspectKey, m_PendingAspect, false);
    store.SetUInt(kWidthKey, m_PendingWidth, false);
    store.SetUInt(kHeightKey, m_PendingHeight, false);
  });
  // The store keeps the size as chosen and only the request is clamped: 3840 x 2160 pending, with
  // 1920 x 1080 as the largest mode, asks for 1920 x 1080.
  const std::pair<uint32_t, uint32_t> size = ClampSize(m_PendingWidth, m_PendingHeight);
  RequestGameResolution(size.first, size.second);
}

void Q7_OptionsScreen::KeepDisplayChange() {
  m_SavedFullscreen = m_PendingFullscreen;
  m_SavedAspect = m_PendingAspect;
  m_SavedWidth = m_PendingWidth;
  m_SavedHeight = m_PendingHeight;
}

void Q7_OptionsScreen::RevertDisplayChange() {
  m_PendingFullscreen = m_SavedFullscreen;
  // A stored index past the nine classes names none of them.
  m_PendingAspect = std::min(m_SavedAspect, kOtherClass);
  SetOnOff("FullScreenVal", m_PendingFullscreen);
  SetText("AspectRatio", GetAspectLabel(m_PendingAspect), true);
  SetResolution(m_SavedWidth, m_SavedHeight);
  StoreDisplaySettings();
  // Has to come after SetResolution, which enables the button.
  SetEnabled("ApplyDisplay", false);
}

// Builds the picker anew at each opening, filled from the pending class. Edges refer to one
// another by name, so each is made before another one uses it as its base.
void Q7_OptionsScreen::OpenResolutionPicker() {
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  Edge("ResolutionPickerRight", "LEFT", "LEFT", "RIGHT", 0.75f, 0.0f, kH);
  Edge("ResolutionPickerLeft", "ResolutionPickerRight", "LEFT", "RIGHT", -0.5f, 1.0f, kH);
  Edge("ResolutionPickerTop", "TOP", "TOP", "BOTTOM", -0.125f, 1.0f, kV);
  Edge("ResolutionPickerBottom", "BOTTOM", "TOP", "BOTTOM", 0.125f, 1.0f, kV);
  BasePanelStruct record;
  PanelDefaults(record, "ResolutionPickerPanel", "ResolutionPickerTop", "ResolutionPickerBottom",
                "ResolutionPickerLeft", "ResolutionPickerRight", "ResolutionPickerRight", 150);
  m_ResolutionPicker = AddPanelToScreen<BasePanel>(record);
  if (m_ResolutionPicker == kScreenIndex_None) return;
  Edge("ResolutionPickerGridTop", "ResolutionPickerTop", "MarginHeight", nullptr, -1.0f, 1.0f, kV);
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("ResolutionPickerGridBottom", "ResolutionPickerBottom",
                                                                 "MarginHeight", nullptr, 1.0f, 1.0f, kV));
  Edge("ResolutionPickerGridLeft", "ResolutionPickerLeft", "MarginHeight", nullptr, 1.0f, 1.0f, kH);
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("ResolutionPickerGridRight", "ResolutionPickerRight",
                                                                 "MarginHeight", nullptr, -1.0f, 1.0f, kH));
  // The border between grid and slider: it is the right edge of one and the left edge of the
  // other, so moving it resizes both.
  Edge("ResolutionPickerGridMiddle", "ResolutionPickerGridRight", "ResolutionPickerLeft", "ResolutionPickerRight",
       -0.1f, 1.0f, kH);

  (void)AddPanelBackButton(m_ResolutionPicker, "ResolutionPickerBack", Zero::Make(&Self::CloseResolutionPicker, this));

  const float margin = std::fabs(ScreenEdgeManager::FindEdgePosition("MarginHeight"));
  ScreenControlStruct_GridBox grid;
  grid.name = "ResolutionPickerGrid";
  grid.screenIndex = m_ResolutionPicker;
  grid.topEdge = "ResolutionPickerGridTop";
  grid.bottomEdge = "ResolutionPickerGridBottom";
  grid.leftEdge = "ResolutionPickerGridLeft";
  grid.rightEdge = "ResolutionPickerGridMiddle";
  grid.sizingMode = 2;
  grid.rowsOrAspect = 0.115f;
  grid.columns = 1.0f;
  grid.horizontalSpacing = 1.5f * margin;
  grid.verticalSpacing = 0.7f * margin;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.sceneBin = 28;
  GridList* list = GridList::Cast(AddControl(&grid).Get());

  ScreenControlStruct_SliderControl slider;
  slider.name = "ResolutionPickerSlider";
  slider.screenIndex = m_ResolutionPicker;
  slider.topEdge = "ResolutionPickerGridTop";
  slider.bottomEdge = "ResolutionPickerGridBottom";
  slider.leftEdge = "ResolutionPickerGridMiddle";
  slider.rightEdge = "ResolutionPickerGridRight";
  slider.referenceEdge = "ResolutionPickerGridMiddle";
  slider.sceneBin = 27;
  auto* bar = dynamic_cast<BaseSliderControl*>(AddControl(&slider).Get());
  if (list && bar) list->Connect(bar, true);

  const std::vector<Resolution>& resolutions = m_Resolutions[std::min(m_PendingAspect, kOtherClass)];
  // Without a grid no cells are made, but the panel still opens with its back button.
  for (uint32_t i = 0; list && i < resolutions.size(); ++i) {
    const uint32_t w = static_cast<uint32_t>(resolutions[i].first), h = static_cast<uint32_t>(resolutions[i].second);
    char name[24], text[32];
    std::snprintf(name, sizeof name, "Resolution%u", i);
    std::snprintf(text, sizeof text, "%ux%u", w, h);
    GridItemStruct_IconText cell;
    cell.name = name;
    cell.itemId = i;
    cell.text = text;
    cell.lookUp = 0;
    cell.textSizeEdge = "SmallFont";
    cell.iconGraphicId = kGraphicVideo;
    cell.iconScale = 1.0f;
    cell.placement = 1;
    cell.sponsorGraphicId = -1;
    cell.boxStyle = 6;
    // The size is bound into the callback, so a tap needs no look-up by item id.
    cell.tapCallback = GenericCallback::TwinCallback::Make(
        GenericCallback::TwoParam<Self, uint32_t, uint32_t>::Make(&Self::SetResolution, this, w, h),
        Zero::Make(&Self::CloseResolutionPicker, this));
    list->CreateItem(&cell);
  }

  if (BasePanel* panel = GetPanel(m_ResolutionPicker)) {
    ControlNavigationMap& nav = panel->GetNavigation();
    nav.AddEntry("ResolutionPickerBack");
    nav.AddEntry("ResolutionPickerGrid");
    nav.AddEntry("ResolutionPickerSlider");
    // Letters and targets pair up in order: here R and U both lead to the grid, and in "LDR" below
    // L and D lead to the back button and R to the slider.
    nav.SetLinks("ResolutionPickerBack", "RU", "ResolutionPickerGrid", "ResolutionPickerGrid");
    nav.SetLinks("ResolutionPickerGrid", "LDR", "ResolutionPickerBack", "ResolutionPickerBack",
                 "ResolutionPickerSlider");
    nav.SetLinks("ResolutionPickerSlider", "LLD", "ResolutionPickerGrid", "ResolutionPickerBack",
                 "ResolutionPickerBack");
    nav.SetSelected("ResolutionPickerGrid");
  }
  ShowPanel(m_ResolutionPicker);
  FrontendMan* man = FrontendMan::GetInstance();
  // Lets the back key close the picker. The handler's number is kept so that closing removes this
  // very one; -1 stands for none.
  m_PickerBackHandler = man ? man->PushBackHandler(Zero::Make(&Self::CloseResolutionPicker, this)) : -1;
}

// Reached from the back button, the back key and a tapped size. Both members are reset, so a
// second call finds nothing left to do.
void Q7_OptionsScreen::CloseResolutionPicker() {
  if (m_ResolutionPicker != kScreenIndex_None) {
    HidePanel(m_ResolutionPicker);
    m_ResolutionPicker = kScreenIndex_None;
  }
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (m_PickerBackHandler >= 0 && m_PickerBackHandler != kScreenIndex_None)
      man->RemoveBackHandler(static_cast<uint32_t>(m_PickerBackHandler));
    m_PickerBackHandler = -1;
  }
}
