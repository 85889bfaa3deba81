/*
 * Replaces the web addresses in a text with a given word and reports each replacement to an
 * optional callback. The matches are taken once from the original text, while the replacing is
 * done on a copy whose length changes, so each address is searched for again instead of using its
 * match position.
 */
#include "app/Circle/CircleHome/PostLinkText.h"

#include <vector>

#include "platform/foundation/Text.h"

namespace {

constexpr std::string_view kAddressPattern =
    "((http|ftp|https)://)(([a-zA-Z0-9\\._-]+\\.[a-zA-Z]{2,6})|([0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}))"
    "(:[0-9]{1,4})*(/[a-zA-Z0-9\\&%_\\./-~-]*)?";

}  // namespace

std::string PostLinkText::replaceAddresses(std::string_view text, std::string_view linkWord,
                                           const ReplacementStep& step) {
  std::string working(text);
  const auto matches = foundation::text::findRegex(text, kAddressPattern);
  if (!matches) return working;
  for (const foundation::text::RegexMatch& match : *matches) {
    const std::string& address = match.text();
    const std::size_t at = working.find(address);
    if (at == std::string::npos) continue;
    working.replace(at, address.size(), linkWord);
    // The callback sees the working copy itself, with later addresses still in full; the reference
    // shows further changes afterwards, so a step that wants this state must copy it.
    if (step) step(working, address);
  }
  return working;
}

bool PostLinkText::isOpenableAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}
