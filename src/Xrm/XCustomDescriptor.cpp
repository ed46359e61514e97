/*
 * Loads, prepares and instantiates custom resources whose behaviour comes from game callbacks.
 * Read brings in table indexes, Prepare turns them into function pointers and a value through the
 * current graphical resource manager, and PostLoad then runs the init callback, which can hand
 * over the template graph by SetCustomData. CreateInstance takes instances from the pool and lets
 * the second callback finish or refuse them. When the last instance has gone, the template's
 * texture handles are dropped while the graph stays.
 */
#include "Xrm/XCustomDescriptor.h"

#include "XBase/Zelmo.h"
#include "XCtr/XAction.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureStage.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XCustomDescriptor, "XCustomDescriptor", CLSID_XCustomDescriptor, &g_XrmUnit, 0);
ZelClass XCustomDescriptor::s_Class(&s_XCustomDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                    &ZelFactory<XCustomDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);

namespace {
const char kFlagsField[] = "Flags";
const char kSceneIndexField[] = "SceneIndex";
const char kInitCallbackField[] = "InitCallbackIndex";
const char kInitInstCallbackField[] = "InitInstCallbackIndex";
const char kCustomDataField[] = "CustomDataIndex";

// A shape's shader lets go of its texture handle.
ZelResult DropTextureHandle(XActionBase*, XContainer* object) {
  // The cast holds because this function is bound for XShape alone.
  XrmDropTextureHandle(XSCast<XSimpleShader>(static_cast<XShape*>(object)->GetShader()));
  return ZEL_OK;
}
}  // namespace

XCustomDescriptor::XCustomDescriptor() = default;
XCustomDescriptor::~XCustomDescriptor() = default;

ZelResult XCustomDescriptor::Write(IXObjectOutputStream* out) {
  ZelResult r = XBaseResourceDescriptor::Write(out);
  // Each step runs only if the one before succeeded, so the first failure is the one returned.
  // Read must take the fields in this same order.
  if (r >= 0) r = out->WriteUint16(m_Flags, kFlagsField, false);
  if (r >= 0) r = out->WriteUint8(GetSceneIndex(), kSceneIndexField, false);
  if (r >= 0) r = out->WriteInt32(m_InitCallbackIndex, kInitCallbackField, false);
  if (r >= 0) r = out->WriteInt32(m_InitInstCallbackIndex, kInitInstCallbackField, false);
  if (r >= 0) r = out->WriteInt32(m_CustomDataIndex, kCustomDataField, false);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XCustomDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  if (r < 0) return r;
  // Read into a local because the scene index is set through its setter.
  uint8_t scene = 0;
  if ((r = in->ReadUint16(&m_Flags, kFlagsField)) < 0) return r;
  if ((r = in->ReadUint8(&scene, kSceneIndexField)) < 0) return r;
  SetSceneIndex(scene);
  if ((r = in->ReadInt32(&m_InitCallbackIndex, kInitCallbackField)) < 0) return r;
  if ((r = in->ReadInt32(&m_InitInstCallbackIndex, kInitInstCallbackField)) < 0) return r;
  r = in->ReadInt32(&m_CustomDataIndex, kCustomDataField);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XCustomDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  if (old->GetType() != kResourceTypeCustom) return ZEL_E_FAIL;
  auto* from = static_cast<XCustomDescriptor*>(old);
  // Only resolved values are taken over; the indexes, the flags and the template of the old
  // descriptor are not.
  m_InitCallback = from->m_InitCallback;
  m_InstanceCallback = from->m_InstanceCallback;
  m_CustomValue = from->m_CustomValue;
  SetSceneIndex(from->GetSceneIndex());
  // Prepare can replace what was just copied: an index of this descriptor other than -1 is looked
  // up again, while -1 keeps the copied callback.
  return Prepare();
}

ZelResult XCustomDescriptor::Prepare() {
  // Without a current manager the look-ups are skipped and only the scene is prepared.
  if (XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent()) {
    XCallbackFunction f = nullptr;
    if (m_InitCallbackIndex != -1) {
      // Cleared first, so a failed look-up leaves no callback from an earlier Prepare or CopyFrom.
      m_InitCallback = nullptr;
      if (grm->GetCallbackFunction(static_cast<uint32_t>(m_InitCallbackIndex), &f) >= 0)
        m_InitCallback = reinterpret_cast<XDescriptorCallback>(f);
    }
    if (m_InitInstCallbackIndex != -1) {
      m_InstanceCallback = nullptr;
      if (grm->GetCallbackFunction(static_cast<uint32_t>(m_InitInstCallbackIndex), &f) >= 0)
        m_InstanceCallback = reinterpret_cast<XInstanceCallback>(f);
    }
    uintptr_t value = 0;
    if (m_CustomDataIndex != -1 && grm->GetCustomData(static_cast<uint32_t>(m_CustomDataIndex), &value) >= 0)
      m_CustomValue = value;
  }
  PrepareScene();
  return ZEL_OK;
}

ZelResult XCustomDescriptor::PostLoad() {
  if (!IsPrepared()) return ZEL_E_FAIL;
  if (m_InitCallback) m_InitCallback(this);
  return ZEL_OK;
}

ZelResult XCustomDescriptor::Unprepare() {
  // Gives up this descriptor's reference only; callbacks and custom value stay for a later
  // Prepare.
  m_Template.Reset();
  SetPrepared(false);
  return ZEL_OK;
}

ZelResult XCustomDescriptor::CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) {
  if (!out) return ZEL_E_POINTER;
  IXResourceInstance* made = nullptr;
  // The new instance stays in a local until it is complete, so a failure leaves *out as it was.
  const ZelResult r = Pool::CreateInstance(this, &made, scene, realtime);
  if (r < 0) return r;
  // A result that is not negative counts as success and is passed on to the caller unchanged.
  const ZelResult finished = m_InstanceCallback ? m_InstanceCallback(made) : ZEL_OK;
  if (finished < 0) {
    // The caller sees a failure and keeps no instance: it goes back to the pool at once.
    made->Release();
    return finished;
  }
  // The caller's old instance is let go only now, so *out must be null or a valid instance on
  // entry.
  if (*out) (*out)->Release();
  *out = made;
  return finished;
}

ZelResult XCustomDescriptor::OnLastInstanceReleased() {
  XBaseResourceDescriptor::OnLastInstanceReleased();
  if (!m_Template) return ZEL_OK;
  ZelIUnknown* made = ZelCreateInstance(CLSID_XAction);
  // Without the action the handles simply stay, and the call still succeeds.
  if (!made) return ZEL_OK;
  ZelPtr<XAction> action(static_cast<XAction*>(static_cast<IXAction*>(made)));
  action->GetDispatchTable()->AddBinding(XShape::StaticClass(), &DropTextureHandle, 0);
  // Walks the template and calls DropTextureHandle for the shapes it meets.
  action->Apply(m_Template.Get(), nullptr, nullptr);
  return ZEL_OK;
}

void XCustomDescriptor::SetCustomData(XContainer* graph) { m_Template = graph; }
