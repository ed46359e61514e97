// The storage that searches an ordered list of storages, resolves mounts ("name:/rest") and
// can serve the opens of a fixed loading sequence from a pre-recorded load file.
#pragma once
#include <vector>

#include "XBase/IXStorage.h"
#include "XBase/XString.h"
#include "XBase/ZelObject.h"

class XLafStream;

// The load-file state and the mount table of a multi-storage.
struct XDiscHelp {
  static constexpr int32_t kMaxMappedPaths = 16;

  struct MappedPath {
    XString name;
    XString path;
    IXStorage* storage = nullptr;  // counted
  };

  int32_t lafDisableCount = 1;  // load-file mode is on while this is 0
  XLafStream* lafStream = nullptr;  // counted
  int32_t mappedCount = 0;
  MappedPath mapped[kMaxMappedPaths];
};

class XMultiStorage : public ZelObject<IXMultiStorage, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XMultiStorage)
  ZEL_DECLARE_CLASS(XMultiStorage, ZelClass)

 public:
  XMultiStorage() = default;
  ~XMultiStorage() override;

  ZelResult CreateStream(const char* name, uint32_t mode, IXStream** out) override;
  ZelResult OpenStream(const char* name, uint32_t mode, IXStream** out) override;
  ZelResult CreateStorage(const char* name, uint32_t mode, IXStorage** out) override;
  ZelResult OpenStorage(const char* name, uint32_t mode, IXStorage** out) override;
  ZelResult EnumElements(IXStorageEnum** out) override;
  ZelResult Reserved() override { return ZEL_E_NOTIMPL; }
  ZelResult EnableLafMode(bool enable) override;
  ZelResult SetLafStream(const char* name) override;
  // Replaces the entry of the same name (exact bytes) or adds one; 0x80000008 when the table
  // is full.
  ZelResult InsertMappedPath(const char* name, const char* path, IXStorage* storage) override;
  ZelResult RemoveMappedPath(const char*) override { return ZEL_OK; }
  // *storage (when asked for) receives the mount's storage with a reference, or null.
  ZelResult MapPath(const char* name, XString& path, IXStorage** storage) override;
  ZelResult SetObservers(XStorageObserverFn open, XStorageObserverFn close) override;

  ZelResult AddStorage(IXStorage* storage) override;
  ZelResult InsertStorage(IXStorage* storage) override;
  ZelResult SetWriteStorage(IXStorage* storage) override;
  uint32_t GetStorageCount() override { return static_cast<uint32_t>(m_Storages.size()); }
  IXStorage* GetStorage(uint32_t index) override;
  ZelResult RemoveStorage(IXStorage* storage) override;

  bool IsLafModeOn() const { return m_Disc.lafDisableCount == 0 && m_Disc.lafStream; }

 private:
  bool IsListed(IXStorage* storage) const;
  // Write storage first for writing and appending modes, then the list in order.
  template <class Fn>
  ZelResult Search(uint32_t mode, Fn&& open);

  std::vector<IXStorage*> m_Storages;  // counted
  IXStorage* m_WriteStorage = nullptr;  // counted
  XStorageObserverFn m_OnOpen = nullptr;
  XStorageObserverFn m_OnClose = nullptr;
  XDiscHelp m_Disc;
};
