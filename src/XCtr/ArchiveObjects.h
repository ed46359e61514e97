// What every object-archive reader shares: which classes outside data may create, and how the
// objects a reader made are let go so that references among them cannot keep them alive.
#pragma once
#include <vector>

#include "XBase/IXObjectStream.h"

class XContainer;
class ZelClass;

// Archive data only ever creates containers (data or attribute containers) and the plain
// classes whose class object carries the archive mark (ZelClass::IsArchiveClass): a class whose
// creation does anything else (services, tasks, singletons) is never made from outside bytes.
bool ZelIsArchiveClass(ZelClass* cls);

// A new object of the class as its archive interface (one reference the caller owns); null
// when the class makes no object, one without that interface, or one of another class.
IXSerializable* ZelCreateArchiveObject(ZelClass* cls);

// A validation an object queued while it was read.
struct XArchiveValidation {
  void* userData;
  XValidationCallback callback;
  int32_t priority;
};
// Runs the queued validations with the reader, highest priority first (equal priorities in the
// order they came); the list is taken over first, so validations queued meanwhile wait for a
// later run.
void ZelRunArchiveValidations(std::vector<XArchiveValidation>& validations, IXObjectInputStream* reader);

// Empties every reference field of a container.
void ZelClearContainerReferences(XContainer* container);
// Lets go of every reference an archive object holds: a container's reference fields, or what a
// plain archive object reports through IXArchiveReferences (nothing when it does not answer).
void ZelClearArchiveReferences(IXSerializable* object);
// Calls visit once for every reference an archive object holds, by the same rules.
void ZelForEachArchiveReference(IXSerializable* object, IXArchiveReferences::Visit visit, void* data);

// Drops the reader's one reference to each object (entries may be null; all others are
// containers or plain archive objects) and empties the list. With a root (one of the objects, which the caller keeps
// with its own reference) the objects the root cannot reach have their references emptied
// first, so that no cycle among them outlives the read; without one (a refused read) every
// object's references are emptied, and none is left alive.
void ZelReleaseArchiveObjects(std::vector<IXSerializable*>& objects, IXSerializable* root);
