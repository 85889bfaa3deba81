// Which service a return link from another app belongs to. The link's text
// is split at "://": a first part starting with "wx" and a last part starting
// with "pay" is a WeChat Pay return; otherwise a link whose host is "safepay"
// an Alipay return; otherwise a first part starting with "wb" a Weibo
// return; anything else goes to the social share service.
#pragma once

#include <string_view>

enum class ReturnLinkTarget { weChatPay, alipay, weibo, shareService };

class ReturnLinkRouting {
 public:
  static ReturnLinkTarget targetFor(std::string_view url);
};
