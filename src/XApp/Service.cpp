/*
 * Registers the class record for services and supplies a do-nothing update whose 0 keeps them
 * per-frame.
 */
#include "XApp/Service.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

ZEL_CLASS_RECORD(Service, "Service", CLSID_Service, &g_XAppUnit, 0);
XServiceClass Service::s_Class(&s_Service_Record, BaseTask::StaticClass(), &ZelFactory<Service>);

uint32_t Service::Update(uint32_t) { return 0; }
