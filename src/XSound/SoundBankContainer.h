// A sound bank as an archive holds it: its header, one header per sound in bank order, and
// all the sounds' bytes. Registered for archives; no bank is loaded on this platform.
#pragma once
#include <cstdint>

#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class SoundBankHeader;
class ZelSoundHeader;

class SoundBankContainer : public XContainer {
  ZEL_DECLARE_CLASS(SoundBankContainer, XContainerClass)

 public:
  SoundBankContainer() = default;
  ~SoundBankContainer() override;

  SoundBankHeader* GetHeader() const { return m_Header; }
  // Holds a reference to the new header and lets the old one go.
  void SetHeader(SoundBankHeader* header);

  uint32_t GetSoundHeaderCount() const { return m_SoundHeaders.GetCount(); }
  // Null past the end or for an element of another class.
  ZelSoundHeader* GetSoundHeader(uint32_t index) const;
  void AppendSoundHeader(ZelSoundHeader* header);

  // Changed only through the engine's array operations, which keep shared arrays
  // copy-on-write.
  XMField<XContainer*> m_SoundHeaders;
  XMField<uint8_t> m_RawSoundData;

  static ZelResult InitClass(ZelClass* cls);

 private:
  SoundBankHeader* m_Header = nullptr;
};
