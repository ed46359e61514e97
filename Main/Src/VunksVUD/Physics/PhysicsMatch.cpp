#include "VunksVUD/Physics/PhysicsMatch.h"

namespace {
IPhysicsMatch g_DefaultView;
IPhysicsMatch* g_View = &g_DefaultView;
}  // namespace

IPhysicsMatch& IPhysicsMatch::Get() { return *g_View; }

void IPhysicsMatch::Install(IPhysicsMatch* view) { g_View = view ? view : &g_DefaultView; }
