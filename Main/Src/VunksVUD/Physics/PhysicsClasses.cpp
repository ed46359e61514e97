/*
 * Registers the body base class first and then the collision manager class.
 */
#include "VunksVUD/Physics/PhysicsClasses.h"

#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"

void RegisterPhysicsClasses() {
  ZelRegisterClass(CollidableEntity::StaticClass());
  ZelRegisterClass(CollisionMan::StaticClass());
}
