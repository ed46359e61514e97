// A small object holding one callback function; class objects offer the same interface.
#pragma once
#include "XBase/XBaseIds.h"
#include "XBase/ZelObject.h"

using XPublisherCallback = ZelResult (*)(void* a, void* b);

class IXPublisher : public ZelIUnknown {
 public:
  virtual ZelResult Call(void* a, void* b) = 0;
  virtual const _ZELGUID* GetPublisherId() = 0;
};

class IXCallbackPublisher : public IXPublisher {
 public:
  virtual ZelResult SetCallback(XPublisherCallback callback) = 0;
};

class ZelClass;

class XCallbackPublisher : public ZelObject<IXCallbackPublisher, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XCallbackPublisher)
  ZEL_DECLARE_CLASS(XCallbackPublisher, ZelClass)

 public:
  ZelResult Call(void* a, void* b) override;
  const _ZELGUID* GetPublisherId() override;
  ZelResult SetCallback(XPublisherCallback callback) override;
  ZelClass* GetClass() { return &s_Class; }

 private:
  XPublisherCallback m_Callback = nullptr;
};
