// The owner of every GL texture and display list the renderer makes. Each GL name is tied to
// the scene-graph object it belongs to (a texture stage, a geometry) through the dynamic field
// "OpenGLHandle": when the owner dies its field lets the name's record go, which deletes the
// name; when the context is destroyed every name is deleted and its owner forgets it.
//
// GL names are made and deleted only on the thread that has the context current: a record let
// go on another thread queues its name, and the next draw action's Begin deletes it.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "XBase/XDxFieldManager.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XSOGL/XSOglIds.h"

class XContainer;
class XOglApiResourceManager;

class IXOglApiResourceManager : public ZelIUnknown {
 public:
  // A record of the name for owner (a texture stage), held by the owner's field; 0.
  virtual ZelResult RegisterTexture(XContainer* owner, uint32_t name) = 0;
  // Removes the owner's record from the list and zeroes the stage's ApiHandle; 0x80000008 when
  // the owner has none.
  virtual ZelResult UnregisterTexture(XContainer* owner) = 0;
  // The same for a geometry's display list (its display-list handle is zeroed).
  virtual ZelResult RegisterDisplayList(XContainer* owner, uint32_t list) = 0;
  virtual ZelResult UnregisterDisplayList(XContainer* owner) = 0;
  // Deletes every name tracked, zeroing each owner's handle; 0.
  virtual ZelResult ReleaseAll() = 0;
  // The GL name in the owner's field; 0 when none.
  virtual uint32_t GetHandle(XContainer* owner) = 0;
  virtual ZelClass* GetClass() = 0;
};

// One GL name: counted by the owner's field only; at zero it deletes its name.
class XOglApiResource : public ZelObject<ZelIUnknown, ZEL::OnStack> {
 public:
  enum Kind : int32_t { kTexture = 0, kDisplayList = 1 };

  XOglApiResource(Kind kind, uint32_t handle, XContainer* owner, XOglApiResourceManager* manager)
      : m_Kind(kind), m_Handle(handle), m_Owner(owner), m_Manager(manager) {}
  ~XOglApiResource() override = default;

  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  uint32_t AddRef() override { return ZelAddRefImpl(); }
  uint32_t Release() override { return ZelReleaseImpl(); }

  Kind GetKind() const { return m_Kind; }
  uint32_t GetHandle() const { return m_Handle; }
  XContainer* GetOwner() const { return m_Owner; }

 private:
  friend class XOglApiResourceManager;
  // Deletes the GL name (or queues it, off the context's thread) and leaves the list.
  void ZelFinalRelease() override;

  Kind m_Kind;
  uint32_t m_Handle;
  XContainer* m_Owner;                // not counted
  XOglApiResourceManager* m_Manager;  // not counted
  bool m_Listed = true;
};

class XOglApiResourceManager : public ZelObject<IXOglApiResourceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XOglApiResourceManager)
  ZEL_DECLARE_CLASS(XOglApiResourceManager, ZelSingletonClass)

 public:
  static constexpr char kFieldName[] = "OpenGLHandle";

  // Finds or declares the "OpenGLHandle" field.
  XOglApiResourceManager();
  ~XOglApiResourceManager() override;

  // The service, made on first use (no reference added).
  static XOglApiResourceManager* GetService();

  ZelResult RegisterTexture(XContainer* owner, uint32_t name) override;
  ZelResult UnregisterTexture(XContainer* owner) override;
  ZelResult RegisterDisplayList(XContainer* owner, uint32_t list) override;
  ZelResult UnregisterDisplayList(XContainer* owner) override;
  ZelResult ReleaseAll() override;
  uint32_t GetHandle(XContainer* owner) override;
  ZelClass* GetClass() override { return &s_Class; }

  // Deletes the names queued by records let go off the context's thread. On that thread only.
  void DeletePending();
  uint32_t GetRecordCount() const { return static_cast<uint32_t>(m_Records.size()); }
  uint32_t GetPendingCount();

 private:
  friend class XOglApiResource;
  ZelResult Register(XOglApiResource::Kind kind, XContainer* owner, uint32_t handle);
  ZelResult Unregister(XOglApiResource::Kind kind, XContainer* owner);
  // Takes the record off the list (it stays alive while its field holds it).
  void Unlist(XOglApiResource* record);
  // Deletes a name now, or queues it when this is not the context's thread.
  void DeleteName(XOglApiResource::Kind kind, uint32_t handle);
  static void ZeroOwnerHandle(XOglApiResource::Kind kind, XContainer* owner);

  ZelPtr<IXDxRefDescriptor> m_Field;
  std::vector<XOglApiResource*> m_Records;  // registration order; each owned by its field
  ZelPtr<IXDxFieldManager> m_FieldManager;
  std::mutex m_PendingLock;  // the queue is filled from any thread
  std::vector<std::pair<XOglApiResource::Kind, uint32_t>> m_Pending;
};
