// Switches the building of the actions' handler tables off while many classes initialise at
// once, and back on to build them in one go. The action unit sits above this one, so it
// installs the rebuild that turning the switch on runs.
#pragma once
#include <cstdint>

// Off: action classes skip building their tables. On: every dispatch table is marked
// unresolved and every action class is rebuilt from the root action class.
void ZelSetActionRebuild(bool on);
bool ZelIsActionRebuildOn();
// How many times turning the switch on has asked for a rebuild.
uint32_t ZelGetActionRebuildCount();

// The rebuild run when the switch is turned on; null while no action unit is running.
using ZelActionRebuildHook = void (*)();
void ZelSetActionRebuildHook(ZelActionRebuildHook hook);
