// The XSound unit: its unit record, its auto-init entries, its classes and its log writers.
#pragma once
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

extern XUnit g_XSoundUnit;

// Files the unit record and its auto-init entries.
void RegisterXSoundUnit();
// Queues every class of the unit for registration at engine start, in this order:
// SoundBankContainer, SoundBankHeader, ZelSoundHeader, SoundInstanceContainer, SoundInstance.
// The audio manager XAudioMan, which comes last, lives in the platform layer and is queued
// there (RegisterPlatformClasses).
void RegisterXSoundClasses();

// The unit's writers ("XSound     | ") while the engine runs, the unit set's otherwise; null
// while the log is closed.
XLogStream* XSoundGetLogStream(ZelLogKind kind);
// Formats onto the unit's writer of that kind. The format is always a literal.
void XSoundLogPrint(ZelLogKind kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
