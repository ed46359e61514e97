// The commentary line of the match HUD: one line of text at the bottom of the screen that
// slides in, stays 2000 ms after it has come to rest and slides out again, while up to four
// further lines wait in a ring. The HUD manager owns it: it initialises it, updates it every
// tick with the game time (the transition animator ticks after it), hides its text after a
// restore and destroys it. Not part of any snapshot.
//
// Offsets are display units times the display's y scale: the shown offsets -10 (two teams in
// the first two slots) and -20 (more rows of health bars), the hidden offset 25. The tokens
// "VunkName" and "TeamName" of a line are filled in when it is shown, with the creature
// current then.
//
// Without the "Font" text resource there is no text instance: every step that would touch it
// is skipped and the queue and its slides still run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Hud/HudTransMan.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class XTextInstance;

class HudCommentary {
 public:
  static constexpr uint32_t kSlots = 4;
  static constexpr uint32_t kShowMs = 2000;
  static constexpr uint8_t kSceneBin = 21;
  static constexpr float kSlideRate = 0.25f;
  static constexpr float kQuickRate = 0.9f;
  // Design-unit values, scaled by the display's y scale where they are used.
  static constexpr float kHiddenOffset = 25.0f;
  static constexpr float kOneRowOffset = -10.0f;
  static constexpr float kTwoRowsOffset = -20.0f;
  static constexpr float kTextScale = 20.0f;
  static constexpr float kMinTextScale = 10.0f;
  static constexpr float kMaxWidth = 440.0f;
  // The element of the team health bars.
  static constexpr uint32_t kHealthBarsElement = 3;

  HudCommentary();
  ~HudCommentary();
  HudCommentary(const HudCommentary&) = delete;
  HudCommentary& operator=(const HudCommentary&) = delete;

  // Hidden, empty and centred at (half the display width, 0.9 x its height); the queue empty.
  // Without drop shadow when the HUD's text-shadow flag is clear.
  void Initialize();
  // Nothing: the text instance lives until the destructor.
  void CleanUp() {}
  // One HUD tick at game time now: offset check, timed hide, next line, apply the move.
  void Update(uint32_t now);

  // Queues a line; with four waiting the oldest waiting one is dropped first (never the one
  // on screen). A filled line has had its tokens filled in already (a name in it may hold
  // "%"): it is shown as it stands.
  void PushLine(const XString& line, bool filled = false);
  // Slides the line out quickly and empties the queue.
  void Clear();
  // Draws a line number 1-5 (always); when enabled queues the text of key followed by it,
  // emptying the queue first when asked.
  void Show(const char* key, bool clear, bool enabled);
  // Draws a number 1-19 (always); when enabled queues the drowning line of that number with
  // the creature's name in it.
  void ShowDrownedVunk(const char* name, bool enabled);
  // Queues the localised text of key, or key itself when it has none; empties first when asked.
  void ShowText(const char* key, bool clear);
  // Starts a slide-out (quick unless smooth); the queue and the hide time are left.
  void Hide(bool smooth);
  // The text instance's visibility alone.
  void SetVisible(bool visible);
  void SetYOffset(float offset);

  // The offset a shown line slides to: the remembered one while the team health bars are
  // hidden, else by their rows. Program-wide, kept from one match to the next.
  static float GetLineOffset();
  // Forgets the offset the last match found, as a fresh process starts (for the tests, which
  // run matches on displays of several sizes in one process).
  static void ResetLineOffset();
  // The keys of the lines the match queues here: the fuse and magnet settings, the caught
  // boomerang, the drowning lines and the golden donkey's launch.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- For the HUD and the tests --------------------------------------------------------------
  XTextInstance* GetTextInstance() const { return m_Text.Get(); }
  const HudItem& GetItem() const { return m_Item; }
  uint32_t GetCount() const { return m_Count; }
  uint32_t GetHideTime() const { return m_HideTime; }
  float GetStartOffset() const { return m_StartOffset; }
  // The waiting line i (0 the oldest).
  XString GetWaitingLine(uint32_t i) const { return i < m_Count ? m_Lines[(m_Head + i) & 3u] : XString(); }
  bool IsWaitingLineFilled(uint32_t i) const { return i < m_Count && m_Filled[(m_Head + i) & 3u]; }

 private:
  XString PopLine(bool* filled);
  // Fills in the tokens (unless filled), sets the text and fits it into the line's width.
  void DisplayLine(const XString& line, bool filled);
  // A slide of the item from the start offset to y (x 0 at both ends).
  void SlideTo(uint8_t visible, float y, float rate);

  float m_X = 0.0f;
  float m_BaseY = 0.0f;
  float m_Z = 0.0f;
  float m_StartOffset = 1.0f;
  float m_LineOffset = 0.0f;
  uint8_t m_Moved = 0;
  uint32_t m_HideTime = 0;
  HudItem m_Item;
  XString m_Lines[kSlots];
  bool m_Filled[kSlots] = {};
  uint32_t m_Count = 0;
  uint32_t m_Head = 0;
  uint32_t m_Tail = 0;
  ZelPtr<XTextInstance> m_Text;
};
