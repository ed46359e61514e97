// Path texts of the storages: separator normalisation and the lexical checks that keep
// writes inside a storage's folder.
#pragma once
#include "XBase/XString.h"

// Every run of one or more '\\' becomes one '/'; everything else is kept.
void ZelNormaliseBackslashes(XString& path);
// Every '/' or '\\' becomes '/' and runs collapse to one (a leading one stays "/").
void ZelNormaliseSeparators(XString& path);
// Resolves "." and ".." segments without touching the file system. A relative path keeps the
// ".." segments that climb above its start; an absolute one stops at "/".
XString ZelResolvePath(const char* path);
// True when path, resolved, is folder or lies below it (both resolved; no file system access).
bool ZelPathInsideFolder(const char* path, const char* folder);
