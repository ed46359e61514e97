#include "XS/XStateManagerSingleton.h"

#include <new>

namespace {
XStateManagerSingleton* g_Current = nullptr;
ZelClass* g_StateClass = nullptr;
}  // namespace

ZEL_BEGIN_INTERFACE_MAP(XStateManagerSingleton)
ZEL_INTERFACE_ENTRY(IZelClassObserver)
ZEL_END_INTERFACE_MAP()

ZelResult XStateManagerSingleton::Create() {
  if (g_Current) return ZEL_OK;
  void* mem = ZelAlloc(sizeof(XStateManagerSingleton));
  g_Current = new (mem) XStateManagerSingleton();
  ZelAddClassObserver(g_Current);
  return ZEL_OK;
}

ZelResult XStateManagerSingleton::Destroy() {
  XStateManagerSingleton* s = g_Current;
  if (!s) return ZEL_OK;
  ZelRemoveClassObserver(s);
  g_Current = nullptr;
  s->~XStateManagerSingleton();
  ZelFree(s);
  return ZEL_OK;
}

XStateManagerSingleton* XStateManagerSingleton::GetCurrent() { return g_Current; }

void XStateManagerSingleton::SetStateClass(ZelClass* cls) { g_StateClass = cls; }

XStateManagerSingleton::~XStateManagerSingleton() {
  if (m_State) m_State->Release();
}

void XStateManagerSingleton::OnClassInitialized(ZelClass* cls) {
  if (!cls || cls != g_StateClass) return;
  ZelIUnknown* state = cls->CreateInstance();
  if (!state) return;
  state->AddRef();
  if (m_State) m_State->Release();
  m_State = state;
}
