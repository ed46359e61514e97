/*
 * Shows queued messages one at a time on a panel that slides in, waits and slides out again.
 * Callers only add to the queue; GraphicUpdate takes the next message once the panel is fully
 * hidden, then drives m_Slide up or down according to m_Showing and m_Closing. The slide is
 * written to a single named screen edge, from which the panel's other edges are derived, so box,
 * icon and text move together. Edges must therefore exist before the children that bind to them.
 */
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_BroadcastPopup, "Q7_BroadcastPopup", CLSID_Q7_BroadcastPopup, &g_VunksVUDUnit, 0);
XEntityClass Q7_BroadcastPopup::s_Class(&s_Q7_BroadcastPopup_Record, RootWindow::StaticClass(),
                                        &ZelFactory<Q7_BroadcastPopup>);

namespace {
Q7_BroadcastPopup* g_BroadcastPopup = nullptr;

constexpr const char* kBottomEdge = "BroadcastPopupBottomEdge";
constexpr const char* kTopEdge = "BroadcastPopupTopEdge";
constexpr const char* kLeftEdge = "BroadcastPopupLeftEdge";
constexpr const char* kRightEdge = "BroadcastPopupRightEdge";
constexpr const char* kIconTop = "IconTop";
constexpr const char* kIconBot = "IconBot";
constexpr const char* kIconLeft = "IconLeft";
constexpr const char* kIconRight = "IconRight";
constexpr const char* kTextRight = "TextRight";
constexpr const char* kTextLeft = "TextLeft";

// A named edge as an id; "NULL" names no edge (a distance from it is measured from 0).
EdgeId Edge(const char* name) { return EdgeId(ScreenEdgeManager::FindEdge(name)); }
}  // namespace

Q7_BroadcastPopup::Q7_BroadcastPopup() {
  m_Name = "BroadcastPopup";
  g_BroadcastPopup = this;
  ComputeOpenLimit();
}

Q7_BroadcastPopup::~Q7_BroadcastPopup() {
  // Only the registered popup clears the pointer, so destroying an older one does not unregister a
  // newer one.
  if (g_BroadcastPopup == this) g_BroadcastPopup = nullptr;
  m_Icon.Reset();
  m_Box.Reset();
  m_MessageText.Reset();
}

Q7_BroadcastPopup* Q7_BroadcastPopup::GetInstance() { return g_BroadcastPopup; }

// Finds the slide value at which the panel counts as fully open. The constructor tries first and
// GraphicUpdate tries again each frame until the edge and a display height are there; once found,
// the value is kept and not worked out again.
bool Q7_BroadcastPopup::ComputeOpenLimit() {
  if (m_HasOpenLimit) return true;
  bool found = false;
  const float topOff = ScreenEdgeManager::FindEdgePosition("TOP_OFF", &found);
  const float height = GetDisplayHeight();
  // Without the edge or a display the limit would divide by nothing or stand for no display.
  if (!found || !(std::fabs(topOff) > 0.0f) || !(height > 0.0f)) return false;
  // With a height of 1080 and the edge at 600 or -600, this is 1 - 540 / 600 + 1.2 = 1.3.
  m_OpenLimit = 1.0f - (height / 2.0f) / std::fabs(topOff) + 1.2f;
  m_HasOpenLimit = true;
  return true;
}

void Q7_BroadcastPopup::Initialize() {
  RootWindow::Initialize();
  SetAbsolutePositioning(false);
  SetPosition(0, 20, 0);
  CreateEdges();
  CreateChildren();
  ShowChildren(false);
}

void Q7_BroadcastPopup::CreateEdges() {
  const EdgeId none;
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId marginHeight = Edge("MarginHeight"), marginWidth = Edge("MarginWidth");
  // Each is made once: a name already in the table keeps its edge, which the children bind by name.
  m_BottomEdge.CreateBetween(kBottomEdge, Edge("TOP_OFF"), top, bottom, -0.16f, m_Slide, kEdgeAxis_Vertical, false);
  // Hangs from the bottom edge, so moving that one edge carries the whole panel. Each Edge()
  // lookup happens at the call, so an edge has to be created before a later one names it.
  m_TopEdge.CreateBetween(kTopEdge, Edge(kBottomEdge), top, bottom, 0.16f, 1.0f, kEdgeAxis_Vertical, false);
  m_LeftEdge.CreateBetween(kLeftEdge, left, left, right, 0.2f, 1.0f, kEdgeAxis_Horizontal, false);
  m_RightEdge.CreateBetween(kRightEdge, right, left, right, -0.2f, 1.0f, kEdgeAxis_Horizontal, false);
  m_IconTop.CreateBetween(kIconTop, Edge(kTopEdge), marginHeight, none, -0.75f, 1.0f, kEdgeAxis_Vertical, false);
  m_IconBot.CreateBetween(kIconBot, Edge(kBottomEdge), marginHeight, none, 0.75f, 1.0f, kEdgeAxis_Vertical, false);
  m_IconLeft.CreateBetween(kIconLeft, Edge(kLeftEdge), marginWidth, none, 0.75f, 1.0f, kEdgeAxis_Horizontal, false);
  // Takes its distance from the icon's top and bottom edges, so the icon's width follows its
  // height.
  m_IconRight.CreateBetween(kIconRight, Edge(kIconLeft), Edge(kIconTop), Edge(kIconBot), 1.0f, 1.0f,
                            kEdgeAxis_Horizontal, false);
  // Set in from the right by the span between the panel's left edge and the icon's right one, so
  // the text leaves as much room on that side as the icon takes on the other.
  m_TextRight.CreateBetween(kTextRight, Edge(kRightEdge), Edge(kLeftEdge), Edge(kIconRight), -1.0f, 1.0f,
                            kEdgeAxis_Horizontal, false);
  m_TextLeft.CreateBetween(kTextLeft, Edge(kIconRight), marginWidth, none, 0.75f, 1.0f, kEdgeAxis_Horizontal, false);
}

void Q7_BroadcastPopup::CreateChildren() {
  ScreenControlStruct_Box box;
  box.name = "backgroundBox";
  box.screenIndex = kScreenIndex_Root;
  box.topEdge = kTopEdge;
  box.bottomEdge = kBottomEdge;
  box.leftEdge = kLeftEdge;
  box.rightEdge = kRightEdge;
  box.sceneBin = 30;
  box.boxStyle = 8;
  box.shown = 1;
  box.skew = 0;
  box.borderScale = 0;
  box.skewWidens = 0;
  box.margin = 0;
  box.uprightWhenLarge = 1;
  // If a child cannot be made or has another type, its reference stays null and GraphicUpdate
  // stops before it touches the queue.
  m_Box = ZelPtr<Q7_Box>(dynamic_cast<Q7_Box*>(AddControl(box, nullptr).Get()));

  // Static, so the array the record points to outlives this function.
  static const int32_t kIcon[1] = {kGraphicID_WelcomeVunk};
  ScreenControlStruct_StaticGraphic icon;
  icon.name = "BroadcastIcon";
  icon.screenIndex = kScreenIndex_Root;
  icon.graphicIds = kIcon;
  icon.graphicCount = 1;
  icon.alignment = 4;
  icon.fitMode = 3;
  icon.colourSet = 9;
  icon.sceneBin = 30;
  icon.shown = 1;
  icon.topEdge = kIconTop;
  icon.bottomEdge = kIconBot;
  icon.leftEdge = kIconLeft;
  icon.rightEdge = kIconRight;
  m_Icon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(icon, nullptr).Get()));

  ScreenControlStruct_StaticText text;
  text.name = "messageText";
  text.screenIndex = kScreenIndex_Root;
  text.text = "";
  text.lookUp = 0;
  text.textSizeEdge = "SmallFont";
  text.colourSet = 2;
  text.sceneBin = 31;
  text.shown = 1;
  // Shares the icon's top and bottom edges, so the text keeps level with the icon as the panel
  // moves.
  text.topEdge = kIconTop;
  text.bottomEdge = kIconBot;
  text.leftEdge = kTextLeft;
  text.rightEdge = kTextRight;
  m_MessageText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(text, nullptr).Get()));
}

// ---- The queue -----------------------------------------------------------------------------------

void Q7_BroadcastPopup::Bound(bool dropFront) {
  if (m_Queue.size() <= kMaxWaiting) return;
  // A reference into the queue, so the warning has to be printed before the pop destroys the
  // message.
  const QueueMessage& dropped = dropFront ? m_Queue.front() : m_Queue.back();
  ZelLogPrint(kZelLogUnit, kZelLogWarning,
              "Q7_BroadcastPopup: %u messages already wait: \"%s\" is not shown\n", kMaxWaiting,
              dropped.text.c_str());
  if (dropFront)
    m_Queue.pop_front();
  else
    m_Queue.pop_back();
}

void Q7_BroadcastPopup::AddMessage(const XString& text, float displayTime) {
  m_Queue.push_back(QueueMessage{kGraphicID_WelcomeVunk, text, displayTime});
  // Only equal neighbours collapse: A, A becomes A, but A, B, A stays. The message on screen has
  // already left the queue, so a repeat of it is queued again.
  m_Queue.erase(std::unique(m_Queue.begin(), m_Queue.end()), m_Queue.end());
  // The list is bounded after duplicates are gone, so a repeat costs no waiting message its place.
  // When the queue is full the newcomer at the back is the one dropped.
  Bound(false);
}

void Q7_BroadcastPopup::AddMessageFront(const XString& text, float displayTime) {
  m_Queue.push_front(QueueMessage{kGraphicID_WelcomeVunk, text, displayTime});
  // Here the front is the newcomer, so a full queue refuses it too and the messages already
  // waiting stay.
  Bound(true);
}

std::string Q7_BroadcastPopup::AchievementTextKey(int32_t index) {
  // Indices count from 0 and keys from 1: index 0 gives "FEText.Achievement1".
  return "FEText.Achievement" + std::to_string(index + 1);
}

// Lists the same keys that AddAchievementMessage looks up, since both build them with
// AchievementTextKey.
void Q7_BroadcastPopup::CollectTextKeys(std::vector<std::string>& keys) {
  for (int32_t i = 0; i < kAchievementCount; ++i) keys.push_back(AchievementTextKey(i));
}

void Q7_BroadcastPopup::AddAchievementMessage(int32_t index) {
  if (index < 0 || index >= kAchievementCount) return;
  AddMessage(TextMan::Localise(AchievementTextKey(index).c_str()), kAchievementSeconds);
}

// A message whose time is 0 or less would otherwise stay up for good and hold back every later
// one: the one up starts closing now, and a waiting one, which nothing else could ever close,
// goes from the queue.
void Q7_BroadcastPopup::ResetDisplayTime() {
  m_DisplayTime = 0;
  // Written as "not above 0", so a NaN time is removed as well.
  m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                               [](const QueueMessage& m) { return !(m.displayTime > 0); }),
                m_Queue.end());
  // A panel that is already closing or hidden needs no change. One that is up starts to close even
  // if its own time had not run out.
  if (!m_Showing) return;
  m_Showing = false;
  m_Closing = true;
}

bool Q7_BroadcastPopup::IsSlideAtEnd(bool open) const {
  // The open end counts as reached only when the limit is known. The updates clamp m_Slide to both
  // ends, so the tests are met exactly.
  return open ? (m_HasOpenLimit && m_Slide >= m_OpenLimit) : m_Slide <= kHiddenSlide;
}

void Q7_BroadcastPopup::ShowMessage(const QueueMessage& message) {
  m_TimeShown = 0;
  // A negative id means a message without an icon; the flag keeps ShowChildren from bringing the
  // icon back on later frames.
  m_IconHidden = message.iconGraphicId < 0;
  if (m_Icon && !m_IconHidden) m_Icon->SetFrameIds(&message.iconGraphicId, 1);
  if (m_MessageText) m_MessageText->SetText(message.text.c_str(), false);
  m_DisplayTime = message.displayTime;
  ShowChildren(m_Slide >= 0.0f);
}

void Q7_BroadcastPopup::ShowChildren(bool shown) {
  if (m_Box) m_Box->SetShown(shown);
  if (m_MessageText) m_MessageText->SetShown(shown);
  if (m_Icon) m_Icon->SetShown(shown && !m_IconHidden);
}

// ---- The slide -----------------------------------------------------------------------------------

uint32_t Q7_BroadcastPopup::GraphicUpdate(uint32_t timeMs) {
  RootWindow::GraphicUpdate(timeMs);
  if (!m_Icon || !m_Box || !m_MessageText) return 0;
  if (!ComputeOpenLimit()) {
    // Hidden until the limit is known: nothing is taken off the queue meanwhile.
    ShowChildren(false);
    return 0;
  }
  if (m_Anchor.TakePositionChange())
    if (IXResourceInstance* node = GetRootNode()) node->SetPosition(GetPosition(), false);
  // Milliseconds to seconds; a negative delta counts as 0, so the slide cannot run backwards.
  const float d = static_cast<float>(std::max(GetGraphicDelta(), 0)) / 1000.0f;
  // The next message waits until the panel is fully hidden, so even one added at the front does
  // not cut off the one on screen.
  if (IsSlideAtEnd(false) && !m_Showing) {
    if (!m_Queue.empty()) {
      // Copied, because the pop destroys the element at the front.
      const QueueMessage next = m_Queue.front();
      m_Queue.pop_front();
      ShowMessage(next);
      m_Showing = true;
    }
    m_Closing = false;
  }
  if (m_Showing) {
    // m_OpenTime is the seconds per unit of slide, not for the whole way: at 0.5, a frame of 16 ms
    // adds 0.032.
    m_Slide = std::min(m_Slide + d / m_OpenTime, m_OpenLimit);
    // Exact equality works because std::min returns the limit itself once it is reached. A time of
    // 0 or less never starts the count, so that message stays until ResetDisplayTime.
    if (m_Slide == m_OpenLimit && m_DisplayTime > 0) {
      m_TimeShown += d;
      // The frame that arrives at the limit already counts. With a time of 2 and steps of 0.5, the
      // fourth frame reaches 2.0, which is not above it, so the fifth ends the message and the
      // slide starts back on the next update.
      if (m_TimeShown > m_DisplayTime) {
        m_Showing = false;
        m_Closing = true;
      }
    }
  } else if (m_Closing) {
    m_Slide = std::max(m_Slide - d / m_CloseTime, kHiddenSlide);
  }
  // Looked up by name each frame; a negative result means there is no such edge, and then nothing
  // is moved.
  if (const int32_t edge = ScreenEdgeManager::FindEdge(kBottomEdge); edge >= 0)
    ScreenEdgeManager::SetEdgeMultiplier(edge, m_Slide);
  // The children appear only from slide 0 upwards, and on the way back they vanish as soon as it
  // drops below 0.
  ShowChildren(m_Slide >= 0.0f);
  return 0;
}
