// The banner that slides down from the top of the display to announce short messages (a login,
// the other player's turn, a creature teleporting in, an achievement): an icon and a line of
// text on a box, one message at a time, taken from a queue. There is one for the whole program,
// reached through GetInstance (set by the constructor, cleared by the destructor); callers do
// nothing while there is none.
//
// A message opens (the slide goes from -0.1 to the open limit at 1 per open time), stays for its
// display time, closes at 1 per close time and, once hidden, the next one starts. A message with a
// display time of 0 or less stays open until ResetDisplayTime closes it (or, still waiting, drops it).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_Box;
class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_BroadcastPopup : public RootWindow {
  ZEL_DECLARE_CLASS(Q7_BroadcastPopup, XEntityClass)

 public:
  static constexpr int32_t kGraphicID_WelcomeVunk = 271;
  static constexpr float kHiddenSlide = -0.1f;
  // Waiting messages beyond this are dropped (with a log line), so that a banner held open
  // cannot let the queue grow without end.
  static constexpr uint32_t kMaxWaiting = 32;
  static constexpr int32_t kAchievementCount = 22;
  static constexpr float kAchievementSeconds = 3.0f;

  struct QueueMessage {
    int32_t iconGraphicId = kGraphicID_WelcomeVunk;  // negative hides the icon
    XString text;                                     // shown as it stands
    float displayTime = 0;                            // s; 0 or less: until ResetDisplayTime
    bool operator==(const QueueMessage& o) const {
      return iconGraphicId == o.iconGraphicId && text == o.text && displayTime == o.displayTime;
    }
  };

  Q7_BroadcastPopup();
  ~Q7_BroadcastPopup() override;
  // The banner, null while there is none.
  static Q7_BroadcastPopup* GetInstance();
  // The achievements' texts it looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Places the banner, makes its layout edges (each once) and its three children.
  void Initialize() override;

  // Appends a message with the banner's icon, then drops every message that repeats the one
  // just before it in the queue.
  void AddMessage(const XString& text, float displayTime);
  // Puts a message with the banner's icon in front of the queue; nothing is dropped as a repeat.
  void AddMessageFront(const XString& text, float displayTime);
  // Achievements 0 to 21: the text of "FEText.Achievement<index + 1>" for 3 s; others nothing.
  void AddAchievementMessage(int32_t index);
  // Closes the message that is up at once (the next one follows), and drops the waiting messages
  // that have no time of their own.
  void ResetDisplayTime();
  // open false: whether the slide is fully hidden; true: whether it is fully open.
  bool IsSlideAtEnd(bool open) const;
  // Puts the message on the banner: its icon (hidden for a negative id), its text and its time.
  void ShowMessage(const QueueMessage& message);

  const std::deque<QueueMessage>& GetQueue() const { return m_Queue; }
  float GetSlide() const { return m_Slide; }
  // 0 until it could be worked out (the edge "TOP_OFF" and a display height both known).
  float GetOpenLimit() const { return m_OpenLimit; }
  bool HasOpenLimit() const { return m_HasOpenLimit; }
  float GetDisplayTime() const { return m_DisplayTime; }
  float GetTimeShown() const { return m_TimeShown; }
  float GetOpenTime() const { return m_OpenTime; }
  float GetCloseTime() const { return m_CloseTime; }
  bool IsShowing() const { return m_Showing; }
  bool IsClosing() const { return m_Closing; }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_Box* GetBox() const { return m_Box.Get(); }
  Q7_StaticText* GetMessageText() const { return m_MessageText.Get(); }

 private:
  // "FEText.Achievement<index + 1>".
  static std::string AchievementTextKey(int32_t index);
  // The open limit from the display height and "TOP_OFF", once both are known.
  bool ComputeOpenLimit();
  void CreateEdges();
  void CreateChildren();
  // Keeps the queue within its bound: the message just put at the front or the back goes when
  // it is one too many.
  void Bound(bool dropFront);
  void ShowChildren(bool shown);

  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_Box> m_Box;
  ZelPtr<Q7_StaticText> m_MessageText;
  float m_OpenLimit = 0;
  bool m_HasOpenLimit = false;
  float m_CloseTime = 1.0f;
  float m_OpenTime = 1.0f;
  float m_DisplayTime = 3.0f;
  float m_Slide = kHiddenSlide;
  float m_TimeShown = 0;
  bool m_Closing = false;
  bool m_Showing = false;
  bool m_IconHidden = false;
  std::deque<QueueMessage> m_Queue;
  EdgeRelativeOffset m_BottomEdge, m_TopEdge, m_LeftEdge, m_RightEdge, m_IconTop, m_IconBot, m_IconLeft, m_IconRight,
      m_TextRight, m_TextLeft;
};
