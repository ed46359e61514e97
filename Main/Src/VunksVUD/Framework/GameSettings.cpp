/*
 * Supplies the engine's settings as a constant table of key and value pairs.
 */
#include "VunksVUD/Framework/GameSettings.h"

namespace {
// Values are text, numbers included. The table carries no length, so the null pair must stay last:
// a reader that stops at the null key would miss anything placed after it.
const ZelSettingPair kSettings[] = {
    {"DRM.MaxInstances", "2900"},
    {"DRM.MaxHooks", "128"},
    {"MRS.MaxMessages", "128"},
    {"MRS.MaxInterests", "128"},
    {"GRM.MaxBitmaps", "256"},
    {"GRM.MaxMeshes", "256"},
    {"GRM.MaxCustom", "320"},
    {"GRM.MaxSpriteSets", "512"},
    {"GRM.MaxText", "512"},
    {"GRM.MaxNulls", "1024"},
    {"Core.MaxTasks", "768"},
    {"Core.MessageBufferSize", "16384"},
    {"Core.MaxLogicTasks", "128"},
    {"Core.MaxServiceTasks", "64"},
    {"ZEL.ZelClass.InstanceIdTag", "0"},
    {"ZEL.ZelClass.StacktraceTag", "0"},
    {"ZEL.LogFile", "0"},
    {"ZEL.FileBuffering", "0"},
    {nullptr, nullptr},
};
}  // namespace

const ZelSettingPair* VunksGetSettingsTable() { return kSettings; }
