// What every object-archive reader shares: which classes outside data may create, and how the
// objects a reader made are let go so that references among them cannot keep them alive.
#pragma once
#include <vector>

#include "XBase/IXObjectStream.h"

class XContainer;
class ZelClass;

// Archive data only ever creates containers (data or attribute containers): a class whose
// creation does anything else (services, tasks) is never made from outside bytes.
bool ZelIsArchiveClass(ZelClass* cls);

// Empties every reference field of a container.
void ZelClearContainerReferences(XContainer* container);

// Drops the reader's one reference to each object (entries may be null; all others are
// containers) and empties the list. With a root (one of the objects, which the caller keeps
// with its own reference) the objects the root cannot reach have their references emptied
// first, so that no cycle among them outlives the read; without one (a refused read) every
// object's references are emptied, and none is left alive.
void ZelReleaseArchiveObjects(std::vector<IXSerializable*>& objects, IXSerializable* root);
