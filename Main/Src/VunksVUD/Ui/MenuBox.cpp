/*
 * Draws a stretchable box from a mesh whose animation clips act as dials for width, height, skew,
 * border and slider position. Style and look flags select a layout row through a table, and the
 * row names the graphic and its clips. Setters only store values and raise dirty bits; Update, run
 * from Initialize and from each graphics pass, rebuilds the mesh if needed and then applies what
 * is dirty. The node above the mesh outlives rebuilds, so attachments hold. Layout rows are shared
 * by all boxes and cache their clip look-ups.
 */
#include "VunksVUD/Ui/MenuBox.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphBasedInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(MenuBox, "MenuBox", CLSID_MenuBox, &g_VunksVUDUnit, 0);
XEntityClass MenuBox::s_Class(&s_MenuBox_Record, BaseEntity::StaticClass(), &ZelFactory<MenuBox>);

namespace {

// Marks a layout value that is not fixed, in which case the box's own setting is used; it is
// tested by exact comparison.
constexpr float kU = MenuBox::kUnset;

// Rows 2 to 33: a nine-slice box stretched by "Width" and "Height", sheared by "Skew" and
// thickened by "BorderScale".
BoxLayout Box(int32_t id, const char* graphic, float fixedSkew, bool widens, float fixedBorder, float border = 6) {
  BoxLayout l;
  l.id = id;
  l.graphic = graphic;
  l.borderSize = border;
  // The numbers are the sizes at the clip's start and end for a mesh scale of 1. At scale 6 the
  // width clip covers 72 to 6540.
  l.width = {"Width", 12, 1090};
  l.height = {"Height", 10, 1085};
  // A clip without a name counts as not wanted, unlike a named clip the mesh lacks, which makes
  // the whole layout fail.
  l.movement = {nullptr};
  l.pose = {nullptr};
  l.skew = {"Skew"};
  l.skewFactor = 0.31f;
  l.fixedSkew = fixedSkew;
  l.skewWidens = widens;
  l.border = {"BorderScale"};
  l.fixedBorderScale = fixedBorder;
  return l;
}

// Row 1: the slider bar, a vertical bar whose width is a factor of the box's width.
BoxLayout SliderBar() {
  BoxLayout l;
  l.id = 1;
  l.graphic = "FESliderBar";
  l.borderSize = 4;
  // Without a width clip the first number is a plain factor: a box 100 wide scales the bar by 4.3.
  l.width = {nullptr, 0.043f, 1090};
  l.height = {"SliderHeight", 33, 1045};
  l.movement = {"SliderMovement"};
  l.pose = {nullptr};
  l.skew = {nullptr};
  l.skewFactor = kU;
  l.fixedSkew = kU;
  l.skewWidens = false;
  l.border = {nullptr};
  l.fixedBorderScale = kU;
  return l;
}

using LayoutTable = std::array<BoxLayout, MenuBox::kLayoutCount>;

// The layouts as designed, before anything was looked up.
const LayoutTable& Design() {
  // The order is fixed: FindBoxLayout takes row id - 1, so row and id must stay matched.
  static const LayoutTable design = {
      SliderBar(),
      Box(2, "FEPanelNew", kU, false, kU),
      Box(3, "FEPanelNew", -0.13f, true, 0.52f),
      Box(4, "FEPanelNew", -0.07f, true, 0.52f),
      Box(5, "FEPanelNew", 0, true, 0.52f),
      Box(6, "FEStandardButton", kU, false, kU),
      Box(7, "FEStandardButtonSelected", kU, false, kU),
      Box(8, "FEStandardButtonDeselected", kU, false, kU),
      Box(9, "FEStandardButton", 0, false, 0.52f),
      Box(10, "FEStandardButtonSelected", 0, false, 0.52f, 3),
      Box(11, "FEStandardButtonDeselected", 0, false, 0.52f),
      Box(12, "FEStandardButton", -0.18f, false, 0.52f),
      Box(13, "FEStandardButtonSelected", -0.18f, false, 0.52f),
      Box(14, "FEStandardButtonDeselected", -0.18f, false, 0.52f),
      Box(15, "FERedButton", kU, false, kU),
      Box(16, "FERedButtonSelected", kU, false, kU),
      Box(17, "FERedButtonDeselected", kU, false, kU),
      Box(18, "FERedButton", 0, false, 0.52f),
      Box(19, "FERedButtonSelected", 0, false, 0.52f),
      Box(20, "FERedButtonDeselected", 0, false, 0.52f),
      Box(21, "FERedButton", -0.18f, false, 0.52f),
      Box(22, "FERedButtonSelected", -0.18f, false, 0.52f),
      Box(23, "FERedButtonDeselected", -0.18f, false, 0.52f),
      Box(24, "FEGreenButton", kU, false, kU),
      Box(25, "FEGreenButtonSelected", kU, false, kU),
      Box(26, "FEGreenButtonDeselected", kU, false, kU),
      Box(27, "FEGreenButton", 0, false, 0.52f),
      Box(28, "FEGreenButtonSelected", 0, false, 0.52f),
      Box(29, "FEGreenButtonDeselected", 0, false, 0.52f),
      Box(30, "FEGreenButton", -0.18f, false, 0.52f),
      Box(31, "FEGreenButtonSelected", -0.18f, false, 0.52f),
      Box(32, "FEGreenButtonDeselected", -0.18f, false, 0.52f),
      Box(33, "FEPanelCamoflage", -0.13f, true, 0.52f),
  };
  return design;
}

// The run's copy, which caches the look-ups.
LayoutTable& Layouts() {
  static LayoutTable layouts = Design();
  return layouts;
}

// Style by look (3 x group + variant: normal, selected, special; plain, disabled, pressed).
constexpr int8_t kStyleLooks[MenuBox::kStyleCount][MenuBox::kLookCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 4, 4, 4, 4, 4},
    {5, 5, 5, 5, 5, 5, 5, 5, 5},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {12, 14, 13, 13, 13, 13, 13, 13, 13},
    {12, 14, 13, 13, 14, 13, 13, 14, 13},
    {12, 0, 13, 13, 0, 13, 13, 0, 13},
    {9, 11, 10, 10, 11, 10, 10, 11, 10},
    {9, 11, 10, 9, 11, 10, 9, 11, 10},
    {9, 11, 10, 9, 11, 10, 9, 11, 10},
    {30, 32, 31, 30, 32, 31, 30, 32, 31},
    {27, 29, 28, 27, 29, 28, 27, 29, 28},
    {27, 29, 28, 27, 29, 28, 27, 29, 28},
    {21, 23, 22, 21, 23, 22, 21, 23, 22},
    {18, 20, 19, 18, 20, 19, 18, 20, 19},
    {18, 20, 19, 18, 20, 19, 18, 20, 19},
    {2, 2, 2, 2, 2, 2, 2, 2, 2},
    {15, 17, 16, 15, 17, 16, 15, 17, 16},
    {24, 26, 25, 24, 26, 25, 24, 26, 25},
    {6, 8, 7, 6, 8, 7, 6, 8, 7},
    {33, 33, 33, 33, 33, 33, 0, 0, 0},
};

uint32_t g_LookupCount = 0;

int32_t StateOf(int32_t layoutId) {
  // 0 is the empty box, which has a node but no mesh graphic; 1 is a layout from the table; -1 is
  // no valid layout.
  if (layoutId == 0) return 0;
  return layoutId >= 1 && layoutId <= MenuBox::kLayoutCount ? 1 : -1;
}

}  // namespace

MenuBox::MenuBox() = default;

// The references release mesh and node.
MenuBox::~MenuBox() = default;

ZelPtr<MenuBox> MenuBox::Create(int32_t style) {
  ZelPtr<MenuBox> box = CreateByClassId<MenuBox>(CLSID_MenuBox);
  if (!box) return {};
  box->SetStyle(style);
  return box;
}

uint32_t MenuBox::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  return 20;
}

uint32_t MenuBox::GraphicUpdate(uint32_t timeMs) {
  BaseEntity::GraphicUpdate(timeMs);
  Update();
  return 0;
}

void MenuBox::Initialize() {
  BaseEntity::Initialize();
  Update();
  // Its logic update does nothing (the box is laid out in the graphics pass): the logic pass
  // may leave it out.
  SetWalkIdle(true);
}

// ---- Tables --------------------------------------------------------------------------------

BoxLayout* MenuBox::FindBoxLayout(int32_t layoutId) {
  return layoutId >= 1 && layoutId <= kLayoutCount ? &Layouts()[layoutId - 1] : nullptr;
}

const char* MenuBox::GetBoxGraphicName(int32_t layoutId) {
  const BoxLayout* layout = FindBoxLayout(layoutId);
  return layout ? layout->graphic : nullptr;
}

int32_t MenuBox::GetLookLayoutId(int32_t style, uint32_t state) {
  if (style < 0 || style >= kStyleCount) return -1;
  // Special outranks selected, and disabled outranks pressed. Style 6, selected and disabled,
  // gives group 1 and variant 1, so entry 4 of its row, which is layout 14.
  const int32_t group = (state & kSpecialLook) ? 2 : (state & kSelectedLook) ? 1 : 0;
  const int32_t variant = (state & kDisabledLook) ? 1 : (state & kPressedLook) ? 2 : 0;
  return kStyleLooks[style][3 * group + variant];
}

void MenuBox::ForgetLayoutLookups() {
  // The rows are overwritten in place, so the layout pointers held by boxes stay valid. Failure
  // marks go too, which lets a failed layout be tried again at the next rebuild.
  Layouts() = Design();
  g_LookupCount = 0;
}

uint32_t MenuBox::GetLayoutLookupCount() { return g_LookupCount; }

// ---- Setters -------------------------------------------------------------------------------

void MenuBox::SetStyle(int32_t style) {
  if (style < 0 || style >= kStyleCount) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "MenuBox: style %d is not one of the box styles\n", style);
    return;
  }
  if (style == m_Style) return;
  m_Style = style;
  // The layout id is known at once, but the mesh follows only in the next Update.
  m_LayoutId = GetLookLayoutId(style, m_Flags);
  m_LayoutState = StateOf(m_LayoutId);
  m_Flags |= kRebuild;
}

void MenuBox::SetVisible(bool visible) {
  if (visible == m_Visible) return;
  m_Visible = visible;
  m_Flags |= kVisibleDirty;
}

void MenuBox::SetLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  // The depth follows the layer, which is why SetPosition ignores its z argument.
  m_Position.z = layer;
  m_Flags |= kLayerDirty | kPositionDirty;
}

void MenuBox::SetSize(float width, float height) {
  // The minimum is applied before the comparison, so repeated requests for a size below 5 do not
  // mark the box dirty again.
  width = std::max(width, 5.0f);
  height = std::max(height, 5.0f);
  if (width == m_Width && height == m_Height) return;
  m_Width = width;
  m_Height = height;
  // The slider's travel depends on the fitted height, and the rotation limit on the size, so both
  // are applied again.
  m_Flags |= kFitSize | kSliderDirty | kRotationDirty;
}

void MenuBox::SetPosition(float x, float y, float) {
  if (x == m_Position.x && y == m_Position.y) return;
  m_Position.x = x;
  m_Position.y = y;
  m_Flags |= kPositionDirty;
}

void MenuBox::SetColour(uint32_t rgba) {
  // Red is the lowest byte: 0x80402010 gives red 0x10, green 0x20, blue 0x40 and alpha 0x80.
  const XColor4ub c{static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16),
                    static_cast<uint8_t>(rgba >> 24)};
  if (c.r == m_Colour.r && c.g == m_Colour.g && c.b == m_Colour.b && c.a == m_Colour.a) return;
  m_Colour = c;
  m_Flags |= kColourDirty;
}

void MenuBox::SetLook(uint32_t bit, bool on) {
  if (on == ((m_Flags & bit) != 0)) return;
  // Look bits share the word with the dirty bits. The toggle is right only because the test above
  // has shown that the bit differs.
  m_Flags ^= bit;
  m_Flags |= kLookChanged;
}

void MenuBox::SetSkew(float skew) {
  skew = std::clamp(skew, -1.0f, 1.0f);
  if (skew == m_Skew) return;
  m_Skew = skew;
  // Skew can widen the box, so the size is fitted again as well.
  m_Flags |= kFitSize | kSkewDirty;
}

void MenuBox::SetBorderScale(float scale) {
  scale = std::clamp(scale, 0.0f, 1.0f);
  if (scale == m_BorderScale) return;
  m_BorderScale = scale;
  m_Flags |= kBorderDirty;
}

void MenuBox::SetMargin(float margin) {
  if (margin == m_Margin) return;
  m_Margin = margin;
  m_Flags |= kFitSize;
}

void MenuBox::SetSkewWidens(bool on) {
  if (on == ((m_Flags & kSkewWidensState) != 0)) return;
  m_Flags ^= kSkewWidensState;
  m_Flags |= kFitSize;
}

void MenuBox::SetSliderPosition(float position) {
  if (position == m_SliderPosition) return;
  m_SliderPosition = position;
  m_Flags |= kSliderDirty;
}

void MenuBox::SetHasRange(bool on) {
  if (on == m_HasRange) return;
  m_HasRange = on;
  m_Flags |= kVisibleDirty;
}

void MenuBox::SetLimitRotation(bool on) {
  if (on == m_LimitRotation) return;
  m_LimitRotation = on;
  m_Flags |= kRotationDirty;
}

void MenuBox::SetRotation(float radians) {
  m_Rotation = radians;
  // The node turns at once; the next Update may still set it upright if the rotation is limited.
  if (m_Node) m_Node->SetOrientation({0, 0, radians}, false);
  m_Flags |= kRotationDirty;
}

// ---- Scene ---------------------------------------------------------------------------------

void MenuBox::AttachTo(IXResourceInstance* parent) {
  // The node is first made by the Update in Initialize, so attaching before that has no effect.
  if (parent && m_Node) parent->AttachChild(m_Node.Get());
}

void MenuBox::AttachChild(IXResourceInstance* child) {
  if (child && m_Node) m_Node->AttachChild(child);
}

void MenuBox::DetachChild(IXResourceInstance* child) {
  if (child && m_Node) m_Node->DetachChild(child);
}

XMeshInstance* MenuBox::GetMeshInstance() const {
  // Null for the empty box too, so callers test the result before they set clip times.
  return m_Mesh && m_Mesh->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(m_Mesh.Get()) : nullptr;
}

// ---- Update --------------------------------------------------------------------------------

void MenuBox::Update() {
  // The order of the steps counts. A look change may ask for a rebuild, a rebuild marks the values
  // to apply again, and FitSize sets the scale and height fraction that skew, border and slider
  // are computed from.
  if (m_Flags & kLookChanged) {
    m_Flags &= ~kLookChanged;
    const int32_t id = GetLookLayoutId(m_Style, m_Flags);
    if (id != m_LayoutId) {
      m_LayoutId = id;
      m_LayoutState = StateOf(id);
      m_Flags |= kRebuild;
    }
  }
  if (m_Flags & kRebuild) Rebuild();
  // Without a mesh the dirty bits stay set and are worked off once there is one.
  if (!m_Mesh) return;
  if (m_Flags & kFitSize) FitSize();
  if (m_Flags & kLayerDirty) {
    m_Flags &= ~kLayerDirty;
    if (m_LayoutState == 1)
      if (auto* graph = dynamic_cast<XGraphBasedInstance*>(m_Mesh.Get())) graph->SetSceneIndex(m_Layer);
  }
  if (m_Flags & kVisibleDirty) {
    m_Flags &= ~kVisibleDirty;
    if (m_LayoutState == 1) m_Mesh->SetVisibility(m_Visible);
  }
  if (m_Flags & kPositionDirty) {
    m_Flags &= ~kPositionDirty;
    if (m_Node) m_Node->SetPosition(m_Position, false);
  }
  if (m_Flags & kColourDirty) ApplyColour();
  if (m_Flags & kSkewDirty) ApplySkew();
  if (m_Flags & kBorderDirty) ApplyBorderScale();
  if (m_Flags & kSliderDirty) ApplySliderPosition();
  if (m_Flags & kRotationDirty) ApplyRotation();
}

void MenuBox::MakeInvalid() {
  // Going back to style 0 means that setting the same non-zero style again counts as a change and
  // starts a new attempt.
  m_Style = 0;
  m_LayoutId = -1;
  m_LayoutState = -1;
}

void MenuBox::Rebuild() {
  m_Mesh.Reset();
  m_Layout = nullptr;
  if (!m_Node) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance("NULL", &made, m_Layer, 0) >= 0 && made) {
      m_Node = made;
      // The member holds its own reference, so the one from the creation call is given back.
      made->Release();
    }
    m_Flags |= kRotationDirty;
  }
  m_Flags &= ~kRebuild;
  BoxLayout* layout = FindBoxLayout(m_LayoutId);
  const char* graphic = m_LayoutState == 0 ? "NULL" : (m_LayoutState == 1 && layout) ? layout->graphic : nullptr;
  // A layout that failed once is not tried again by other boxes, which also keeps its warning to a
  // single log line.
  if (!graphic || (layout && layout->failed)) return MakeInvalid();
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(graphic, &made, m_Layer, 0) < 0 || !made) return MakeInvalid();
  m_Mesh = made;
  made->Release();
  // The mesh was just created on the current layer, so there is nothing left to move.
  m_Flags &= ~kLayerDirty;
  if (m_Node) m_Node->AttachChild(m_Mesh.Get());
  constexpr uint32_t kRefit = kFitSize | kVisibleDirty | kPositionDirty | kColourDirty | kSliderDirty | kSkewDirty |
                              kBorderDirty;  // 0xcba
  // The empty box has no row and so no clips; its layout pointer stays null and the apply steps
  // return early.
  if (!layout) {
    m_Flags |= kRefit;
    return;
  }
  // The first box to use a layout looks its clips up; later boxes find the row ready.
  if (!layout->initialised && !LookUpClips(*layout)) {
    m_Mesh.Reset();
    return MakeInvalid();
  }
  m_Layout = layout;
  m_Flags |= kRefit;
}

// Looks the layout's clips up in the new mesh, once for the run. False when a named clip is
// missing: the layout then stays empty, and the one log line says why.
bool MenuBox::LookUpClips(BoxLayout& layout) {
  ++g_LookupCount;
  XMeshInstance* mesh = GetMeshInstance();
  const char* missing = nullptr;
  auto find = [&](const char* name, uint32_t& index, float& length) {
    if (!name || !*name) return false;
    int32_t found = -1;
    if (!mesh || mesh->GetAnimIndex(name, &found) < 0 || found < 0) {
      // Only the first missing name is kept, for the warning below.
      if (!missing) missing = name;
      return false;
    }
    index = static_cast<uint32_t>(found);
    length = mesh->GetAnimLength(index);
    return true;
  };
  for (BoxLayout::SizeClip* clip : {&layout.width, &layout.height}) {
    // A size without a clip is still marked ready, since FitSize refuses a layout with an unready
    // size; the slider bar's width is such a case.
    if (!find(clip->name, clip->index, clip->length)) clip->length = 1;
    clip->ready = true;
  }
  for (BoxLayout::PlainClip* clip : {&layout.pose, &layout.skew, &layout.border, &layout.movement})
    clip->present = find(clip->name, clip->index, clip->length);
  if (missing) {
    layout.failed = true;
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "MenuBox: the box graphic \"%s\" has no clip \"%s\"; it shows nothing\n",
                layout.graphic, missing);
    return false;
  }
  layout.initialised = true;
  // Adapts the border to the display height, once per row because of the flag above. A height of
  // 1536 gives the factor 1; 1080 gives about 0.85, turning 6 into about 5.1.
  layout.borderSize *= 0.5f + GetDisplayHeight() / 3072.0f;
  return true;
}

void MenuBox::FitSize() {
  // Skew and border depend on the scale found here, so they are marked even if the fit returns
  // early.
  m_Flags = (m_Flags & ~kFitSize) | kSkewDirty | kBorderDirty | kRotationDirty;
  const BoxLayout* l = m_Layout;
  if (m_LayoutState != 1 || !l || !l->width.ready || !l->height.ready) return;
  const float b = l->borderSize;
  float w = m_Width + 2 * m_Margin;
  const float h = m_Height + 2 * m_Margin;
  const bool hasWidthClip = l->width.name != nullptr;
  const bool hasMovement = l->movement.name != nullptr;
  if (l->skew.present && l->skewFactor != kUnset) {
    // A skewed box needs extra width for its slant: height 200, skew -0.13 and factor 0.31 add
    // about 8.
    const float v = l->fixedSkew != kUnset ? l->fixedSkew : m_Skew;
    if ((v != 0 || l->fixedSkew != 0) && ((m_Flags & kSkewWidensState) || l->skewWidens))
      w += h * std::fabs(v) * l->skewFactor;
  }
  float sx = b, sy = b;
  if (hasWidthClip) {
    // The border size is the preferred scale and changes only when the clip cannot reach the
    // wanted size. With b = 6 and start 12 the smallest width is 72, so a width of 36 brings the
    // scale down to 3, while 300 keeps 6.
    if (b * l->width.start > w)
      sx = w / l->width.start;
    else if (w > b * l->width.end)
      sx = w / l->width.end;
  } else {
    sx = l->width.start * w;
    sy = hasMovement ? sx : b;
  }
  if (sy * l->height.start > h)
    sy = h / l->height.start;
  else if (h > sy * l->height.end)
    sy = h / l->height.end;
  // Keeps the corners in proportion. If both scales fell, the smaller wins; if both rose, the
  // larger; if only one changed, the other follows it. So 3 and 6 with b = 6 become 3 and 3. One
  // above and one below b stay as they are.
  if (!hasMovement && !(sx == b && sy == b)) {
    if (sx < b && sy < b)
      sx = sy = std::min(sx, sy);
    else if (sx > b && sy > b)
      sx = sy = std::max(sx, sy);
    else if (sx == b)
      sx = sy;
    else if (sy == b)
      sy = sx;
  }
  m_Scale = sy;
  m_ScaleRatio = sy / b;
  m_Mesh->SetScale({l->mirrored ? -sx : sx, sy, 1.0f}, false);
  XMeshInstance* mesh = GetMeshInstance();
  if (!mesh) return;
  if (hasWidthClip) {
    // The clip's sizes are multiplied by the mesh scale, so the range is too. For w = 300 and sx =
    // 6 this is (300 - 72) / (1078 * 6), about 0.035 of the clip.
    const float fraction = (w - sx * l->width.start) / ((l->width.end - l->width.start) * sx);
    mesh->SetAnimTime(l->width.index, fraction * l->width.length, 1.0f);
  }
  // Kept in a member because ApplySliderPosition derives the slider's travel from it.
  m_HeightFraction = (h - sy * l->height.start) / ((l->height.end - l->height.start) * sy);
  if (l->height.name) mesh->SetAnimTime(l->height.index, m_HeightFraction * l->height.length, 1.0f);
}

void MenuBox::ApplySkew() {
  m_Flags &= ~kSkewDirty;
  const BoxLayout* l = m_Layout;
  XMeshInstance* mesh = GetMeshInstance();
  if (!l || !mesh || !l->skew.present) return;
  float v = l->fixedSkew != kUnset ? l->fixedSkew : m_Skew;
  if (!l->mirrored) v = -v;
  // The middle of the clip is the upright box, and skew moves the time to either side of it. The
  // clamp below keeps the time between 0 and the clip's length.
  const float half = l->skew.length / 2;
  const float displayHeight = GetDisplayHeight();
  // Until the platform reports a display height, and before the first fit, the box is not
  // skewed.
  float x = 0;
  if (displayHeight > 0 && m_Scale > 0) {
    const float boxHeight = m_Height + 2 * m_Margin;
    x = std::clamp((boxHeight / displayHeight) * (v / (m_Scale / 2)) * half, -half, half);
  }
  mesh->SetAnimTime(l->skew.index, x + half, 1.0f);
}

void MenuBox::ApplyBorderScale() {
  m_Flags &= ~kBorderDirty;
  const BoxLayout* l = m_Layout;
  XMeshInstance* mesh = GetMeshInstance();
  if (!l || !mesh || !l->border.present) return;
  const float a = l->fixedBorderScale != kUnset ? l->fixedBorderScale : m_BorderScale;
  // Dividing by the mesh scale offsets the scaling of the border. On a display 2560 wide, a border
  // scale of 0.52 at mesh scale 5.2 lands at a tenth of the clip; before the first fit the time is
  // 0.
  const float t = m_Scale > 0 ? (GetDisplayWidth() / 2560.0f) * (a / m_Scale) * l->border.length : 0.0f;
  mesh->SetAnimTime(l->border.index, t, 1.0f);
}

void MenuBox::ApplySliderPosition() {
  m_Flags &= ~kSliderDirty;
  const BoxLayout* l = m_Layout;
  XMeshInstance* mesh = GetMeshInstance();
  if (!l || !mesh || !l->movement.present) return;
  const float length = l->movement.length, t = m_HeightFraction;
  // The travel is centred in the clip and stops a little short at both ends. With length 100 and
  // height fraction 0.2, position 0 gives 41, 0.5 gives 50 and 1 gives 59.
  const float time = (length * t - 0.02f * length) * m_SliderPosition + (length - length * t) / 2 + 0.01f * length;
  mesh->SetAnimTime(l->movement.index, time, 1.0f);
}

void MenuBox::ApplyColour() {
  m_Flags &= ~kColourDirty;
  XMeshInstance* mesh = GetMeshInstance();
  if (!mesh || !m_Layout) return;
  const auto* descriptor = dynamic_cast<XMeshDescriptor*>(GrmFindDescriptor(m_Layout->graphic));
  // The colour is set only on graphics whose descriptor takes one per instance; the cast gives
  // null for any other kind of descriptor.
  if (descriptor && (descriptor->GetFlags() & XMeshDescriptor::kFlagInstanceColour)) {
    mesh->SetColour(m_Colour.r / 255.0f, m_Colour.g / 255.0f, m_Colour.b / 255.0f, m_Colour.a / 255.0f);
  } else if (m_Layout->pose.present) {
    mesh->SetAnimTime(m_Layout->pose.index, m_Layout->poseTime, 1.0f);
  }
}

void MenuBox::ApplyRotation() {
  m_Flags &= ~kRotationDirty;
  if (!m_Node) return;
  float angle = m_Rotation;
  // On a 1920 by 1080 display, a box wider than 1248 or higher than 432 is drawn upright. The
  // wanted angle stays stored, so it returns when the box shrinks.
  if (m_LimitRotation && (m_Width > 0.65f * GetDisplayWidth() || m_Height > 0.4f * GetDisplayHeight())) angle = 0;
  m_Node->SetOrientation({0, 0, angle}, false);
}
