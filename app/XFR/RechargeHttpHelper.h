// A pay confirmation sent with values that are already sealed and signed;
// the app keeps it beside the facade's own.
#pragma once

#include <string>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class RechargeHttpHelper {
 public:
  using Value = foundation::Value;

  // POST of userid, ident_type, en_secrt, sign, goods_id, buy_count, book_id
  // and book_type (decimal text) to the URL, through the request handler.
  static void confirm_payByUserid(const Value& userid, const Value& ident_type, const Value& en_secrt,
                                  const Value& sign, const Value& goods_id, const Value& buy_count,
                                  const Value& book_id, int book_type, const std::string& requestUrl,
                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock, bool showHUD);
};
