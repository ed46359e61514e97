// Registration of the physics classes (the body base and the collision manager).
#pragma once

void RegisterPhysicsClasses();
