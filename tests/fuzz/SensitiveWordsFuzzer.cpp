// Feeds any bytes to the sensitive-word masker: the lines before the first
// NUL byte are the word list and the rest is the text; without a NUL, the
// lines of the input are the words and the whole input is the text, so the
// words are found in it. A text with nothing masked comes back as typed; a
// composed, well-formed text keeps its length in UTF-16 units and stays
// well-formed.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "app/General/Utility/SensitiveWordMasker.h"
#include "platform/foundation/Text.h"

namespace {

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void fuzz::sensitiveWords(std::string_view bytes) {
  const std::size_t split = bytes.find('\0');
  const std::string_view words = bytes.substr(0, split);
  const std::string_view text = split == std::string_view::npos ? bytes : bytes.substr(split + 1);

  const SensitiveWordMasker masker(linesOf(words));
  const FilterRes result = masker.mask(text);
  if (!result.bIllegal) {
    if (result.ResStr != text) std::abort();
    return;
  }
  namespace unicode = foundation::text;
  if (unicode::isValidUTF8(text) && unicode::isNormalizedNFC(text)) {
    if (!unicode::isValidUTF8(result.ResStr)) std::abort();
    if (unicode::utf16Length(result.ResStr) != unicode::utf16Length(text)) std::abort();
  }
}
