// Writes the source of CompositionUnits::builtIn(): the composition table
// worked out from the ICU data the program links, so the program need not
// work it out when it first composes a text. Run by the build:
// composition_table_maker OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/foundation/CompositionUnits.h"

namespace {

using foundation::text::CompositionUnits;

void writeBits(std::ostream& out, const char* name, const CompositionUnits::Bits& bits) {
  out << "constexpr CompositionUnits::Bits " << name << "{{\n";
  for (std::size_t index = 0; index < bits.size(); ++index) {
    char word[24];
    std::snprintf(word, sizeof word, "0x%016llxU,", static_cast<unsigned long long>(bits[index]));
    out << word << (index % 4 == 3 ? "\n" : " ");
  }
  out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: composition_table_maker OUTPUT.cpp\n";
    return 2;
  }
  const CompositionUnits table = CompositionUnits::fromICU();
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Made by composition_table_maker from ICU's data; not edited by hand.\n"
         "#include \"platform/foundation/CompositionUnits.h\"\n\n"
         "namespace foundation::text {\n\nnamespace {\n\n";
  writeBits(out, "kQuickYes", table.quickYesBits());
  writeBits(out, "kStartsSegment", table.startsSegmentBits());
  writeBits(out, "kMaybe", table.maybeBits());
  out << "constexpr CompositionUnits kBuiltIn(kQuickYes, kStartsSegment, kMaybe);\n\n"
         "}  // namespace\n\n"
         "const CompositionUnits& CompositionUnits::builtIn() { return kBuiltIn; }\n\n"
         "}  // namespace foundation::text\n";
  out.close();
  if (!out) {
    std::cerr << "composition_table_maker: could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
