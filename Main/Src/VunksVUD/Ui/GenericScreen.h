// The prompt screen of the running game: a screen outside the front end's screen stack, a
// direct child of the task tree's root, that carries prompts over whatever front end or match
// is current. It holds two kinds of prompt:
// - pop-up panels that other code opens on it (FrontendMan::PopUpNotification), such as the
//   practice introduction;
// - a queue of up to ten named text prompts, of which the newest is shown in a legacy PopUp box
//   at the display centre plus the offset of the last prompt added, with the busy dots when it
//   asks for them. The confirm press (Return, a left click) answers the shown prompt with 1.
// While it has something to show (IsBusy) the front end gives it the input pass instead of the
// current screen. Every queued prompt counts in the game flow's open-prompt count (through the
// toolkit's hooks), raised when it is added and lowered when it goes, also when the screen
// goes with prompts still queued.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class PopUp;

class GenericScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(GenericScreen, XEntityClass)

 public:
  static constexpr uint32_t kMaxPrompts = 10;
  // The shown box: its text's line height, its text area and its margins, and its width, which
  // a longer line widens.
  static constexpr float kLineHeight = 20.0f;
  static constexpr float kBoxArea = 220.0f;
  static constexpr float kBoxWidth = 220.0f;

  // Becomes the prompt screen alive.
  GenericScreen();
  // Lowers the open-prompt count for the prompts still queued when the clean-up did not run.
  ~GenericScreen() override;

  // The prompt screen alive, or null.
  static GenericScreen* GetInstance() { return s_Instance; }
  // The prompt screen alive, made first when there is none: created by class id, initialised
  // and appended under the task tree's root. It never becomes the front end's current screen.
  // Null when it cannot be made (no task tree).
  static GenericScreen* Open();

  // No layout text; the root window takes no focus; an empty queue.
  void Initialize() override;
  // Never the front end's current screen.
  void PostInitialize() override;
  // The open-prompt count lowered once for each prompt still queued, the queue emptied and the
  // box taken away; nothing is built.
  void CleanUp() override;
  // Shows the newest prompt when no box is up; the box's text follows the pointer. 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The confirm press answers the shown prompt with 1; then the screen's own pass.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;

  // Queues a prompt under name (compared byte for byte) with text as it is to be shown; the
  // next box stands at the display centre plus offset. Raises the open-prompt count. The
  // eleventh prompt is refused (logged): false, and nothing changes.
  bool AddPrompt(const XString& name, const XString& text, const XVector3& offset, bool busyIndicator);
  // Removes the oldest prompt of that name and lowers the open-prompt count (never below 0);
  // nothing when none has it. When it was the newest the box goes and the next tick shows the
  // newest remaining one; when the box showed it, the box shows the newest remaining one at
  // once.
  void RemovePrompt(const XString& name);
  // The answer to the newest prompt, cleared, when the newest has that name; else 0.
  int32_t GetPromptResult(const XString& name);
  // Answers the newest prompt as the player's press does (1), for runs without a player.
  void AnswerPrompt(int32_t answer) {
    if (m_PromptCount > 0) m_Answer = answer;
  }
  // Whether there is something to show: a queued prompt, or a pop-up panel on this screen that
  // is asked to show, sliding in or shown (not once it is asked to hide).
  bool IsBusy() const;

  uint32_t GetPromptCount() const { return m_PromptCount; }
  // The queued prompt at index (0 the oldest); empty beyond the count.
  const XString& GetPromptName(uint32_t index) const;
  const XString& GetPromptText(uint32_t index) const;
  // Whether the queued prompt at index shows the busy dots.
  bool HasBusyIndicator(uint32_t index) const { return index < m_PromptCount && m_BusyIndicators[index]; }
  // The box up, or null; the queue index whose text it shows (-1 for none).
  PopUp* GetPromptPopUp() const { return m_PromptPopUp.Get(); }
  int32_t GetShownIndex() const { return m_ShownIndex; }
  const XVector3& GetPopUpPosition() const { return m_PopUpPosition; }

 private:
  void ShowNewest();
  void DropPopUp();
  void LowerOpenPromptCount();

  static inline GenericScreen* s_Instance = nullptr;
  ZelPtr<PopUp> m_PromptPopUp;
  int32_t m_ShownIndex = -1;
  uint32_t m_PromptCount = 0;
  XString m_Names[kMaxPrompts];
  XString m_Texts[kMaxPrompts];
  bool m_BusyIndicators[kMaxPrompts] = {};
  int32_t m_Answer = 0;
  XVector3 m_PopUpPosition{0, 0, 0};
  // The pointer's press, read apart from the screen's own pass (which reads nothing while a
  // panel slides).
  PadState m_Pad;
};
