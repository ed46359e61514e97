// The zip manager: the engine service that opens zip archives by file name or on a stream,
// and knows every archive that is alive.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XZip/IXZipManager.h"

class XZipArchive;

class XZipManager : public ZelObject<IXZipManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XZipManager)
  ZEL_DECLARE_CLASS(XZipManager, ZelSingletonClass)

 public:
  XZipManager();
  ~XZipManager() override;

  ZelResult OpenArchive(const char* name, IXStorage** out) override;
  ZelResult OpenArchiveStream(IXStream* stream, IXStorage** out) override;

  // The manager while one exists (no reference added).
  static XZipManager* GetSingleton();

  // Archives file and unfile themselves as they are made and destroyed (no references).
  void AddArchive(XZipArchive* archive);
  void RemoveArchive(XZipArchive* archive);
  uint32_t GetArchiveCount() const { return static_cast<uint32_t>(m_Archives.size()); }

 private:
  std::vector<XZipArchive*> m_Archives;
};
