// Turns the desktop's raw input into the four pads' records once per game tick. Stand-in
// until input translation exists: an instance only counts its updates.
#pragma once
#include <cstdint>

class RawInputTranslator {
 public:
  RawInputTranslator();
  virtual ~RawInputTranslator();
  RawInputTranslator(const RawInputTranslator&) = delete;
  RawInputTranslator& operator=(const RawInputTranslator&) = delete;

  // Null while none exists.
  static RawInputTranslator* GetInstance();
  virtual void Update();
  uint32_t GetUpdateCount() const { return m_Updates; }

 private:
  uint32_t m_Updates = 0;
};
