/*
 * Picks the service for a return link by tests run in order, the share service taking what they
 * leave.
 */
#include "app/Shell/ReturnLinkRouting.h"

#include <string>
#include <vector>

#include "app/Routes/LinkURL.h"
#include "platform/foundation/Text.h"

ReturnLinkTarget ReturnLinkRouting::targetFor(std::string_view url) {
  const std::vector<std::string> parts = foundation::text::components(url, "://");
  const std::string& first = parts.front();
  const std::string& last = parts.back();
  if (parts.size() > 1 && first.starts_with("wx") && last.starts_with("pay")) return ReturnLinkTarget::weChatPay;
  if (LinkURL(url).host() == "safepay") return ReturnLinkTarget::alipay;
  if (first.starts_with("wb")) return ReturnLinkTarget::weibo;
  return ReturnLinkTarget::shareService;
}
