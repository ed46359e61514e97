/*
 * Answers interface queries for an emitter's state and destroys it when the last reference is
 * released.
 */
#include "XSPx/BaseEmitterState.h"

#include "XBase/ZelGuid.h"

BaseEmitterState::~BaseEmitterState() = default;

ZelResult BaseEmitterState::QueryInterface(const _ZELGUID& iid, void** out) {
  if (!out) return ZEL_E_POINTER;
  if (iid == IID_ZelIUnknown) {
    AddRef();
    *out = static_cast<ZelIUnknown*>(this);
    return ZEL_OK;
  }
  *out = nullptr;
  return ZEL_E_NOINTERFACE;
}

// The count starts at 0, so a new state needs an AddRef before its first Release.
uint32_t BaseEmitterState::AddRef() { return m_RefCount++; }

uint32_t BaseEmitterState::Release() {
  const uint32_t left = --m_RefCount;
  if (left == 0) delete this;
  return left;
}
