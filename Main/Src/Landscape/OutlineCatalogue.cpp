/*
 * Turns the text table of outlines into a list of variants looked up by type and number. Parse
 * gives each line that is neither blank nor a comment to ParseLine, which either fills a new
 * variant or rejects the line as a whole. Get does this once for the built-in text and shares the
 * result.
 */
#include "Landscape/OutlineCatalogue.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {
const char kBuiltInText[] =
#include "GeneratorOutlines.inc"
    ;

bool ParseLine(const std::string& line, OutlineVariant& out) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  std::istringstream head(line.substr(0, colon));
  std::string flags;
  long margin = 0;
  // The margin is read as a signed number so that a negative one is refused here instead of
  // wrapping in the 16-bit field.
  if (!(head >> out.type >> out.variant >> flags >> margin) || margin < 0 || margin > 640) return false;
  out.bottomMargin = static_cast<uint16_t>(margin);
  out.flags = 0;
  for (char c : flags) {
    if (c == 'R') out.flags |= OutlineVariant::kRecordOutline;
    else if (c == 'I') out.flags |= OutlineVariant::kInvert;
    else if (c != '-') return false;
  }
  std::istringstream body(line.substr(colon + 1));
  std::string token;
  // One polygon is open from the start to take the first vertices. An empty body, or a "|" with no
  // vertices on one side, leaves an empty polygon, which the size check at the end refuses.
  out.polygons.assign(1, {});
  while (body >> token) {
    if (token == "|") {
      if (out.polygons.size() >= OutlineCatalogue::kMaxPolygons) return false;
      out.polygons.emplace_back();
      continue;
    }
    const size_t comma = token.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    const long x = std::strtol(token.c_str(), &end, 10);
    if (end != token.c_str() + comma) return false;
    const long y = std::strtol(token.c_str() + comma + 1, &end, 10);
    if (*end != 0 || x < 0 || x > 1279 || y < 0 || y > 639) return false;
    // Coordinates lie flat as x, y pairs, so 30 vertices are 60 numbers and the 31st vertex
    // rejects the line.
    if (out.polygons.back().size() >= 2 * OutlineCatalogue::kMaxVertices) return false;
    out.polygons.back().push_back(static_cast<int16_t>(x));
    out.polygons.back().push_back(static_cast<int16_t>(y));
  }
  for (const auto& p : out.polygons)
    if (p.size() < 6) return false;  // a polygon has three vertices at least
  return true;
}
}  // namespace

OutlineCatalogue OutlineCatalogue::Parse(const char* text) {
  OutlineCatalogue catalogue;
  std::istringstream in(text ? text : "");
  std::string line;
  while (std::getline(in, line)) {
    // Counting "\r" as blank lets empty lines with Windows line ends be skipped, not rejected.
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    OutlineVariant variant;
    if (ParseLine(line, variant))
      catalogue.m_Variants.push_back(std::move(variant));
    else
      ++catalogue.m_Rejected;
  }
  return catalogue;
}

const OutlineCatalogue& OutlineCatalogue::Get() {
  static const OutlineCatalogue table = Parse(kBuiltInText);
  return table;
}

// The first match wins, so a repeated type and variant further down is not found, though
// CountVariants counts it. The pointer leads into this catalogue and lives no longer than it.
const OutlineVariant* OutlineCatalogue::Find(uint32_t type, uint32_t variant) const {
  for (const OutlineVariant& v : m_Variants)
    if (v.type == type && v.variant == variant) return &v;
  return nullptr;
}

uint32_t OutlineCatalogue::CountVariants(uint32_t type) const {
  uint32_t n = 0;
  for (const OutlineVariant& v : m_Variants) n += v.type == type ? 1 : 0;
  return n;
}
