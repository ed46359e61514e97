// The child tasks a weapon entity makes for itself: a sound of the "Misc" bank and a named
// particle effect, both children of the owner in the task tree.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"

class BaseParticleEffect;
class BaseSound;
class TaskObject;

// Null when the sound entity cannot be made.
ZelPtr<BaseSound> MakeMiscSound(TaskObject* owner, uint32_t index, bool loop);
// The effect set to name (null when the effect entity cannot be made); label names the task.
ZelPtr<BaseParticleEffect> MakeEffect(TaskObject* owner, const char* name, const char* label);
