/*
 * Holds the shared trace and gives each probe class its runtime description: a class id, a record
 * with its name, and a static class object that ties it to a base class and a factory. MakeProbe
 * creates its objects through these class objects. The names in the records are test data too,
 * because the schedule orders tasks due at the same time by class name when split mode is off.
 */
#include "TestProbes.h"

#include "XApp/XAppUnit.h"

std::vector<std::string>& Trace() {
  // Built on the first call, so it exists whenever a probe first writes to it. It keeps growing
  // until a caller clears it.
  static std::vector<std::string> trace;
  return trace;
}

ZEL_GUID(CLSID_ProbeService, 0x43771838, 0x5e15, 0x4023, 0xab, 0xb1, 0x08, 0x12, 0x3b, 0x56, 0x7a, 0x2d);
ZEL_GUID(CLSID_ProbeLogicA, 0xa9782037, 0xf6cb, 0x4360, 0x95, 0x7e, 0x1d, 0xd1, 0x84, 0xaa, 0x4f, 0xd7);
ZEL_GUID(CLSID_ProbeLogicB, 0x35297c93, 0xb63a, 0x4489, 0x9c, 0xda, 0x44, 0xa9, 0x8c, 0x45, 0xef, 0xa4);
ZEL_GUID(CLSID_ProbeLogicDerived, 0xa8f32132, 0x34b6, 0x4a19, 0x82, 0x34, 0xd9, 0x82, 0x77, 0x80, 0x81, 0x21);
ZEL_GUID(CLSID_Probe, 0x5c1e7a02, 0x93d4, 0x4b6e, 0x8f, 0x21, 0x6a, 0x0b, 0xd3, 0x47, 0x19, 0xe8);
ZEL_GUID(CLSID_Pz, 0x7e40b9c5, 0x2a18, 0x4f73, 0xb5, 0x6c, 0x0e, 0x92, 0x4d, 0x31, 0xa8, 0x5f);
ZEL_GUID(CLSID_ProbeEntity, 0xd45da141, 0x7e87, 0x4cda, 0xa3, 0x1b, 0x91, 0xc8, 0x4a, 0x5d, 0x49, 0xd5);
ZEL_GUID(CLSID_ProbeTask, 0x41f53c36, 0x049d, 0x4db2, 0x83, 0xbb, 0x77, 0xbd, 0x61, 0xb5, 0x71, 0x21);

ZEL_CLASS_RECORD(ProbeService, "ProbeService", CLSID_ProbeService, &g_XAppUnit, 0);
XServiceClass ProbeService::s_Class(&s_ProbeService_Record, Service::StaticClass(), &ZelFactory<ProbeService>);
ZEL_CLASS_RECORD(ProbeLogicA, "ProbeLogicA", CLSID_ProbeLogicA, &g_XAppUnit, 0);
XLogicEntityClass ProbeLogicA::s_Class(&s_ProbeLogicA_Record, LogicEntity::StaticClass(), &ZelFactory<ProbeLogicA>);
ZEL_CLASS_RECORD(ProbeLogicB, "ProbeLogicB", CLSID_ProbeLogicB, &g_XAppUnit, 0);
XLogicEntityClass ProbeLogicB::s_Class(&s_ProbeLogicB_Record, LogicEntity::StaticClass(), &ZelFactory<ProbeLogicB>);
ZEL_CLASS_RECORD(ProbeLogicDerived, "ProbeLogicDerived", CLSID_ProbeLogicDerived, &g_XAppUnit, 0);
// The parent is ProbeLogicA rather than LogicEntity, so this class stands one step further down
// than the other logic probes.
XLogicEntityClass ProbeLogicDerived::s_Class(&s_ProbeLogicDerived_Record, ProbeLogicA::StaticClass(),
                                             &ZelFactory<ProbeLogicDerived>);
ZEL_CLASS_RECORD(Probe, "Probe", CLSID_Probe, &g_XAppUnit, 0);
XLogicEntityClass Probe::s_Class(&s_Probe_Record, LogicEntity::StaticClass(), &ZelFactory<Probe>);
// Sorts after the names starting with "Probe", since 'z' is greater than 'r' in the second byte.
ZEL_CLASS_RECORD(Pz, "Pz", CLSID_Pz, &g_XAppUnit, 0);
XLogicEntityClass Pz::s_Class(&s_Pz_Record, LogicEntity::StaticClass(), &ZelFactory<Pz>);
ZEL_CLASS_RECORD(ProbeEntity, "ProbeEntity", CLSID_ProbeEntity, &g_XAppUnit, 0);
XEntityClass ProbeEntity::s_Class(&s_ProbeEntity_Record, Entity::StaticClass(), &ZelFactory<ProbeEntity>);
ZEL_CLASS_RECORD(ProbeTask, "ProbeTask", CLSID_ProbeTask, &g_XAppUnit, 0);
// The plain category is given directly here; such a task shares the id range of the entities.
ZelClass ProbeTask::s_Class(&s_ProbeTask_Record, BaseTask::StaticClass(), &ZelFactory<ProbeTask>,
                            kZelCategoryPlain, nullptr);
