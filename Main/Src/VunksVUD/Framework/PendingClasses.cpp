// The class objects of game classes whose code is not written yet. Registration and
// creation by class id need them now: each is found by name and by class id with its
// category and base, and creating one yields null (no factory), which callers log and skip.
// Each class leaves this list when its own code arrives.
#include "VunksVUD/Framework/PendingClasses.h"

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/Service.h"
#include "XApp/XEntityClass.h"
#include "XApp/XServiceClass.h"
#include "XCtr/XContainer.h"

namespace {

#define PENDING_RECORD(N) \
  const XBase::MemberRecord s_##N##_Record = {#N, 0, 0, &CLSID_##N, &g_VunksVUDUnit, 0, 0, 0, nullptr, nullptr};
// Kinds: a service of the engine task tree, a manager or an entity of the game task tree, a
// data container.
#define PENDING_SERVICE(N) PENDING_RECORD(N) XServiceClass s_##N##_Class(&s_##N##_Record, Service::StaticClass(), nullptr);
#define PENDING_MANAGER(N) PENDING_RECORD(N) XEntityClass s_##N##_Class(&s_##N##_Record, BaseManager::StaticClass(), nullptr);
#define PENDING_ENTITY(N) PENDING_RECORD(N) XEntityClass s_##N##_Class(&s_##N##_Record, BaseEntity::StaticClass(), nullptr);
#define PENDING_CONTAINER(N) \
  PENDING_RECORD(N)          \
  ZelClass s_##N##_Class(&s_##N##_Record, XContainer::StaticClass(), nullptr, kZelCategoryContainer, nullptr);

// Every pending class with its kind, in registration order.
#define PENDING_CLASSES(X) \
  X(ENTITY, iPhone3GSWater) \
  X(ENTITY, Q7_Tutorial)

#define PENDING_DEFINE(Kind, N) PENDING_##Kind(N)
PENDING_CLASSES(PENDING_DEFINE)
#undef PENDING_DEFINE
#if !VUNKS_DEVELOPER
// The developer screen is built only in developer builds; elsewhere its entry creates nothing.
PENDING_ENTITY(PlayScreen)
#endif

ZelClass* const kPendingClasses[] = {
#define PENDING_ENTRY(Kind, N) &s_##N##_Class,
    PENDING_CLASSES(PENDING_ENTRY)
#undef PENDING_ENTRY
#if !VUNKS_DEVELOPER
    &s_PlayScreen_Class,
#endif
};

}  // namespace

void RegisterPendingClasses() {
  for (ZelClass* cls : kPendingClasses) ZelRegisterClass(cls);
}

uint32_t GetPendingClassCount() { return static_cast<uint32_t>(sizeof(kPendingClasses) / sizeof(kPendingClasses[0])); }
