// The draw actions: what every draw action shares (time, the current model-view transform, the
// current font, the state manager, the render context and the default attributes), and the
// abstract XDrawAction whose handler record the OpenGL action inherits. XDrawAction itself
// draws nothing: its Apply, Begin and End answer 0x80000001.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XMath/XMatrix4.h"
#include "XS/IXRenderContext.h"
#include "XS/XSIds.h"
#include "XS/XStateManager.h"

class XAttribute;
class XShader;
struct XComponentData;

class IXDrawAction : public IXAction {
 public:
  // Holds the context; an action may refuse a context it cannot draw through (0x80000003,
  // the context left empty).
  virtual ZelResult SetContext(IXRenderContext* context) = 0;
  virtual IXRenderContext* GetContext() = 0;
  // Bytes of the per-frame vertex scratch memory, taken at the first Begin.
  virtual ZelResult SetStreamBufferCapacity(uint32_t bytes) = 0;
  virtual const XMatrix4* GetTransform() = 0;
  // Copies the matrix; the next shape loads it.
  virtual ZelResult SetTransform(const XMatrix4* matrix) = 0;
  // The font sprite sets and screen text take their glyph tables from (not counted).
  virtual ZelResult SetFont(XShader* font) = 0;
  virtual XShader* GetFont() = 0;
  // Replaces the default of the attribute's state slot, or appends it; the state manager then
  // takes the whole list as its defaults.
  virtual ZelResult AddDefaultAttribute(XAttribute* attribute) = 0;
  // Removes the default of exactly that class from the list (the state manager keeps what it
  // was last given); 0x80000008 when there is none.
  virtual ZelResult RemoveDefaultAttribute(const ZelClass* cls) = 0;
  virtual XAttribute* const* GetDefaultAttributes(uint32_t& count) = 0;
  // The state manager's defaults by slot.
  virtual XAttribute* const* GetAllDefaultAttributes(uint32_t& count) = 0;
  virtual ZelResult SetTime(float seconds) = 0;
  virtual float GetTime() = 0;
  virtual XStateManager* GetStateManager() = 0;
};

// The action part of every draw action: what the handlers of "XDrawAction_Methods" read.
class XDrawActionBase : public XActionBase {
 public:
  // Copies the matrix and marks it for loading by the next shape.
  void StoreTransform(const XMatrix4& matrix) {
    m_Transform = matrix;
    m_TransformChanged = true;
  }

  float m_Time = 0.0f;
  XMatrix4 m_Transform = XMatrix4::Identity;
  bool m_TransformChanged = true;  // the next shape loads m_Transform
  XShader* m_Font = nullptr;       // set by the font handlers; not counted
  ZelPtr<XStateManager> m_StateManager;
  ZelPtr<IXRenderContext> m_Context;
  std::vector<ZelPtr<XAttribute>> m_DefaultAttributes;  // at most one per state slot
  std::vector<XAttribute*> m_DefaultList;               // the same, as the list handed out
};

// IXDrawAction over the shared part, for the draw action classes.
template <class I>
class IXDrawActionImpl : public ZelActionImpl<I, XDrawActionBase> {
 public:
  ZelResult SetContext(IXRenderContext* context) override {
    this->m_Context = context;
    return ZEL_OK;
  }
  IXRenderContext* GetContext() override { return this->m_Context.Get(); }
  ZelResult SetStreamBufferCapacity(uint32_t) override { return ZEL_E_NOTIMPL; }
  const XMatrix4* GetTransform() override { return &this->m_Transform; }
  ZelResult SetTransform(const XMatrix4* matrix) override {
    if (!matrix) return ZEL_E_POINTER;
    this->StoreTransform(*matrix);
    return ZEL_OK;
  }
  ZelResult SetFont(XShader* font) override {
    this->m_Font = font;
    return ZEL_OK;
  }
  XShader* GetFont() override { return this->m_Font; }
  ZelResult AddDefaultAttribute(XAttribute* attribute) override;
  ZelResult RemoveDefaultAttribute(const ZelClass* cls) override;
  XAttribute* const* GetDefaultAttributes(uint32_t& count) override {
    count = static_cast<uint32_t>(this->m_DefaultList.size());
    return this->m_DefaultList.data();
  }
  XAttribute* const* GetAllDefaultAttributes(uint32_t& count) override {
    if (!this->m_StateManager) {
      count = 0;
      return nullptr;
    }
    return this->m_StateManager->GetDefaults(&count);
  }
  ZelResult SetTime(float seconds) override {
    this->m_Time = seconds;
    return ZEL_OK;
  }
  float GetTime() override { return this->m_Time; }
  XStateManager* GetStateManager() override { return this->m_StateManager.Get(); }
};

// The list of defaults after an add or a removal (shared by every draw action class).
namespace XDrawDefaults {
ZelResult Add(XDrawActionBase* action, XAttribute* attribute);
ZelResult Remove(XDrawActionBase* action, const ZelClass* cls);
}  // namespace XDrawDefaults

template <class I>
ZelResult IXDrawActionImpl<I>::AddDefaultAttribute(XAttribute* attribute) {
  return XDrawDefaults::Add(this, attribute);
}
template <class I>
ZelResult IXDrawActionImpl<I>::RemoveDefaultAttribute(const ZelClass* cls) {
  return XDrawDefaults::Remove(this, cls);
}

class XDrawAction : public IXDrawActionImpl<IXDrawAction> {
  ZEL_DECLARE_OBJECT(XDrawAction)
  ZEL_DECLARE_CLASS(XDrawAction, XActionClass)

 public:
  XDrawAction() = default;
  ~XDrawAction() override = default;

  // Abstract: only derived draw actions draw.
  ZelResult Apply(XContainer*, void*, void*) override { return ZEL_E_NOTIMPL; }
  ZelResult PreApply(XContainer*) override { return ZEL_E_NOTIMPL; }
  ZelResult PostApply(XContainer*) override { return ZEL_E_NOTIMPL; }

  // The handlers of "XDrawAction_Methods", which the derived draw actions call too.
  static ZelResult OnMatrixEntry(XActionBase* action, XContainer* object);
  static ZelResult OnProjectionMatrixEntry(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnTexFont(XActionBase* action, XContainer* object);

  // "XDrawAction_Methods".
  static XComponentData* MethodsRecord();
};
