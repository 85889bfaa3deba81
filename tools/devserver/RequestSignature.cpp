/*
 * Builds the expected signature of a parameter map: signedText joins the pairs, compute digests
 * that text with MD5 and exchangeBytes then swaps characters of the hex digest.
 */
#include "tools/devserver/RequestSignature.h"

#include <algorithm>

#include "platform/foundation/Crypto.h"

namespace devserver {

// Checks all pairs first, so one out-of-range index leaves the bytes unchanged. Swaps run in table
// order, which matters when pairs share an index: {0,2},{2,3} turns "abcd" into "cbda".
void exchangeBytes(std::string& bytes, const ExchangeTable& table) {
  for (const auto& [first, second] : table) {
    if (first < 0 || second < 0 || static_cast<std::size_t>(std::max(first, second)) >= bytes.size()) return;
  }
  for (const auto& [first, second] : table) std::swap(bytes[first], bytes[second]);
}

// Values are joined unescaped: a=1, b=2 and action "get" give "a=1&b=2get".
std::string RequestSignature::signedText(const std::map<std::string, std::string>& parameters,
                                         std::string_view actionName) {
  std::string text;
  for (const auto& [key, value] : parameters) {
    if (!text.empty()) text += '&';
    text += key;
    text += '=';
    text += value;
  }
  text += actionName;
  return text;
}

std::string RequestSignature::compute(const std::map<std::string, std::string>& parameters,
                                      std::string_view actionName, const ExchangeTable& table) {
  std::string digest = foundation::Crypto::md5Hex(signedText(parameters, actionName));
  exchangeBytes(digest, table);
  return digest;
}

}  // namespace devserver
