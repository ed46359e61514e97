// The cull/sort action: turns the scene graphs of one frame into one flat, ordered display list
// for the draw action. It walks each scene under that scene's camera, keeps the model-view
// matrix through the transform nodes, routes every shape it reaches into a sort bin, records
// the matrix and projection in force for it, and, asked for the result, sorts each bin by its
// mode and writes the list: per bin an optional prefix, then projection entries, matrix entries
// and shapes (an entry only where it changes), then an optional suffix.
//
// Per frame: Reset, one Apply per scene (each with its own camera), one GetResult. Nothing is
// allocated per shape once a frame's sizes have been seen: entries come from pools and an arena
// rewound by Reset, and the bins and the display list keep their capacity.
#pragma once
#include <vector>

#include "XBase/XBlockArena.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XMath/XBoundSphere.h"
#include "XMath/XMatrix4.h"
#include "XS/XCullSortPool.h"
#include "XS/XMatrixEntry.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XSIds.h"

class IXCamera;
class XShape;
struct XComponentData;

class IXCullSortAction : public IXAction {
 public:
  // Filtered results: room for 2 x count entries in the display list.
  virtual ZelResult SetResultCapacity(uint32_t count) = 0;
  // The camera of the next runs (held).
  virtual ZelResult SetCamera(IXCamera* camera) = 0;
  virtual IXCamera* GetCamera() = 0;
  // A change replaces the result container by a new unfiltered one (true) or display list.
  virtual ZelResult SetUnfilteredResult(bool on) = 0;
  virtual ZelResult Commit() = 0;
  // The display list of the frame (sorted and written once per frame); null in unfiltered mode.
  virtual XContainer* GetResult() = 0;
  // The start of a frame: rewinds the entries and empties every bin.
  virtual ZelResult Reset() = 0;
  // New bins sort by key; prefixes and suffixes follow the count.
  virtual ZelResult SetBinCount(uint32_t count) = 0;
  virtual uint32_t GetBinCount() = 0;
  virtual ZelResult SetBinSortMode(uint32_t bin, uint32_t mode) = 0;
  virtual uint32_t GetBinSortMode(uint32_t bin) = 0;
  // which: 0 the opaque bin, 1 the transparent bin of the shapes reached now.
  virtual ZelResult SetDefaultBin(uint32_t which, uint8_t bin) = 0;
  virtual ZelResult SetCullEnabled(bool on) = 0;
  virtual bool GetCullEnabled() = 0;
  virtual uint8_t GetDefaultBin(uint32_t which) = 0;
  // Frame time in seconds.
  virtual ZelResult SetTime(float seconds) = 0;
  virtual float GetTime() = 0;
  // Containers written before and after a bin's entries (held; null removes).
  virtual ZelResult SetBinPrefix(uint32_t bin, XContainer* prefix) = 0;
  virtual ZelResult SetBinSuffix(uint32_t bin, XContainer* suffix) = 0;
  // The visibility test of a group: 0 skips it. This one answers 2 (inside) for every sphere
  // and leaves the active plane mask at 0 for the subtree.
  virtual int32_t TestBounds(const XBoundSphere* sphere, uint32_t planeMask) = 0;
};

class XCullSortAction : public ZelActionImpl<IXCullSortAction> {
  ZEL_DECLARE_OBJECT(XCullSortAction)
  ZEL_DECLARE_CLASS(XCullSortAction, XActionClass)

 public:
  // Sort modes of a bin.
  static constexpr uint32_t kSortByKey = 0;          // smaller key first
  static constexpr uint32_t kSortBackToFront = 1;    // smaller depth first
  static constexpr uint32_t kSortFrontToBack = 2;    // larger depth first
  static constexpr uint32_t kSortNone = 3;           // traversal order
  static constexpr uint32_t kSortDisabled = 4;       // shapes routed to the bin are dropped
  static constexpr uint32_t kMatrixChunk = 512;
  static constexpr uint32_t kProjectionChunk = 32;
  // Object flag bits read here.
  static constexpr uint32_t kHiddenFlag = 0x04000000;
  static constexpr uint32_t kNoSkeletonsFlag = 0x20000000;

  // One shape of the frame. Both indices are kept whole: a frame may have any number of
  // matrix entries and projections.
  struct ShapeEntry {
    XShape* shape;
    uint32_t key;
    float depth;             // view-space z of the bounds' centre, for the depth-sorted bins
    uint32_t matrixIndex;    // in the frame's matrix entries
    uint32_t projectionIndex;  // in the frame's projection entries
    uint32_t order;            // its place in its bin as met, which breaks ties in the sorts
  };
  struct ShapeBin {
    std::vector<ShapeEntry*> entries;
    uint32_t mode = kSortByKey;
  };
  struct BinSelectorEntry {
    uint8_t opaque;
    uint8_t transparent;
  };

  XCullSortAction();
  ~XCullSortAction() override;

  ZelResult PreApply(XContainer* root) override;
  ZelResult PostApply(XContainer* root) override;

  ZelResult SetResultCapacity(uint32_t count) override;
  ZelResult SetCamera(IXCamera* camera) override;
  IXCamera* GetCamera() override { return m_Camera.Get(); }
  ZelResult SetUnfilteredResult(bool on) override;
  ZelResult Commit() override { return ZEL_OK; }
  XContainer* GetResult() override;
  ZelResult Reset() override;
  ZelResult SetBinCount(uint32_t count) override;
  uint32_t GetBinCount() override { return static_cast<uint32_t>(m_Bins.size()); }
  ZelResult SetBinSortMode(uint32_t bin, uint32_t mode) override;
  uint32_t GetBinSortMode(uint32_t bin) override;
  ZelResult SetDefaultBin(uint32_t which, uint8_t bin) override;
  ZelResult SetCullEnabled(bool on) override;
  bool GetCullEnabled() override { return m_CullEnabled; }
  uint8_t GetDefaultBin(uint32_t which) override;
  ZelResult SetTime(float seconds) override;
  float GetTime() override { return m_Time; }
  ZelResult SetBinPrefix(uint32_t bin, XContainer* prefix) override;
  ZelResult SetBinSuffix(uint32_t bin, XContainer* suffix) override;
  int32_t TestBounds(const XBoundSphere* sphere, uint32_t planeMask) override;

  // For inspection: the frame's entries so far and the storage behind them.
  uint32_t GetMatrixEntryCount() const { return static_cast<uint32_t>(m_MatrixEntries.size()); }
  uint32_t GetProjectionEntryCount() const { return static_cast<uint32_t>(m_ProjectionEntries.size()); }
  uint32_t GetMatrixChunkCount() const { return m_MatrixPool.GetChunkCount(); }
  uint32_t GetProjectionChunkCount() const { return m_ProjectionPool.GetChunkCount(); }
  uint32_t GetArenaBlockCount() const { return m_Arena.GetBlockCount(); }

  // "XCullSortAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnInteriorNode(XActionBase* action, XContainer* object);
  static ZelResult OnGroup(XActionBase* action, XContainer* object);
  static ZelResult OnMatrix(XActionBase* action, XContainer* object);
  static ZelResult OnBone(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnBinSelector(XActionBase* action, XContainer* object);
  static ZelResult OnBinModifier(XActionBase* action, XContainer* object);
  static ZelResult OnSkin(XActionBase* action, XContainer* object);
  static ZelResult OnDetailSwitch(XActionBase* action, XContainer* object);
  // Re-stamps the pooled entries of every live cull/sort action.
  static void StampAll();

  void AddShape(uint32_t bin, XShape* shape);
  void SortBins();

  float m_Time = 0.0f;
  uint32_t m_ActivePlaneMask = 0;
  uint32_t m_MatrixGeneration = 0;
  uint32_t m_EmittedGeneration = 0;
  const XMatrix4* m_CurrentMatrix = &XMatrix4::Identity;
  XMatrixEntry* m_LastMatrixEntry = nullptr;
  bool m_CullEnabled = true;
  bool m_SkeletonsEnabled = true;
  bool m_Unfiltered = false;
  bool m_HasNewResults = false;
  ZelPtr<IXCamera> m_Camera;
  ZelPtr<XContainer> m_DisplayList;
  XCullSortPool<XMatrixEntry, kMatrixChunk> m_MatrixPool;
  XCullSortPool<XProjectionMatrixEntry, kProjectionChunk> m_ProjectionPool;
  uint32_t m_CurrentSortKey = 0;
  XBlockArena m_Arena;
  std::vector<XMatrixEntry*> m_MatrixEntries;
  std::vector<XProjectionMatrixEntry*> m_ProjectionEntries;
  uint32_t m_CurrentProjection = 0;
  std::vector<ShapeBin> m_Bins;
  BinSelectorEntry m_CurrentBins = {1, 2};
  std::vector<BinSelectorEntry> m_BinStack;
  std::vector<ZelPtr<XContainer>> m_BinPrefixes;
  std::vector<ZelPtr<XContainer>> m_BinSuffixes;
  uint32_t m_SuppressBinChanges = 0;
  XCullSortAction* m_NextLive = nullptr;  // the list of live cull/sort actions
};
