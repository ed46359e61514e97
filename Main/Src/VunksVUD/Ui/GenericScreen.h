// The prompt screen: a screen over the running game that holds up to ten tagged prompts and
// the result word of the answered one.
// Stand-in: the prompt tags, the result word, the busy byte and the global suppression flag,
// behind the global pointer; created by class id.
#pragma once
#include <cstdint>
#include <cstring>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"

class GenericScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(GenericScreen, XEntityClass)

 public:
  static constexpr uint32_t kMaxPrompts = 10;

  GenericScreen() { s_Instance = this; }
  ~GenericScreen() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // The prompt screen alive, or null.
  static GenericScreen* GetInstance() { return s_Instance; }

  // A prompt of that tag goes on top; refused when the list is full.
  bool AddPrompt(const char* tag) {
    if (m_PromptCount == kMaxPrompts) return false;
    m_Prompts[m_PromptCount++].AssignText(tag ? tag : "");
    return true;
  }
  // Removes the prompt of that tag and tells the prompt-removed hook; nothing when no prompt
  // has the tag.
  void RemovePrompt(const char* tag) {
    const int32_t at = Find(tag);
    if (at < 0) return;
    for (uint32_t i = static_cast<uint32_t>(at); i + 1 < m_PromptCount; ++i) m_Prompts[i] = m_Prompts[i + 1];
    m_Prompts[--m_PromptCount].AssignText("");
    if (s_PromptRemoved) s_PromptRemoved();
  }
  // Called after a prompt is removed: the game flow (above the toolkit) installs it at start-up
  // to lower its overlay count.
  using PromptRemovedFn = void (*)();
  static void SetPromptRemovedHook(PromptRemovedFn fn) { s_PromptRemoved = fn; }
  // The result word, then 0, when the top prompt has the tag; otherwise 0.
  uint32_t TakePromptResult(const char* tag) {
    if (m_PromptCount == 0 || std::strcmp(m_Prompts[m_PromptCount - 1].c_str(), tag ? tag : "") != 0) return 0;
    const uint32_t result = m_Result;
    m_Result = 0;
    return result;
  }
  // Something is pending (the busy byte or a prompt), unless the suppression flag is set.
  bool IsBusy() const { return !s_SuppressBusy && (m_Busy != 0 || m_PromptCount != 0); }

  uint32_t GetPromptCount() const { return m_PromptCount; }
  bool HasPrompt(const char* tag) const { return Find(tag) >= 0; }
  void SetResult(uint32_t result) { m_Result = result; }
  void SetBusy(bool busy) { m_Busy = busy ? 1 : 0; }
  static void SetSuppressBusy(bool on) { s_SuppressBusy = on; }

 private:
  int32_t Find(const char* tag) const {
    for (uint32_t i = 0; i < m_PromptCount; ++i)
      if (std::strcmp(m_Prompts[i].c_str(), tag ? tag : "") == 0) return static_cast<int32_t>(i);
    return -1;
  }

  static inline GenericScreen* s_Instance = nullptr;
  static inline bool s_SuppressBusy = false;
  static inline PromptRemovedFn s_PromptRemoved = nullptr;
  XString m_Prompts[kMaxPrompts];
  uint32_t m_PromptCount = 0;
  uint32_t m_Result = 0;
  uint8_t m_Busy = 0;
};
