// The screen template's geometry: the five steps that lay out its edges and fill its 58 slots.
// Every edge is relative, so the layout follows the display by itself; the fractions computed
// here from the positions at creation are kept, so a display change scales the layout without
// changing its proportions. The constants are used as written (0.142857, not a seventh; 0.333,
// not a third), which the derived screens' artwork was fitted to.
#include <cmath>
#include <cstdio>

#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using Edges = ScreenEdgeManager;
constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;

// A standard edge found by name, held for the step that uses it.
EdgeId Standard(const char* name) { return EdgeId(Edges::FindEdge(name)); }
// A negative id reads as position 0, the same meaning -1 has as the "to" edge of a relative edge,
// so ratios worked out here agree with the edges built from them.
float P(int32_t id) { return id < 0 ? 0.0f : Edges::GetEdgePosition(id); }

// The standard edges the steps rest on.
struct Frame {
  EdgeId top = Standard("TOP"), bottom = Standard("BOTTOM"), left = Standard("LEFT"), right = Standard("RIGHT");
  EdgeId margin = Standard("MarginHeight");
  float W() const { return std::fabs(P(right) - P(left)); }
  float H() const { return std::fabs(P(top) - P(bottom)); }
};

// A name formatted with a slot number.
struct Name {
  // The longest names made here, such as "GnrcScrnRightHalfButton41Bottom", have 31 characters and
  // fit. A longer pattern would be cut short by snprintf, and two names cut to the same text would
  // share one edge.
  Name(const char* pattern, uint32_t n) { std::snprintf(text, sizeof text, pattern, n); }
  // Points into the object itself, so a temporary Name is good for the call it is passed to and no
  // longer.
  operator const char*() const { return text; }
  char text[40];
};

}  // namespace

// The name alone decides adoption: when the edge is live, the base, distance and fraction given
// here are not applied, so one name must stand for one geometry in every screen. Positions grow to
// the right and upwards, so a negative fraction moves left or down. Passing the margin edge with
// -1 makes the distance one margin: with a margin of 0.04, fraction -1.3 puts a vertical edge
// 0.052 below its base.
EdgeId Q7_GenericScreen::AdoptOrCreate(const char* name, uint32_t axis, int32_t base, int32_t from, int32_t to,
                                       float fraction) {
  return EdgeRelativeOffset::FindOrCreateBetween(name, EdgeId(base), EdgeId(from), EdgeId(to), fraction, 1.0f, axis);
}

// The slot keeps its own ids, which is what holds the edges after the locals of a layout step are
// gone. The slot number is not checked; callers pass 0 to 57.
void Q7_GenericScreen::SetSlot(uint32_t slot, const EdgeId& left, const EdgeId& right, const EdgeId& top,
                               const EdgeId& bottom, uint32_t slide) {
  Slot& s = m_Slots[slot];
  s.left = left;
  s.right = right;
  s.top = top;
  s.bottom = bottom;
  s.slide = slide;
}

// Expresses the one margin as a share of the display's width and of its height, because the steps
// add margins to fractions of either. On a display 1.6 wide and 1.0 high a margin of 0.04 gives
// 0.025 and 0.04. An extent of zero gives 0 instead of a division by zero.
void Q7_GenericScreen::UpdateMarginRatios() {
  const Frame f;
  const float margin = std::fabs(P(f.margin));
  const float w = std::fabs(P(f.right) - P(f.left)), h = std::fabs(P(f.top) - P(f.bottom));
  m_MarginWidthRatio = w > 0 ? margin / w : 0.0f;
  m_MarginHeightRatio = h > 0 ? margin / h : 0.0f;
}

// Must run first: the later steps read the ratios and the five member edges set here. Within it,
// the title height comes before the title offset and the button top before the button bottom,
// since each second edge is based on the first.
void Q7_GenericScreen::CreateFrameEdges() {
  UpdateMarginRatios();
  const Frame f;
  const EdgeId guideTop = Standard("TopButtonGuideTop"), guideBottom = Standard("TopButtonGuideBottom");
  const EdgeId lowTop = Standard("BottomButtonGuideTop"), lowBottom = Standard("BottomButtonGuideBottom");
  m_TitleHeightEdge = AdoptOrCreate("GnrcScrnTitleHeight", kV, f.top, f.top, guideBottom, -1.0f);
  // One guide height above the title height edge, so the distance between the two is the height
  // that the title slots give their controls.
  m_TitleOffsetEdge = AdoptOrCreate("GnrcScrnTitleOffset", kV, m_TitleHeightEdge, guideTop, guideBottom, 1.0f);
  m_ButtonTopEdge = AdoptOrCreate("GnrcScrnButtonTop", kV, f.bottom, lowTop, f.bottom, 1.0f);
  m_ButtonBottomEdge = AdoptOrCreate("GnrcScrnButtonBottom", kV, m_ButtonTopEdge, lowTop, lowBottom, -1.0f);
  // The divide between the left and right panels, 55% of the width from the left; the panels keep
  // their gaps to either side of it.
  m_MiddleEdge = AdoptOrCreate("GnrcScrnMiddle", kH, f.left, f.left, f.right, 0.55f);
}

void Q7_GenericScreen::CreateTitleSlots() {
  const Frame f;
  const EdgeId net = Standard("NetButtonGuideRight");
  const float mW = m_MarginWidthRatio;
  const float W = f.W();
  // The share of the width between the network button's guide and the right display edge, which
  // slots 13 to 15 divide among themselves.
  const float a = W > 0 ? std::fabs(P(f.right) - P(net)) / W : 0.0f;
  const float t = a != 0 ? ((-4.0f * mW) / a + a) * 0.1f : 0.0f;
  const EdgeId& height = m_TitleHeightEdge;
  const EdgeId& offset = m_TitleOffsetEdge;

  // Fraction 0 puts the edge exactly on its base; it still gets a name of its own, so each slot
  // has its own set of edges.
  const EdgeId textBottom = AdoptOrCreate("GnrcScrnTextTitleBottom", kV, height, f.margin, -1, 0.0f);
  const EdgeId textTop = AdoptOrCreate("GnrcScrnTextTitleTop", kV, textBottom, offset, height, 1.0f);
  const EdgeId textLeft = AdoptOrCreate("GnrcScrnTextTitleLeft", kH, m_MiddleEdge, f.margin, -1, 0.5f);
  const EdgeId textRight = AdoptOrCreate("GnrcScrnTextTitleRight", kH, f.right, f.margin, -1, -1.0f);
  SetSlot(12, textLeft, textRight, textTop, textBottom, kSlideBottom);

  const EdgeId t2Bottom = AdoptOrCreate("GnrcScrnButtonTitle2Bottom", kV, height, f.margin, -1, 0.0f);
  const EdgeId t2Top = AdoptOrCreate("GnrcScrnButtonTitle2Top", kV, t2Bottom, offset, height, 1.0f);
  const EdgeId t2Left = AdoptOrCreate("GnrcScrnButtonTitle2Left", kH, net, f.margin, -1, 1.0f);
  // Slots 14 and 15 are both 2t of the display width wide, 14 growing rightwards from the network
  // guide and 15 leftwards from the right display edge.
  const EdgeId t2Right = AdoptOrCreate("GnrcScrnButtonTitle2Right", kH, t2Left, f.left, f.right, t + t);
  SetSlot(14, t2Left, t2Right, t2Top, t2Bottom, kSlideBottom);

  const EdgeId t3Bottom = AdoptOrCreate("GnrcScrnButtonTitle3Bottom", kV, height, f.margin, -1, 0.0f);
  const EdgeId t3Top = AdoptOrCreate("GnrcScrnButtonTitle3Top", kV, t3Bottom, offset, height, 1.0f);
  const EdgeId t3Right = AdoptOrCreate("GnrcScrnButtonTitle3Right", kH, f.right, f.margin, -1, -1.0f);
  const EdgeId t3Left = AdoptOrCreate("GnrcScrnButtonTitle3Left", kH, t3Right, f.left, f.right, t * -2.0f);
  SetSlot(15, t3Left, t3Right, t3Top, t3Bottom, kSlideBottom);

  const EdgeId tBottom = AdoptOrCreate("GnrcScrnButtonTitleBottom", kV, height, f.margin, -1, 0.0f);
  const EdgeId tTop = AdoptOrCreate("GnrcScrnButtonTitleTop", kV, tBottom, offset, height, 1.0f);
  // Slot 13 takes what is left between slots 14 and 15, less a margin on each side, so it has to
  // be laid out after both.
  const EdgeId tLeft = AdoptOrCreate("GnrcScrnButtonTitleLeft", kH, t2Right, f.margin, -1, 1.0f);
  const EdgeId tRight = AdoptOrCreate("GnrcScrnButtonTitleRight", kH, t3Left, f.margin, -1, -1.0f);
  SetSlot(13, tLeft, tRight, tTop, tBottom, kSlideBottom);
}

// Needs the frame edges and margin ratios, and leaves behind what the button steps rest on: slots
// 1 and 3 and the row height ratio.
void Q7_GenericScreen::CreatePanelSlots() {
  const Frame f;
  const EdgeId guideLeft = Standard("LeftButtonGuideLeft"), guideLeftRight = Standard("LeftButtonGuideRight");
  const EdgeId guideRight = Standard("RightButtonGuideRight"), guideRightLeft = Standard("RightButtonGuideLeft");
  const float mH = m_MarginHeightRatio;
  const float H = f.H();
  const EdgeId& height = m_TitleHeightEdge;
  const EdgeId& low = m_ButtonTopEdge;
  const EdgeId& mid = m_MiddleEdge;
  const EdgeId& m = f.margin;

  const EdgeId flRight = AdoptOrCreate("GnrcScrnFullLeftPanelRight", kH, mid, m, -1, -0.5f);
  // Moving left from the right edge by the whole distance to the guide lands on the guide itself,
  // as long as the guide lies to the left.
  const EdgeId flLeft = AdoptOrCreate("GnrcScrnFullLeftPanelLeft", kH, flRight, guideLeft, flRight, -1.0f);
  const EdgeId flTop = AdoptOrCreate("GnrcScrnFullLeftPanelTop", kV, height, m, -1, -1.0f);
  const EdgeId flBottom = AdoptOrCreate("GnrcScrnFullLeftPanelBottom", kV, low, m, -1, 1.0f);
  SetSlot(1, flLeft, flRight, flTop, flBottom, kSlideLeft);

  const float panel = H > 0 ? std::fabs(P(flTop) - P(flBottom)) / H : 0.0f;
  // Seven rows with six margins between them fill the panel. A panel of 0.7 of the display height
  // with a margin ratio of 0.02 gives (0.7 - 0.12) x 0.142857, about 0.083 for each row.
  const float rowH = (-6.0f * mH + panel) * 0.142857f;
  m_RowHeightRatio = rowH;

  const EdgeId blRight = AdoptOrCreate("GnrcScrnBottomLeftPanelRight", kH, mid, m, -1, -0.5f);
  const EdgeId blLeft = AdoptOrCreate("GnrcScrnBottomLeftPanelLeft", kH, blRight, guideLeft, blRight, -1.0f);
  // Leaves room above the panel for the first button row: a margin, the row, and another margin.
  // With a row of 0.08 and a margin of 0.02 the panel starts 0.12 of the display height below the
  // title height edge, while the first row ends at 0.10.
  const float lowerTop = -2.0f * mH - rowH;
  const EdgeId blTop = AdoptOrCreate("GnrcScrnBottomLeftPanelTop", kV, height, f.top, f.bottom, lowerTop);
  const EdgeId blBottom = AdoptOrCreate("GnrcScrnBottomLeftPanelBottom", kV, low, m, -1, 1.0f);
  SetSlot(2, blLeft, blRight, blTop, blBottom, kSlideLeft);

  const EdgeId rLeft = AdoptOrCreate("GnrcScrnRightPanelLeft", kH, mid, m, -1, 1.5f);
  // Stops 3% short of the guide, measured from the panel's left edge.
  const EdgeId rRight = AdoptOrCreate("GnrcScrnRightPanelRight", kH, rLeft, guideRight, rLeft, 0.97f);
  const EdgeId rTop = AdoptOrCreate("GnrcScrnRightPanelTop", kV, height, m, -1, -1.0f);
  const EdgeId rBottom = AdoptOrCreate("GnrcScrnRightPanelBottom", kV, low, m, -1, 1.0f);
  SetSlot(3, rLeft, rRight, rTop, rBottom, kSlideLeft);

  const EdgeId fLeft = AdoptOrCreate("GnrcScrnFullPanelLeft", kH, guideLeftRight, m, -1, 1.0f);
  const EdgeId fRight = AdoptOrCreate("GnrcScrnFullPanelRight", kH, guideRightLeft, m, -1, -1.0f);
  const EdgeId fTop = AdoptOrCreate("GnrcScrnFullPanelTop", kV, height, m, -1, -1.0f);
  const EdgeId fBottom = AdoptOrCreate("GnrcScrnFullPanelBottom", kV, low, m, -1, 1.0f);
  SetSlot(0, fLeft, fRight, fTop, fBottom, kSlideRight);

  const EdgeId lsRight = AdoptOrCreate("GnrcScrnLeftPanelSliderRight", kH, mid, m, -1, -0.5f);
  // The slider lies inside its panel, sharing the right edge and taking 8% of the panel's width.
  // Its top and bottom are 1.3 margins from the bars where the panel's are 1, so it ends 0.3 of a
  // margin inside the panel at both ends.
  const EdgeId lsLeft = AdoptOrCreate("GnrcScrnLeftPanelSliderLeft", kH, lsRight, flRight, flLeft, -0.08f);
  const EdgeId lsTop = AdoptOrCreate("GnrcScrnLeftPanelSliderTop", kV, height, m, -1, -1.3f);
  const EdgeId lsBottom = AdoptOrCreate("GnrcScrnLeftPanelSliderBottom", kV, low, m, -1, 1.3f);
  SetSlot(9, lsLeft, lsRight, lsTop, lsBottom, kSlideRight);

  const EdgeId bsRight = AdoptOrCreate("GnrcScrnBottomLeftSliderRight", kH, mid, m, -1, -0.5f);
  const EdgeId bsLeft = AdoptOrCreate("GnrcScrnBottomLeftSliderLeft", kH, bsRight, blRight, blLeft, -0.08f);
  // The same 0.3 margin inset as the other sliders, written as a share of the display height
  // because this panel's top is measured that way.
  const EdgeId bsTop =
      AdoptOrCreate("GnrcScrnBottomLeftSliderTop", kV, height, f.top, f.bottom, mH * -0.3f + lowerTop);
  const EdgeId bsBottom = AdoptOrCreate("GnrcScrnBottomLeftSliderBottom", kV, low, m, -1, 1.3f);
  SetSlot(10, bsLeft, bsRight, bsTop, bsBottom, kSlideRight);

  const EdgeId rsRight = AdoptOrCreate("GnrcScrnRightSliderRight", kH, f.right, f.right, guideRight, -1.0f);
  const EdgeId rsLeft = AdoptOrCreate("GnrcScrnRightSliderLeft", kH, rsRight, rRight, rLeft, -0.1f);
  const EdgeId rsTop = AdoptOrCreate("GnrcScrnRightSliderTop", kV, height, m, -1, -1.3f);
  const EdgeId rsBottom = AdoptOrCreate("GnrcScrnRightSliderBottom", kV, low, m, -1, 1.3f);
  SetSlot(11, rsLeft, rsRight, rsTop, rsBottom, kSlideRight);

  const EdgeId fsRight = AdoptOrCreate("GnrcScrnFullPanelSliderRight", kH, guideRightLeft, m, -1, -1.0f);
  const EdgeId fsLeft = AdoptOrCreate("GnrcScrnFullPanelSliderLeft", kH, fsRight, fRight, fLeft, -0.05f);
  const EdgeId fsTop = AdoptOrCreate("GnrcScrnFullPanelSliderTop", kV, height, m, -1, -1.3f);
  const EdgeId fsBottom = AdoptOrCreate("GnrcScrnFullPanelSliderBottom", kV, low, m, -1, 1.3f);
  SetSlot(8, fsLeft, fsRight, fsTop, fsBottom, kSlideRight);

  // The content slots: the panel's left edge and slide, up to its slider's left edge.
  const struct {
    uint32_t content, panel, slider;
  } contents[] = {{5, 1, 9}, {6, 2, 10}, {7, 3, 11}, {4, 0, 8}};
  // Runs last because it reads the panel and slider slots filled above.
  for (const auto& c : contents) {
    const Slot& p = m_Slots[c.panel];
    const Slot& s = m_Slots[c.slider];
    // Top and bottom come from the slider, not the panel, so the content has the slider's inset as
    // well.
    SetSlot(c.content, p.left, s.left, s.top, s.bottom, p.slide);
  }
}

// Lays ten slots along the bottom bar: 16 spans the right panel, 17 to 19 are halves of it, 20 to
// 22 are two thirds of the left panel and 23 to 25 thirds of it. Slots within a group may overlap,
// so a screen picks those that fit together. Slots 1 and 3 must be filled already.
void Q7_GenericScreen::CreateBottomButtonSlots() {
  const Frame f;
  const float mW = m_MarginWidthRatio;
  const float W = f.W();
  const auto Of = [W](const EdgeId& a, const EdgeId& b) { return W > 0 ? std::fabs(P(a) - P(b)) / W : 0.0f; };
  const Slot& right = m_Slots[3];
  const Slot& left = m_Slots[1];
  // Two halves and the margin between them make up the right panel: a panel of 0.42 with a margin
  // of 0.02 gives halves of 0.2.
  const float hR = (Of(right.right, right.left) - mW) * 0.5f;
  const float tL = (-2.0f * mW + Of(left.right, left.left)) * 0.333f;
  const float oR = -Of(right.left, f.right);
  // The left edges below are based on the right display edge, so the left panel's offset is
  // lowered by one whole width: 0.04 from the left becomes -0.96.
  const float oL = Of(left.left, f.left) - 1.0f;

  for (uint32_t n = 16; n <= 25; ++n) {
    const EdgeId top = AdoptOrCreate(Name("GnrcScrnBottomButton%uTop", n), kV, m_ButtonTopEdge, f.margin, -1, 0.0f);
    const EdgeId bottom = AdoptOrCreate(Name("GnrcScrnBottomButton%uBottom", n), kV, top, m_ButtonTopEdge,
                                        m_ButtonBottomEdge, -1.0f);
    EdgeId l, r;
    const float i = n >= 17 ? static_cast<float>((n - 17) % 3) : 0.0f;
    if (n == 16) {
      l = AdoptOrCreate(Name("GnrcScrnBottomButton%uLeft", n), kH, f.right, right.left, f.right, -1.0f);
      r = AdoptOrCreate(Name("GnrcScrnBottomButton%uRight", n), kH, l, right.left, right.right, 1.0f);
    } else {
      float at = 0, width = 0;
      if (n <= 19) {
        // Positions 0, 1 and 2 are the left half, a centred half and the right half. With halves
        // of 0.2 and a margin of 0.02 they start 0, 0.11 and 0.22 from the panel's left edge.
        at = i * 0.5f * (mW + hR) + oR;
        width = hR;
      } else if (n <= 22) {
        // Half a third plus a margin per step brings the last of the three to the panel's right
        // edge. In a panel of 0.5 with a margin of 0.02, a third is about 0.153, and the slots
        // start at 0, 0.097 and 0.193, each 0.306 wide.
        at = i * (mW + 0.5f * tL) + oL;
        width = tL + tL;
      } else {
        at = i * (mW + tL) + oL;
        width = tL;
      }
      l = AdoptOrCreate(Name("GGnrcScrnBottomButton%uLeft", n), kH, f.right, f.left, f.right, at);
      r = AdoptOrCreate(Name("GnrcScrnBottomButton%uRight", n), kH, l, f.left, f.right, width);
    }
    SetSlot(n, l, r, top, bottom, kSlideTop);
  }
}

// Fills slots 26 to 41 for the right panel and 42 to 57 for the left, four to a row: the full
// width, then the left, centred and right half. Needs the row height and slots 1 and 3 from the
// panel step.
void Q7_GenericScreen::CreateSideButtonSlots() {
  const Frame f;
  const float mW = m_MarginWidthRatio, mH = m_MarginHeightRatio, rowH = m_RowHeightRatio;
  const float W = f.W();
  const auto Of = [W](const EdgeId& a, const EdgeId& b) { return W > 0 ? std::fabs(P(a) - P(b)) / W : 0.0f; };
  const Slot& right = m_Slots[3];
  const Slot& left = m_Slots[1];
  const float hR = (Of(right.right, right.left) - mW) * 0.5f;
  const float hL = (Of(left.right, left.left) - mW) * 0.5f;
  const float oR = -Of(right.left, f.right);
  const float oL2 = Of(left.right, f.left);

  // Each position's two vertical edges: rows downwards from the panel top, one margin apart.
  const auto Rows = [&](uint32_t k, uint32_t r, const char* topPattern, const char* bottomPattern, EdgeId& top,
                        EdgeId& bottom) {
    // Works out as r rows and r + 1 margins below the title height edge. With a row of 0.08 and a
    // margin of 0.02, row 2 starts at -0.22 and ends at -0.30.
    const float down = static_cast<float>(4 * r) * (rowH + mH) * -0.25f - mH;
    top = AdoptOrCreate(Name(topPattern, k), kV, m_TitleHeightEdge, f.top, f.bottom, down);
    bottom = AdoptOrCreate(Name(bottomPattern, k), kV, top, f.top, f.bottom, -rowH);
  };

  for (uint32_t n = 26; n <= 38; n += 4) {
    const uint32_t r = (n - 26) / 4;
    EdgeId top, bottom;
    Rows(n, r, "GnrcScrnRightButton%uTop", "GnrcScrnRightButton%uBottom", top, bottom);
    const EdgeId l = AdoptOrCreate(Name("GGnrcScrnRightButton%uLeft", n), kH, m_MiddleEdge, f.margin, -1, 1.5f);
    const EdgeId rr = AdoptOrCreate(Name("GnrcScrnRightButton%uRight", n), kH, l, right.left, right.right, 1.0f);
    SetSlot(n, l, rr, top, bottom, kSlideLeft);
    for (uint32_t c = 1; c <= 3; ++c) {
      const uint32_t k = n + c;
      EdgeId halfTop, halfBottom;
      Rows(k, r, "GnrcScrnRightHalfButton%uTop", "GnrcScrnRightHalfButton%uBottom", halfTop, halfBottom);
      const float at = static_cast<float>(c - 1) * 0.5f * (mW + hR) + oR;
      const EdgeId hl = AdoptOrCreate(Name("GGnrcScrnRightHalfButton%uLeft", k), kH, f.right, f.left, f.right, at);
      const EdgeId hr = AdoptOrCreate(Name("GnrcScrnRightHalfButton%uRight", k), kH, hl, f.left, f.right, hR);
      SetSlot(k, hl, hr, halfTop, halfBottom, kSlideLeft);
    }
  }

  for (uint32_t n = 42; n <= 54; n += 4) {
    const uint32_t r = (n - 42) / 4;
    EdgeId top, bottom;
    Rows(n, r, "GnrcScrnLeftButton%uTop", "GnrcScrnLeftButton%uBottom", top, bottom);
    const EdgeId rr = AdoptOrCreate(Name("GnrcScrnLeftButton%uRight", n), kH, m_MiddleEdge, f.margin, -1, -0.5f);
    const EdgeId l = AdoptOrCreate(Name("GGnrcScrnLeftButton%uLeft", n), kH, rr, left.left, left.right, -1.0f);
    SetSlot(n, l, rr, top, bottom, kSlideRight);
    for (uint32_t c = 1; c <= 3; ++c) {
      const uint32_t k = n + c;
      EdgeId halfTop, halfBottom;
      Rows(k, r, "GnrcScrnLeftHalfButton%uTop", "GnrcScrnLeftHalfButton%uBottom", halfTop, halfBottom);
      // The left panel's halves are placed by their right edges, measured from the left display
      // edge. For a panel from 0.04 to 0.54 and a margin of 0.02 the half is 0.24, so the right
      // edges are at 0.28, 0.41 and 0.54 and the first half starts at 0.04.
      const float at = static_cast<float>(3 - c) * -0.5f * (mW + hL) + oL2;
      const EdgeId hr = AdoptOrCreate(Name("GnrcScrnLeftHalfButton%uRight", k), kH, f.left, f.left, f.right, at);
      const EdgeId hl = AdoptOrCreate(Name("GGnrcScrnLeftHalfButton%uLeft", k), kH, hr, f.left, f.right, -hL);
      SetSlot(k, hl, hr, halfTop, halfBottom, kSlideRight);
    }
  }
}
