// The 32-bit lock word that input shares between the thread delivering input and the logic
// thread: acquiring swaps 1 in and repeats while the old value was 1; releasing swaps 0 in.
// It guards a few words or a short queue for the length of a copy, so spinning is cheaper
// than sleeping.
#pragma once
#include <atomic>
#include <cstdint>

class XLockWord {
 public:
  void Acquire() {
    while (m_Word.exchange(1, std::memory_order_acquire) == 1) {
    }
  }
  void Release() { m_Word.exchange(0, std::memory_order_release); }

 private:
  std::atomic<uint32_t> m_Word{0};
};

// Holds a lock word for the life of a scope.
class XLockWordGuard {
 public:
  explicit XLockWordGuard(XLockWord& word) : m_Word(word) { m_Word.Acquire(); }
  ~XLockWordGuard() { m_Word.Release(); }
  XLockWordGuard(const XLockWordGuard&) = delete;
  XLockWordGuard& operator=(const XLockWordGuard&) = delete;

 private:
  XLockWord& m_Word;
};
