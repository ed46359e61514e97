// The interface of every action that can run inside a graph filter: an action with a client,
// one counted reference that the action holds for whoever configured it. The filter itself,
// the clone action and the bound, mip-map, customise-textures and optimise-textures actions
// derive their interfaces from it.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

class IXGraphFilterAction : public IXAction {
 public:
  // Takes a reference to the new client before it lets go of the old one; 0.
  virtual ZelResult SetClient(ZelIUnknown* client) = 0;
  // The client (no reference added), or null.
  virtual ZelIUnknown* GetClient() = 0;
};

// The action part with the client of IXGraphFilterAction: graph-filter actions derive from
// this instead of ZelActionImpl. I is the action's own interface, derived from
// IXGraphFilterAction.
template <class I>
class ZelGraphFilterActionImpl : public ZelActionImpl<I> {
 public:
  ZelResult SetClient(ZelIUnknown* client) override {
    m_Client = client;
    return ZEL_OK;
  }
  ZelIUnknown* GetClient() override { return m_Client.Get(); }

 private:
  ZelPtr<ZelIUnknown> m_Client;
};
