// The header record of a sound bank: format and tool versions, the number of sounds and the
// bank's name. Registered so that archives can hold it; no bank is loaded on this platform
// (every sound is a file of its own).
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"

class SoundBankHeader : public XContainer {
  ZEL_DECLARE_CLASS(SoundBankHeader, XContainerClass)

 public:
  uint16_t GetFileVersion() const { return m_FileVersion; }
  void SetFileVersion(uint16_t v) { m_FileVersion = v; }
  uint16_t GetToolVersion() const { return m_ToolVersion; }
  void SetToolVersion(uint16_t v) { m_ToolVersion = v; }
  uint32_t GetNumSounds() const { return m_NumSounds; }
  void SetNumSounds(uint32_t v) { m_NumSounds = v; }
  const XString& GetBankName() const { return m_BankName; }
  void SetBankName(const XString& v) { m_BankName = v; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint16_t m_FileVersion = 0;
  uint16_t m_ToolVersion = 0;
  uint32_t m_NumSounds = 0;
  XString m_BankName;
};
