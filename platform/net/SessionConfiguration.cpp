#include "platform/net/SessionConfiguration.h"

namespace net {

bool SessionConfiguration::acceptsStatus(int status) const {
  return status >= acceptableStatusMin && status <= acceptableStatusMax;
}

bool SessionConfiguration::acceptsContentType(const std::string& mimeType) const {
  if (!acceptableContentTypes) return true;
  for (const auto& accepted : *acceptableContentTypes) {
    if (accepted == mimeType) return true;
    if (accepted.size() > 2 && accepted.compare(accepted.size() - 2, 2, "/*") == 0 &&
        mimeType.compare(0, accepted.size() - 1, accepted, 0, accepted.size() - 1) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace net
