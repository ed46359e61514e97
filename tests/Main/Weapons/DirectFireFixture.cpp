/*
 * Creates plain collidable circles through the object factory, registers each with the collision
 * system and keeps a counted pointer to it until the destructor cleans them all up.
 */
#include "DirectFireFixture.h"

#include "VunksVUD/Physics/CollisionRecord.h"

namespace DirectFireTest {

Bodies::~Bodies() {
  for (ZelPtr<CollidableEntity>& b : m_Bodies) b->CleanUp();
}

CollidableEntity* Bodies::Add(uint32_t type, float x, float y, float r) {
  ZelPtr<CollidableEntity> b(static_cast<CollidableEntity*>(
      static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
  b->Initialize();
  CollisionRecord record;
  record.type = type;
  record.flags = CollisionRecord::kCollideLand;
  // The square inscribed in the circle: r = 1 gives half sides of 0.707 and a half diagonal of 1.
  record.halfWidth = record.halfHeight = r * 0.70710677f;
  b->RegisterCollision(record);
  b->SetPosition(true, x, y);
  // Without gravity a body stays where the case put it.
  b->m_GravityFactor = 0.0f;
  m_Bodies.push_back(b);
  return b.Get();
}

}  // namespace DirectFireTest
