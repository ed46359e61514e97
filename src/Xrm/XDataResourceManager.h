// The store of data resources (named values), a singleton service the application creates
// and initialises at start. It holds the text resources that the language string tables
// bring: each with its name, section (the group it was loaded into) and flag word, in a
// fixed-size open-addressing table of "DRM.MaxInstances" slots. Banks of texts are loaded
// from and saved to "RURE" object archives whose root is an XDataBank.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

class XStringResourceDetails;
class XDataBank;
class IXSerializable;

class XDataResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XDataResourceManager)
  ZEL_DECLARE_CLASS(XDataResourceManager, ZelSingletonClass)

 public:
  // Flag bits of AddResource and the loads.
  static constexpr uint32_t kFlagAllowChange = 0x01;   // an existing resource may change
  static constexpr uint32_t kFlagKeepSection = 0x04;   // take the existing resource's section
  static constexpr uint32_t kFlagMoveSection = 0x08;   // move the existing resource first
  static constexpr uint32_t kFlagBinaryArchive = 0x20; // SaveBankFile writes a binary archive
  // Resource kinds.
  static constexpr uint32_t kTypeString = 4;
  static constexpr uint32_t kTypeNone = 8;
  static constexpr const char* kBankRootName = "DataResourceManagerBank";

  // Reads "DRM.MaxInstances" (3000) and "DRM.MaxHooks" (256).
  XDataResourceManager();
  ~XDataResourceManager() override;
  virtual ZelResult Initialize();
  // Releases every resource.
  virtual ZelResult Shutdown();

  // A text resource. New: stored with the flags less bits 0, 2 and 3 (0; 0x80000008 when the
  // table is full). Existing: 0x80000008 without bit 0; bit 3 moves it to section first;
  // with bit 2 or 3, or in the same section, the text is set (1 when it was unchanged);
  // otherwise 0x80000008.
  ZelResult AddResource(const char* name, const char* text, uint8_t section, uint32_t flags);
  // 0 and the stored text (valid until the resource changes); 0x80000008 when no resource of
  // that name exists or it is not a text.
  ZelResult GetString(const char* name, const char** text);
  // kTypeString and 0, or kTypeNone and 0x80000008 when the name is not found.
  ZelResult GetResourceType(const char* name, uint32_t* type);
  uint32_t GetNumResources() const { return m_Capacity - m_FreeCount; }
  // Every text of the section becomes the empty text; 0.
  ZelResult ClearSection(uint8_t section);

  // Loads a bank archive (file of the default storage, or bytes) and adds its entries in
  // section with flags OR each entry's flags. The read's failure, or 0x80000008 when the
  // root is not an XDataBank, is recorded as a load error (level 1) and returned.
  ZelResult LoadBankFile(const char* fileName, uint8_t section, uint32_t flags);
  ZelResult LoadBankData(const void* bytes, uint32_t length, uint8_t section, uint32_t flags);
  // Writes the resources of section, sorted by name, as a binary bank archive; needs flag bit
  // 5 (0x80000008 without it). The open error, the write error, or 0.
  ZelResult SaveBankFile(const char* fileName, uint8_t section, uint32_t flags);
  uint32_t GetLoadError() const { return m_LoadErrorLevel; }
  const XString& GetLoadErrorString() const { return m_LoadErrorText; }

  uint32_t GetMaxInstances() const { return m_Capacity; }
  uint32_t GetMaxHooks() const { return m_MaxHooks; }
  uint32_t GetInitializeCount() const { return m_Initializations; }

 private:
  struct Slot {
    ZelPtr<XStringResourceDetails> details;
    uint8_t section = 255;
  };
  // Found: the slot; not found: -1 with *insert the slot a new name takes (-1 when full).
  int32_t FindSlot(const char* name, int32_t* insert) const;
  ZelResult AddBank(XDataBank* bank, uint8_t section, uint32_t flags);
  ZelResult AddLoaded(ZelResult readResult, IXSerializable* root, uint8_t section, uint32_t flags);
  void ReportLoadError(uint32_t level, const char* text);

  uint32_t m_Capacity = 3000;
  uint32_t m_MaxHooks = 256;
  uint32_t m_Initializations = 0;
  std::vector<Slot> m_Slots;
  uint32_t m_FreeCount = 0;
  uint32_t m_LoadErrorLevel = 0;
  XString m_LoadErrorText;
};

// The service (created on first request).
XDataResourceManager* GetDataResourceManager();
