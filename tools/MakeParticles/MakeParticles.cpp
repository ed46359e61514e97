// Builds the game's particle emitter definitions from their text form (Data/common/Particles/
// Emitters.def): each becomes an XML object archive "<Name>.xml" (what the particle manager reads
// one by one when the packed file is absent), and all of them, in the order of the text, the
// binary archive "ParticleData.zel" whose root is an emitter list.
//
//   MakeParticles <Emitters.def> <output folder>
//
// The text form, one item a line ("//" starts a comment):
//
//   emitter <Name> <Class>        a new definition of that emitter class
//   <Field> <value> ...           a field by its stored name: one value, or one a component
//                                 (vectors x y z, colours r g b a); enumerations by name
//   end                           the end of the definition
//
// Every field not given keeps the class's default. Each archive is read back through the XML
// reader before it is written, so a field or value the reader refuses fails the build naming
// the definition and the line. The same text gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EmitterXml.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XSPxEnums.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XXmlUnit.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XrmUnit.h"

namespace {

struct FieldLine {
  std::string field;
  std::vector<std::string> values;
  uint32_t line = 0;
};

struct Definition {
  std::string name, className;
  std::vector<FieldLine> fields;
  uint32_t line = 0;
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "MakeParticles: %s\n", message.c_str());
  return false;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find("//")));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Names and values are written into the archive as they stand, so they keep to letters,
// digits and a few signs that need no escaping.
bool PlainWord(const std::string& w) {
  for (char c : w)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '+'))
      return false;
  return !w.empty();
}

// The number an enumerator name stands for in the emitters' enumerations, so that the text
// form can name members; any other word is left as it is. Each enumerated field is named after
// its enumeration: an enumerator of another one is refused (false).
bool EnumeratorValue(const std::string& field, std::string* word) {
  for (const XSubTypeRecord* e : {&g_BlendModeEnum, &g_FadeModeEnum, &g_ColourChangeEnum, &g_SizeChangeEnum,
                                  &g_EmitterShapeEnum, &g_RotationDirectionEnum})
    for (uint32_t i = 0; e->valueNames[i]; ++i)
      if (*word == e->valueNames[i]) {
        if (field != e->name) return false;
        *word = std::to_string(i);
        return true;
      }
  return true;
}

bool Parse(const std::string& text, const std::string& where, std::vector<Definition>* out) {
  std::istringstream in(text);
  uint32_t number = 0;
  Definition* open = nullptr;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    const std::string at = where + ":" + std::to_string(number);
    for (const std::string& word : w)
      if (!PlainWord(word)) return Fail(at + ": \"" + word + "\" is not a plain word");
    if (w[0] == "emitter") {
      if (open) return Fail(at + ": emitter " + open->name + " has no end");
      if (w.size() != 3) return Fail(at + ": \"emitter <Name> <Class>\" expected");
      for (const Definition& d : *out)
        if (d.name == w[1]) return Fail(at + ": emitter " + w[1] + " is defined twice");
      out->push_back({w[1], w[2], {}, number});
      open = &out->back();
    } else if (w[0] == "end") {
      if (!open) return Fail(at + ": end without an emitter");
      open = nullptr;
    } else {
      if (!open) return Fail(at + ": a field outside an emitter");
      if (w.size() < 2) return Fail(at + ": " + w[0] + " has no value");
      std::vector<std::string> values;
      for (size_t i = 1; i < w.size(); ++i) {
        values.push_back(w[i]);
        if (!EnumeratorValue(w[0], &values.back())) return Fail(at + ": " + w[i] + " is not a value of " + w[0]);
      }
      open->fields.push_back({w[0], values, number});
    }
  }
  if (open) return Fail(where + ": emitter " + open->name + " has no end");
  return true;
}

// Where the element <field> of the document starts (the writer gives each field one line), or
// npos.
size_t FindElement(const std::string& doc, const std::string& field) {
  const std::string open = "<" + field;
  for (size_t at = 0;; at += open.size()) {
    at = doc.find(open, at);
    if (at == std::string::npos) return at;
    const char next = doc[at + open.size()];
    if (next == '>' || next == ' ' || next == '/') return at;
  }
}

// Replaces the value of the element <field> of the document (the one line the writer gives
// each field): its text, or its attributes in order.
bool SetField(std::string& doc, const FieldLine& f, std::string* error) {
  const std::string open = "<" + f.field;
  const size_t at = FindElement(doc, f.field);
  if (at == std::string::npos) {
    *error = "the class has no field " + f.field;
    return false;
  }
  const size_t end = doc.find('\n', at);
  std::string element = doc.substr(at, end - at);
  if (element.find("href=") != std::string::npos) {
    *error = f.field + " is a reference, not a value";
    return false;
  }
  if (element[open.size()] == '>') {
    if (f.values.size() != 1) {
      *error = f.field + " takes one value";
      return false;
    }
    element = open + ">" + f.values[0] + "</" + f.field + ">";
  } else {
    std::string rebuilt = open;
    size_t p = open.size();
    size_t k = 0;
    for (;;) {
      const size_t eq = element.find("='", p);
      if (eq == std::string::npos) break;
      const size_t close = element.find('\'', eq + 2);
      if (k >= f.values.size()) {
        *error = f.field + " takes more values";
        return false;
      }
      rebuilt += element.substr(p, eq + 2 - p) + f.values[k++] + "'";
      p = close + 1;
    }
    if (k != f.values.size()) {
      *error = f.field + " takes " + std::to_string(k) + " values";
      return false;
    }
    element = rebuilt + element.substr(p);
  }
  doc.replace(at, end - at, element);
  return true;
}

// The values of the element <field> of a document: its text, or its attributes in order.
void Values(const std::string& doc, const std::string& field, std::vector<std::string>* out) {
  const std::string open = "<" + field;
  const size_t at = FindElement(doc, field);
  if (at == std::string::npos) return;
  const std::string element = doc.substr(at, doc.find('\n', at) - at);
  if (element[open.size()] == '>') {
    const size_t end = element.find('<', open.size());
    out->push_back(element.substr(open.size() + 1, end - open.size() - 1));
    return;
  }
  for (size_t p = 0; (p = element.find("='", p)) != std::string::npos;) {
    const size_t close = element.find('\'', p + 2);
    out->push_back(element.substr(p + 2, close - p - 2));
    p = close + 1;
  }
}

// Equal as text, or as numbers to the precision a 32-bit float keeps.
bool SameValues(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a[i].c_str(), &endA), y = std::strtod(b[i].c_str(), &endB);
    if (*endA || *endB || endA == a[i].c_str() || std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x))) return false;
  }
  return true;
}

ZelPtr<XParticleEmitter> Read(const std::string& doc) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(doc.data(), static_cast<uint32_t>(doc.size())));
  IXSerializable* root = nullptr;
  if (!mem || ZelReadXmlObjectStream(mem.Get(), &root, XParticleEmitter::StaticClass()) < 0 || !root) return {};
  ZelPtr<XParticleEmitter> e;
  e.Attach(static_cast<XParticleEmitter*>(root));
  return e;
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out) || Fail("cannot write " + path);
}

bool Build(const Definition& d, const std::string& where, std::string* xml, ZelPtr<XParticleEmitter>& made) {
  const std::string at = where + ":" + std::to_string(d.line) + ": emitter " + d.name;
  ZelClass* cls = Zelmo::GetInstance()->FindClassByName(d.className.c_str());
  if (!cls || !cls->IsKindOf(XParticleEmitter::StaticClass())) return Fail(at + ": " + d.className + " is no emitter class");
  ZelIUnknown* obj = cls->CreateInstance();
  if (!obj) return Fail(at + ": " + d.className + " cannot be made");
  ZelPtr<XParticleEmitter> e(static_cast<XParticleEmitter*>(static_cast<IXSerializable*>(obj)));
  e->SetName(XString(d.name.c_str()));
  std::string doc = EmitterXml(e.Get());
  if (doc.empty()) return Fail(at + ": cannot be written");
  for (const FieldLine& f : d.fields) {
    std::string error;
    if (f.field == "Name") return Fail(where + ":" + std::to_string(f.line) + ": the name is given by the emitter line");
    if (!SetField(doc, f, &error)) return Fail(where + ":" + std::to_string(f.line) + ": " + error);
  }
  ZelPtr<XParticleEmitter> read = Read(doc);
  if (!read) return Fail(at + ": the XML reader refuses it (a value of the wrong form?)");
  // What was read must hold every value as written: a value the reader did not take (a word
  // where a number belongs, a number out of its field's range) shows as a difference.
  const std::string again = EmitterXml(read.Get());
  for (const FieldLine& f : d.fields) {
    std::vector<std::string> given, kept;
    Values(doc, f.field, &given);
    Values(again, f.field, &kept);
    if (!SameValues(given, kept))
      return Fail(where + ":" + std::to_string(f.line) + ": " + f.field + " was not read as written");
  }
  *xml = again;
  made = read;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <Emitters.def> <output folder>\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1], folder = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    Fail("cannot read " + source);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXrmClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSPxUnit();
  RegisterXSPxClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();

  std::vector<Definition> definitions;
  if (!Parse(text, source, &definitions)) return 1;
  ZelIUnknown* obj = ZelCreateInstance(CLSID_XParticleEmitterList);
  if (!obj) {
    Fail("no emitter list class");
    return 1;
  }
  ZelPtr<XParticleEmitterList> list(static_cast<XParticleEmitterList*>(static_cast<IXSerializable*>(obj)));
  for (const Definition& d : definitions) {
    std::string xml;
    ZelPtr<XParticleEmitter> e;
    if (!Build(d, source, &xml, e)) return 1;
    if (!WriteFile(folder + "/" + d.name + ".xml", xml.data(), xml.size())) return 1;
    list->Append(e.Get());
  }
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  IXObjectOutputStream* out = nullptr;
  if (ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out)) < 0 || !out) {
    Fail("no binary archive writer");
    return 1;
  }
  out->SetStream(mem.Get());
  const ZelResult r = out->WriteObject(list.Get(), "root", false);
  out->Release();
  if (r < 0) {
    Fail("cannot write the packed definitions");
    return 1;
  }
  return WriteFile(folder + "/ParticleData.zel", mem->GetData(), mem->GetSize()) ? 0 : 1;
}
