#include "XBase/XBaseUnit.h"

#include "XBase/ComponentRegistry.h"
#include "XBase/XBaseIds.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XCallbackPublisher.h"
#include "XBase/XDxFieldManager.h"
#include "XBase/XTypeConverter.h"
#include "XBase/IXStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/XMultiStream.h"
#include "XBase/XNullStream.h"
#include "XBase/ZelClass.h"

XUnit g_XBaseUnit = {"XBase", nullptr, nullptr, &GUID_XBase, 0, 0, false};

namespace {
ZelResult NoOp() { return ZEL_OK; }
ZelResult ShutdownClassObservers() {
  ZelClearClassObservers();
  return ZEL_OK;
}

// String storage needs no set-up: the entry marks where string allocation starts and stops.
XAutoInit g_StringAllocEntry = {nullptr, "XStringAlloc", &NoOp, &NoOp, 120, &g_XBaseUnit, false};
XAutoInit g_ZelClassEntry = {nullptr, "ZelClass", nullptr, &ShutdownClassObservers, 0, &g_XBaseUnit, false};
// Empties the component tables at engine stop.
ZelResult ShutdownComponentRegistry() {
  ComponentRegistry::Clear();
  return ZEL_OK;
}
XAutoInit g_ComponentRegistryEntry = {nullptr, "ComponentRegistry", nullptr, &ShutdownComponentRegistry, 10, &g_XBaseUnit, false};
// Releases the process-wide default storage.
ZelResult ShutdownStorage() {
  SetDefaultStorage(nullptr);
  return ZEL_OK;
}
XAutoInit g_StorageEntry = {nullptr, "Storage", nullptr, &ShutdownStorage, 10, &g_XBaseUnit, false};
// The compound types print through the type converter; the base conversions fill its table.
XAutoInit g_ValueTypeEntry = {nullptr, "ValueType", &XInitValueTypeConverter, &XShutdownValueTypeConverter, 0, &g_XBaseUnit, false};
XAutoInit g_BaseTypeConvertersEntry = {nullptr, "BaseTypeConverters", &XInitBaseTypeConverters, &XShutdownBaseTypeConverters, 0, &g_XBaseUnit, false};
XAutoInit g_ZelmoEntry = {nullptr, "Zelmo", nullptr, &NoOp, -100, &g_XBaseUnit, false};
}  // namespace

void RegisterXBaseUnit() {
  ZelRegisterUnit(&g_XBaseUnit);
  XAutoInit::Register(&g_StringAllocEntry);
  XAutoInit::Register(&g_ValueTypeEntry);
  XAutoInit::Register(&g_ZelClassEntry);
  XAutoInit::Register(&g_BaseTypeConvertersEntry);
  XAutoInit::Register(&g_ComponentRegistryEntry);
  XAutoInit::Register(&g_StorageEntry);
  XAutoInit::Register(&g_ZelmoEntry);
}

void RegisterXBaseClasses() {
  ZelRegisterClass(ZelGetClassOfClasses());
  ZelRegisterClass(XCallbackPublisher::StaticClass());
  ZelRegisterClass(XTypeConverter::StaticClass());
  ZelRegisterClass(XDxFieldManager::StaticClass());
  ZelRegisterClass(XMultiStorage::StaticClass());
  ZelRegisterClass(XBufferedStream::StaticClass());
  ZelRegisterClass(XMultiStream::StaticClass());
  ZelRegisterClass(XNullStream::StaticClass());
  ZelRegisterClass(StaticNullStream::StaticClass());
}
