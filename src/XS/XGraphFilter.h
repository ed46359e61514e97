// The graph filter: a chain of graph-filter actions run over one graph, one after the other,
// as a single action. Each action runs its Begin, its own Apply and its End in turn; the first
// negative result ends the chain and is returned.
#pragma once
#include <vector>

#include "XBase/ZelPtr.h"
#include "XS/IXGraphFilterAction.h"

class IXGraphFilter : public IXGraphFilterAction {
 public:
  // Appends the action (with a reference); 0.
  virtual ZelResult AddAction(IXGraphFilterAction* action) = 0;
  // Inserts the action before position index (with a reference); 0. index is within the chain
  // or at its end: the caller's duty.
  virtual ZelResult InsertAction(uint32_t index, IXGraphFilterAction* action) = 0;
  // Removes (and releases) the action at index, which the caller keeps within the chain; 0.
  virtual ZelResult RemoveAction(uint32_t index) = 0;
  // The action at index (no reference added); the caller keeps index within the chain.
  virtual IXGraphFilterAction* GetAction(uint32_t index) = 0;
  virtual uint32_t GetActionCount() = 0;
  // The first action whose class name is name exactly (case-sensitive), or 0xFFFFFFFF.
  virtual uint32_t FindActionByName(const char* name) = 0;
  // The first action whose class id is clsid, or 0xFFFFFFFF.
  virtual uint32_t FindActionByClsId(const _ZELGUID& clsid) = 0;
  // A switch the filter keeps for its users (1 at creation); the filter never reads it.
  virtual ZelResult SetOption(uint8_t option) = 0;
  virtual uint8_t GetOption() = 0;
};

class XGraphFilter : public ZelGraphFilterActionImpl<IXGraphFilter> {
  ZEL_DECLARE_OBJECT(XGraphFilter)
  ZEL_DECLARE_CLASS(XGraphFilter, XActionClass)

 public:
  XGraphFilter();
  ~XGraphFilter() override;

  // The chain over graph. The filter binds no handlers of its own and does not dispatch the
  // graph itself; an empty chain answers 0 without touching it.
  ZelResult Apply(XContainer* graph, void* a, void* b) override;

  ZelResult AddAction(IXGraphFilterAction* action) override;
  ZelResult InsertAction(uint32_t index, IXGraphFilterAction* action) override;
  ZelResult RemoveAction(uint32_t index) override;
  IXGraphFilterAction* GetAction(uint32_t index) override;
  uint32_t GetActionCount() override { return static_cast<uint32_t>(m_Actions.size()); }
  uint32_t FindActionByName(const char* name) override;
  uint32_t FindActionByClsId(const _ZELGUID& clsid) override;
  ZelResult SetOption(uint8_t option) override;
  uint8_t GetOption() override { return m_Option; }

  static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

 private:
  std::vector<ZelPtr<IXGraphFilterAction>> m_Actions;
  uint8_t m_Option = 1;
};
