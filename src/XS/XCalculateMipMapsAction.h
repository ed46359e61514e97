// The mip-map action: fills in the mip levels of every image it reaches, each level the
// reduction of the level above.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXCalculateMipMapsAction : public IXAction {
 public:
  // An object held for the caller; nothing uses it.
  virtual ZelResult SetClient(ZelIUnknown* client) = 0;
  virtual ZelIUnknown* GetClient() = 0;
  // On: levels are recomputed even when an image has as many as its size calls for.
  virtual ZelResult SetForce(bool force) = 0;
  virtual bool GetForce() = 0;
};

class XCalculateMipMapsAction : public ZelActionImpl<IXCalculateMipMapsAction> {
  ZEL_DECLARE_OBJECT(XCalculateMipMapsAction)
  ZEL_DECLARE_CLASS(XCalculateMipMapsAction, XActionClass)

 public:
  XCalculateMipMapsAction();
  ~XCalculateMipMapsAction() override;

  ZelResult SetClient(ZelIUnknown* client) override;
  ZelIUnknown* GetClient() override { return m_Client.Get(); }
  ZelResult SetForce(bool force) override;
  bool GetForce() override { return m_Force; }

  // The levels an image of that size has down to 1 x 1: the significant bits of the larger side.
  static uint32_t LevelCount(uint32_t width, uint32_t height);
  // Gives the image every level from its level 0 (unless it has them already and force is
  // off). An image that fails its layout check, or has no pixels, is left as it is.
  static void BuildChain(class XImage* image, bool force);

  // "XCalculateMipMapsAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnImage(XActionBase* action, XContainer* object);

  ZelPtr<ZelIUnknown> m_Client;
  bool m_Force = false;
};
