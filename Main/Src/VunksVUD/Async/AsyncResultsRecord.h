// What the turn logic reads of the pop-up that shows how a finished asynchronous match ended:
// the open pop-up (set by its Initialize, cleared by its CleanUp) and the done flag its tick
// button sets. The pop-up itself lives with the other screens.
#pragma once
#include <cstdint>

class BaseScreen;

class AsyncResultsRecord {
 public:
  static constexpr const char* kName = "AsyncResultsScreen";

  virtual ~AsyncResultsRecord();
  AsyncResultsRecord(const AsyncResultsRecord&) = delete;
  AsyncResultsRecord& operator=(const AsyncResultsRecord&) = delete;

  // The open pop-up, null while none is.
  static AsyncResultsRecord* GetInstance() { return s_Open; }
  // Appends the pop-up's entry (by its class id) and shows it at once; nothing without a front
  // end, while one is open, or while its class is not a screen that can be made (logged).
  static void ScreenStackPush();
  // Closes the open pop-up and shows the screen below it; nothing when none is open.
  static void CloseIfOpen();

  // The player has seen the result.
  bool IsDone() const { return m_Done != 0; }

 protected:
  explicit AsyncResultsRecord(BaseScreen& screen) : m_Screen(&screen) {}
  void MarkOpen() { s_Open = this; }
  void MarkGone() {
    if (s_Open == this) s_Open = nullptr;
  }
  void SetDone(bool done) { m_Done = done ? 1 : 0; }

 private:
  BaseScreen* m_Screen;  // the pop-up this record belongs to
  uint8_t m_Done = 0;
  static inline AsyncResultsRecord* s_Open = nullptr;
};
