/*
 * Keeps the current view pointer non-null by falling back to a default.
 */
#include "VunksVUD/Physics/PhysicsMatch.h"

namespace {
IPhysicsMatch g_DefaultView;
}  // namespace

IPhysicsMatch* IPhysicsMatch::s_View = &g_DefaultView;

void IPhysicsMatch::Install(IPhysicsMatch* view) { s_View = view ? view : &g_DefaultView; }
