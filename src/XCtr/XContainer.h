// The container: the base of all data that is saved, loaded, copied or edited field by field.
// Its class's field descriptors stream, clone and copy it without code written for the class.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/ZelRefArray.h"

class XFieldDescriptor;
class ZelArray;

class XContainer : public ZelObject<IXSerializable, ZEL::OnHeapWithID> {
  ZEL_DECLARE_OBJECT(XContainer)
  ZEL_DECLARE_CLASS(XContainer, XContainerClass)

 public:
  XContainer() = default;
  ~XContainer() override = default;

  XContainerClass* GetContainerClass() { return static_cast<XContainerClass*>(GetClass()); }

  // The stream form: the tag "CTNR", the persistent flags, two zero bytes, then the fields of
  // the class and of each base class up to XContainer. The first failing write is returned.
  ZelResult Write(IXObjectOutputStream* out) override;
  // 0x80000008 when the tag is not "CTNR"; the first failing read otherwise.
  ZelResult Read(IXObjectInputStream* in) override;

  // A new container of the same class with the same fields (count 0: the caller takes the
  // first reference), or null.
  XContainer* Clone();
  // Every field of source into destination (same class, or a class with the same fields),
  // and the persistent flags. Shallow: references and arrays are shared.
  static void CopyFields(XContainer* destination, XContainer* source);
  static void CopyFieldAt(XContainer* destination, uint32_t fieldIndex, XContainer* source);
  static void CopyFieldAt(XContainer* destination, uint32_t destinationIndex, XContainer* source,
                          uint32_t sourceIndex);

  // Maintenance walks over every live container of every initialised data-container class.
  // References to any of objects become replacement; returns how many were replaced.
  static uint32_t ReplaceContainerReferences(XContainer* const* objects, uint32_t count,
                                             XContainer* replacement);
  // Equal arrays of two containers of a class become one shared array; returns how many
  // fields changed.
  static uint32_t ShareEqualArrays();
  // Fields holding oldArrays[j] take newArrays[j], no count changed (the caller balances).
  static uint32_t ReplaceArrays(ZelArray* const* oldArrays, ZelArray* const* newArrays,
                                uint32_t count);
};

// The per-field steps of Write and Read: 1 when the field is skipped, else the descriptor's
// result. Reading compares the field's versioning attributes with the stored version of the
// class that declares it.
ZelResult WriteContainerField(const XFieldDescriptor* descriptor, IXObjectOutputStream* out,
                              XContainer* container);
ZelResult ReadContainerField(const XFieldDescriptor* descriptor, IXObjectInputStream* in,
                             XContainer* container);

// Growable array of container references.
class ZelCtrArrayBase : public ZelRefArray<XContainer> {};
