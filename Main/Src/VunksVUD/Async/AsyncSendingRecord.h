// What the turn logic reads and writes of the pop-up shown while a finished turn of an
// asynchronous match is sent: the open pop-up (set by its Initialize, cleared by its CleanUp),
// the send state the turn logic reports and the two flags the pop-up's buttons set. The
// pop-up itself lives with the other screens; the turn logic reaches it only through here.
#pragma once
#include <cstdint>

class BaseScreen;

class AsyncSendingRecord {
 public:
  static constexpr const char* kName = "AsyncSendingScreen";
  // The send states.
  static constexpr uint32_t kStateSending = 0, kStateSent = 1, kStateFailed = 2, kStateRefused = 3;

  virtual ~AsyncSendingRecord();
  AsyncSendingRecord(const AsyncSendingRecord&) = delete;
  AsyncSendingRecord& operator=(const AsyncSendingRecord&) = delete;

  // The open pop-up, null while none is.
  static AsyncSendingRecord* GetInstance() { return s_Open; }
  // Appends the pop-up's entry (by its class id) and shows it at once; nothing without a front
  // end, while one is open, or while its class is not a screen that can be made (logged).
  static void ScreenStackPush();
  // Closes the open pop-up and shows the screen below it; nothing when none is open.
  static void CloseIfOpen();

  // Writing the state always clears both flags: an answer belongs to the state it was given in.
  void SetState(uint32_t state) {
    m_SendState = state;
    m_Closed = 0;
    m_RetryRequested = 0;
  }
  uint32_t GetState() const { return m_SendState; }
  bool IsClosed() const { return m_Closed != 0; }
  bool IsRetryRequested() const { return m_RetryRequested != 0; }

 protected:
  explicit AsyncSendingRecord(BaseScreen& screen) : m_Screen(&screen) {}
  void MarkOpen() { s_Open = this; }
  void MarkGone() {
    if (s_Open == this) s_Open = nullptr;
  }
  void SetClosed() {
    m_Closed = 1;
    m_RetryRequested = 0;
  }
  void SetRetryRequested() {
    m_Closed = 0;
    m_RetryRequested = 1;
  }
  // Back to sending, with no answer.
  void ClearAnswer() {
    m_SendState = kStateSending;
    m_Closed = 0;
    m_RetryRequested = 0;
  }

 private:
  BaseScreen* m_Screen;  // the pop-up this record belongs to
  uint32_t m_SendState = kStateSending;
  uint8_t m_Closed = 0;
  uint8_t m_RetryRequested = 0;
  static inline AsyncSendingRecord* s_Open = nullptr;
};
