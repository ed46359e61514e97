// The small icon that says what the online link is doing: nothing (a blank frame), busy (the
// loading spinner) or no connection (the unplugged cable). Every tenth logic update it asks the
// web-service client whether it is busy and the matchmaking transport whether its server is
// reachable, shows the matching frame, and slides itself out (an icon shown) or in (nothing to
// show) by moving the multiplier of its record's slide edge. The last status any icon took is
// kept class-wide for the screens that read it.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/EdgeAnimator.h"
#include "XBase/ZelPtr.h"

class Q7_RecyclableStaticGraphic;
class ScreenControlStruct_NetworkIcon;

class Q7_NetworkIcon : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_NetworkIcon, XEntityClass)

 public:
  enum Status : int32_t { kStatusIdle = 0, kStatusBusy = 1, kStatusNoConnection = 2 };
  // The logic updates from one poll to the next (the first comes on the tenth).
  static constexpr uint32_t kPollInterval = 10;
  // The icon's frames by status: kGraphicID_Blank, kGraphicID_LoadingMesh,
  // kGraphicID_NoConnectionIcon.
  static constexpr int32_t kFrames[3] = {14, 145, 215};

  Q7_NetworkIcon();
  ~Q7_NetworkIcon() override;

  static Q7_NetworkIcon* Cast(BaseWindow* window) { return dynamic_cast<Q7_NetworkIcon*>(window); }
  // Made by class id, set up from the record and added to the record's parent window (which
  // initialises it); null when the class cannot be made.
  static ZelPtr<Q7_NetworkIcon> Create(ScreenControlStruct_NetworkIcon& desc);

  // The window's part, the layout resolved at once, the slide time and the slide edge.
  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Makes the icon child and slides the edge in at once.
  void Initialize() override;
  void CleanUp() override;

  // Class-wide: the status any icon last took; whether the latest poll changed one (until the
  // next logic update that does not poll); whether any icon ever showed busy or no connection.
  static int32_t GetStatus() { return s_LastStatus; }
  static bool HasStatusChanged() { return s_StatusChanged != 0; }
  static bool HasShownIcon() { return s_HasShown != 0; }
  // Back to the start (tests only: the program never forgets them).
  static void ResetClassStateForTests();

  int32_t GetOwnStatus() const { return m_Status; }
  Q7_RecyclableStaticGraphic* GetIcon() const { return m_Icon.Get(); }
  const EdgeAnimator& GetSlide() const { return m_Slide; }
  bool IsSlidePending() const { return m_SlidePending != 0; }

 private:
  // The status a poll finds now.
  static int32_t Poll();

  ZelPtr<Q7_RecyclableStaticGraphic> m_Icon;
  EdgeAnimator m_Slide;
  int32_t m_Status = kStatusIdle;
  uint32_t m_Ticks = 0;
  uint8_t m_SlidePending = 0;

  static inline int32_t s_LastStatus = kStatusIdle;
  static inline uint8_t s_StatusChanged = 0;
  static inline uint8_t s_HasShown = 0;
};
