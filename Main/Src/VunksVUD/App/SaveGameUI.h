// Runs one save, load or auto-save of the player's game data at a time as a small state
// machine, with the prompts that may go with it. Screens and the auto-save service start a
// sequence with Request, drive it with Update every frame and watch it through TestFlag; the
// common game data and the save-file writer do the saving and loading.
//
// The front end cannot show prompts yet, so a prompt that is recorded is logged and the
// sequence ends with a failure result instead of waiting for an answer that never comes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XApp/Service.h"
#include "XApp/XEntityClass.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

class SaveGameUI : public Service {
  ZEL_DECLARE_CLASS(SaveGameUI, XEntityClass)

 public:
  // Flag bits.
  enum Flag : uint32_t {
    kFlagIdle = 0,              // no sequence running
    kFlagAutoSave = 1,          // auto-save enabled
    kFlagAutoSaveCopy = 2,      // bit 1 as it was when the request started
    kFlagRequestArg = 3,        // the request's flag argument
    kFlagPromptOpen = 4,        // a prompt window is open
    kFlagOutstanding = 7,       // a save or load call is outstanding
    kFlagFinished = 8,          // the last sequence finished with a result
    kFlagConfirmAutoSave = 10,  // auto-save needs confirmation
    kFlagReset11 = 11,
  };
  static constexpr uint32_t kResetFlags = 0x803;

  enum State : uint32_t {
    kStateNone = 0,
    kStateFinishing = 1,
    kStateNoticeRecorded = 2,
    kStateQuestionRecorded = 3,
    kStateNoticeWaiting = 4,
    kStateQuestionWaiting = 5,
    kStateSaveStart = 6,
    kStateSaveOutstanding = 7,
    kStateLoadStart = 10,
    kStateLoadOutstanding = 11,
    kStateAutoSaveStart = 12,
    kStateAutoSaveOutstanding = 13,
    kStateAskReset = 16,
    kStateAutoSaveDisabled = 18,
  };

  enum Kind : uint32_t {
    kKindSave = 0,
    kKindLoad = 1,
    kKindAutoSave = 2,
    kKindAskReset = 3,
    kKindAutoSaveDisabled = 4,
    kKindAskDisableAutoSave = 5,
    kKindAskEnableAutoSave = 6,
  };

  // Results of a finished sequence (GetResult).
  static constexpr uint32_t kResultNone = 0;
  static constexpr uint32_t kResultSuccess = 1;
  static constexpr uint32_t kResultFailure = 2;

  SaveGameUI();
  ~SaveGameUI() override;

  // Null while none exists.
  static SaveGameUI* GetInstance();

  // Idle, auto-save enabled, no requesting window.
  void Reset();
  // Starts a sequence of kind for window (may be null) and runs the state machine once.
  void Request(BaseWindow* window, uint32_t kind, bool flag);
  // Runs the state machine, or while a call is outstanding reads the writer's result. (The
  // task update of the engine keeps its own signature.)
  using Service::Update;
  void Update();
  void ReleasePromptWindow();
  bool TestFlag(uint32_t bit) const { return bit < 32 && ((m_Flags >> bit) & 1u) != 0; }

  // Records a one-button prompt ("message\n\nbutton-hint button", with escaped line breaks).
  void ShowNotice(uint32_t promptId, const char* messageKey, const char* buttonKey);
  // Records a two-button prompt.
  void ShowQuestion(uint32_t promptId, const char* messageKey, const char* firstButtonKey,
                    const char* secondButtonKey);
  // The text of key; when there is none, "<'key' Not Found>" for "FEText." and "Text." keys,
  // otherwise the key itself.
  static XString LookUpText(const char* key);
  // Every text key the prompts look up (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t GetFlags() const { return m_Flags; }
  uint32_t GetState() const { return m_State; }
  uint32_t GetKind() const { return m_Kind; }
  // The last prompt recorded: its id, its message key and its texts.
  uint32_t GetPromptId() const { return m_PromptId; }
  const XString& GetPromptKey() const { return m_PromptKey; }
  const XString& GetMessage() const { return m_Message; }
  const XString& GetFirstButton() const { return m_FirstButton; }
  const XString& GetSecondButton() const { return m_SecondButton; }
  // How the last sequence ended: 1 success, 2 failure (a failed save or load, or a prompt
  // nobody could answer), 0 while none has ended.
  uint32_t GetResult() const { return m_Result; }
  BaseWindow* GetWindow() const { return m_Window; }

 private:
  void RunState();
  // Moves to a prompt or to finishing: the button texts are emptied, and a call that was
  // outstanding is over (the saved volumes are applied again).
  void EnterState(uint32_t state);
  void Finish(uint32_t result);
  void SetFlag(uint32_t bit, bool on) {
    if (on)
      m_Flags |= 1u << bit;
    else
      m_Flags &= ~(1u << bit);
  }
  // The end of a save or auto-save: success finishes, failure records the access-error prompt.
  void EndSave(uint32_t result);

  uint32_t m_Flags = kResetFlags;
  uint32_t m_Kind = 0;
  uint32_t m_State = kStateNone;
  uint32_t m_PromptId = 0;
  XString m_PromptKey;
  XString m_Message;
  XString m_FirstButton;
  XString m_SecondButton;
  BaseWindow* m_Window = nullptr;      // the requesting screen, not counted
  ZelPtr<ZelIUnknown> m_PromptWindow;  // an open prompt window
  uint32_t m_Result = kResultNone;
};
