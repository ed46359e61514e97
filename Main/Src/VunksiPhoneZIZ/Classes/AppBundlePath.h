// The folder of the application's runtime tree, filled at launch; the game's storages are
// mounted below it ("<path>/Contents/Resources/...").
#pragma once

// Empty until set.
const char* AppBundlePath();
void SetAppBundlePath(const char* path);
