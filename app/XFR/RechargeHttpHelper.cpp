/*
 * Sends one kind of pay request: a constant row describes the method, the server and the parameter
 * names, and the helper supplies the values and hands both to the request builder. Nothing is
 * sealed, signed or checked here.
 */
#include "app/XFR/RechargeHttpHelper.h"

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

const MHXfrRequestRow kConfirmPay{
    "confirm_payByUserid:ident_type:en_secrt:sign:goods_id:buy_count:book_id:book_type:requestUrl:successBlock:"
    "failureBlock:showHUD:",
    MHXfrServer::pay, MHXfrUrlRule::caller, "app/?c=Pay&a=confirm_pay", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ident_type"), K::arg("en_secrt"), K::arg("sign"), K::arg("goods_id"),
     K::arg("buy_count"), K::arg("book_id"), K::decimalText("book_type")}};

}  // namespace

void RechargeHttpHelper::confirm_payByUserid(const Value& userid, const Value& ident_type, const Value& en_secrt,
                                             const Value& sign, const Value& goods_id, const Value& buy_count,
                                             const Value& book_id, int book_type, const std::string& requestUrl,
                                             MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  // The values stand in the order of the row's keys, eight of each, with book_type last as the one
  // sent as decimal text; change the two lists together.
  MHXfrRequestBuilder::send(kConfirmPay, {userid, ident_type, en_secrt, sign, goods_id, buy_count, book_id, book_type},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}
