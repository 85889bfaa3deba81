/*
 * Decides whether a reply's status and content type are acceptable, trying each listed type as an
 * exact match, then as a wildcard pattern.
 */
#include "platform/net/SessionConfiguration.h"

#include <string_view>

namespace net {

bool SessionConfiguration::acceptsStatus(int status) const {
  return status >= acceptableStatusMin && status <= acceptableStatusMax;
}

namespace {

constexpr std::string_view kAnySubtype = "/*";
constexpr std::string_view kAnyTypeWithSuffix = "*/*+";

// "image/*" takes "image/png"; "*/*+json" takes "application/problem+json".
bool matchesPattern(std::string_view accepted, std::string_view mimeType) {
  if (accepted.starts_with(kAnyTypeWithSuffix)) {
    const std::string_view suffix = accepted.substr(kAnyTypeWithSuffix.size() - 1);
    const std::size_t slash = mimeType.find('/');
    // Something must stand between slash and suffix: "problem+json" has 12 characters against 5
    // for "+json", while "application/+json" fails.
    return slash != std::string_view::npos && mimeType.size() - slash - 1 > suffix.size() &&
           mimeType.ends_with(suffix);
  }
  if (accepted.size() > kAnySubtype.size() && accepted.ends_with(kAnySubtype)) {
    return mimeType.starts_with(accepted.substr(0, accepted.size() - 1));
  }
  return false;
}

}  // namespace

bool SessionConfiguration::acceptsContentType(const std::string& mimeType) const {
  // No set accepts every type; an empty set refuses all.
  if (!acceptableContentTypes) return true;
  for (const auto& accepted : *acceptableContentTypes) {
    if (accepted == mimeType || matchesPattern(accepted, mimeType)) return true;
  }
  return false;
}

}  // namespace net
