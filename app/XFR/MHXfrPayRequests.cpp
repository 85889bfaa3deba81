/*
 * Describes recharge, purchase, coin, gift and rank requests as constant rows and sends them
 * through one shared builder. A row holds a label, server, URL rule, path, HTTP method and keys,
 * and in some cases an error wrapper and a debug line. Each public method picks its row and passes
 * its values as a bare list, along with the URL, blocks and spinner flag. The values carry no
 * names, so their order must follow the row's keys; fixed, sign and sealedUserId keys have no
 * value in the list. Changing a row's keys therefore means changing its method's list as well.
 */
#include "app/XFR/MHXfrPayRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

// Five values fill the first five keys and the closing sign key has none in the list. The recharge
// is prepared on the comic server but completed on the pay server, so the rows of one recharge do
// not share a server.
const MHXfrRequestRow kPrepareToRecharge_userid{
    "prepareToRecharge_userid:buy_count:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Pay&a=prepare_buy", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("buy_count"), K::arg("pay_type"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    MHXfrWrapper::payErrorLineWithMessage()};

// The caller's iosorder travels under the key support_order, in fourth place. That key and receipt
// are the two of kind emptyWhenNil, while the other values use arg; keep the kinds with their keys
// if the row is rearranged.
const MHXfrRequestRow kCompleteRecharge_userid{
    "completeRecharge_userid:preid:order:iosorder:receipt:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::pay, MHXfrUrlRule::defaultUrl, "app/?c=Pay&a=buy_end", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("preid"), K::arg("order"), K::emptyWhenNil("support_order"),
     K::emptyWhenNil("receipt"), K::arg("pay_type"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    MHXfrWrapper::payErrorLineWithMessage()};

// Carries no pay error wrapper, unlike the prepare and complete rows, and goes to the comic server
// as the prepare row does. Of the values the complete row takes, it leaves out iosorder and
// receipt.
const MHXfrRequestRow kCancelToRecharge_userid{
    "cancelToRecharge_userid:preid:order:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Pay&a=buy_cancel", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("preid"), K::arg("order"), K::arg("pay_type"), K::arg("ui"), K::arg("ui_id"),
     K::sign()}};

// Takes the same three values as the row below but lists no sign key.
const MHXfrRequestRow kGetChargeGoodsListByUserid{
    "getChargeGoodsListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_charge_goods_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The empty braces hold the wrapper's place, because the debug line is the field after it. Without
// them the debug value would be given to the wrapper field.
const MHXfrRequestRow kGetOrderConnectDesByUserid{
    "getOrderConnectDesByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_order_connect_des", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    {}, MHXfrDebugLine::urlAndParameters};

// The type key stands last, after ui and ui_id, so its value must also close the method's list.
const MHXfrRequestRow kGetUserCoinOrRechargeCount{
    "getUserCoinOrRechargeCount:ui:ui_id:requestUrl:type:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_recharge_or_task_points", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type")}};

// Of the six keys only userid is filled by the caller. The ident_type, ui and ui_id keys are
// constants of "0", and the sealed user id and the sign come from their own kinds of key, so the
// list is one value long.
const MHXfrRequestRow kPreparePayByUserid{
    "preparePayByUserid:ident_type:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::pay, MHXfrUrlRule::caller, "app/?c=Pay&a=prepare_pay", MHXfrMethod::POST,
    {K::arg("userid"), K::fixed("ident_type", "0"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::sealedUserId(),
     K::sign()},
    MHXfrWrapper::payErrorLineWithMessage()};

// The key order is not the order of the method's parameters: cid comes first as JSON text, then
// userid, auto and the pay ident. The name given to sign is the same word as the path's a= value,
// so the two should be changed together. The wrapper here is the one without the message, as in
// the confirm pay row.
const MHXfrRequestRow kConfirmBuyChapterByUserid{
    "confirmBuyChapterByUserid:chapterIDs:en_secrt:autoUnlock:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "app/?c=Pay&a=confirm_buy_chapter", MHXfrMethod::POST,
    {K::jsonText("cid"), K::arg("userid"), K::arg("auto"), K::resealedPayIdent(), K::fixed("ui", "0"),
     K::fixed("ui_id", "0"), K::fixed("ident_type", "0"), K::sign("confirm_buy_chapter")},
    MHXfrWrapper::payErrorLineAlone()};

// Seven of the ten keys take a value. The third is the resealed pay ident, which receives the
// caller's en_secrt, and book_type uses decimalText because the method is given a plain long.
// Unlike the prepare pay row, ident_type is the caller's own value here and not a constant.
const MHXfrRequestRow kConfirmPayByUserid{
    "confirmPayByUserid:ident_type:en_secrt:goods_id:buy_count:book_id:book_type:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::pay, MHXfrUrlRule::caller, "app/?c=Pay&a=confirm_pay", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ident_type"), K::resealedPayIdent(), K::arg("goods_id"), K::arg("buy_count"),
     K::arg("book_id"), K::decimalText("book_type"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::sign()},
    MHXfrWrapper::payErrorLineAlone()};

// Both values use the required kind instead of arg, and the book id is sent under the key cid.
// With the fixed URL rule the method has no requestUrl to offer.
const MHXfrRequestRow kGetBookUnlockSaleInfo{
    "getBookUnlockSaleInfo:userID:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "app/?c=BookDetail&a=get_chapter_buyinfo", MHXfrMethod::GET,
    {K::required("userid"), K::required("cid"), K::fixed("ui", "0"), K::fixed("ui_id", "0")}};

// The constant ui stands between start and ui_id without a value of its own, which shifts the
// count: ui_id is the fourth key but the third value. The sign is given its name in words, equal
// to the path's a= value.
const MHXfrRequestRow kGetMyZibbCoinRecordByUserid{
    "getMyZibbCoinRecordByUserid:start:ui:ui_id:is_type:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_user_coin_transaction_log", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::fixed("ui", "0"), K::arg("ui_id"), K::arg("is_type"),
     K::sign("get_user_coin_transaction_log")},
    {}, MHXfrDebugLine::urlAndParameters};

// The sign is an ordinary arg here, worked out by the caller. Replacing it with the sign kind of
// key would leave one value too many in the method's list.
const MHXfrRequestRow kGetMemberSocreRecordByUserid{
    "getMemberSocreRecordByUserid:start:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_member_socre_record", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::arg("sign")}};

// All four keys take a value. The start is passed on as given; neither the row nor the method
// keeps or advances a position, so that is the caller's task.
const MHXfrRequestRow kGetMineFansByUserid{
    "getMineFansByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=getMineFans_290", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// Has the same four keys in the same order as the fans row above, so a mix-up of the two rows
// would compile and pass the same number of values.
const MHXfrRequestRow kGetUserCoinCheckDetailByUserid{
    "getUserCoinCheckDetailByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// Three values for four keys, since ui is a constant "0" whatever the caller passes.
const MHXfrRequestRow kGetAutoUnlockChapterListByUserid{
    "getAutoUnlockChapterListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=UserSetting&a=get_cartoon_setting_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::fixed("ui", "0"), K::arg("ui_id")}};

// The caller's bookId travels as id. The constant ui has no value in the list, so ui_id is the
// fifth key but the fourth value. The sign's name repeats the path's a= value, and the empty
// braces again hold the wrapper's place before the debug line.
const MHXfrRequestRow kUserSettingAutoUnlockChapterByUserid{
    "userSettingAutoUnlockChapterByUserid:bookId:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=UserSetting&a=set_user_cartoon_pay_setting", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("id"), K::arg("type"), K::fixed("ui", "0"), K::arg("ui_id"),
     K::sign("set_user_cartoon_pay_setting")},
    {}, MHXfrDebugLine::urlAndParameters};

// Seven plain keys, each with a value. The book_type is an arg here and not decimalText as in the
// confirm pay row, because this method receives it as a Value already.
const MHXfrRequestRow kGetPayUserCartoonGiveByUserid{
    "getPayUserCartoonGiveByUserid:bookid:book_type:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_pay_user_cartoon_give", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("bookid"), K::arg("book_type"), K::arg("start"), K::arg("home"), K::arg("ui"),
     K::arg("ui_id")}};

// Three plain keys with neither sign nor wrapper.
const MHXfrRequestRow kGetGiveItemsListByUserid{
    "getGiveItemsListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The userid is of kind zeroWhenNil, the one such key among these rows; elsewhere userid is an arg
// or, for the unlock sale info, required. The sign key closes the row and has no value.
const MHXfrRequestRow kGetSnacthListByUserid{
    "getSnacthListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_take_give_list", MHXfrMethod::GET,
    {K::zeroWhenNil("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The parameters indexID and bookType are sent under the keys id and book_type. This is a POST
// without a pay error wrapper, as the cancel row is.
const MHXfrRequestRow kPostSnacthByUserid{
    "postSnacthByUserid:indexID:bookType:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=take_give_item", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("id"), K::arg("book_type"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Shares its server, method and keys with the task info row below; only the label and the path
// tell them apart.
const MHXfrRequestRow kGetUserLevelInfoByUserid{
    "getUserLevelInfoByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_member_socre_read", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Three values and a sign that takes none, so the method's list ends at ui_id.
const MHXfrRequestRow kGetDaliyTaskInfoByUserid{
    "getDaliyTaskInfoByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Pay&a=get_member_task_info", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Uses the defaultUrl rule like the three recharge rows, where the other rank rows use the caller
// rule. Seven values fill seven keys, with label and get_type ahead of start.
const MHXfrRequestRow kGetComicRankByUserid{
    "getComicRankByUserid:label:get_type:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRank&a=get_label_rank", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("label"), K::arg("get_type"), K::arg("start"), K::arg("home"), K::arg("ui"),
     K::arg("ui_id")}};

// Here get_type stands before start, the reverse of the method's parameters, so the method swaps
// the two in its list.
const MHXfrRequestRow kGetBookContributeRankByUserid{
    "getBookContributeRankByUserid:start:get_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=PayRank&a=get_book_contribute_rank", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("get_type"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The book_id follows userid directly, ahead of start, which matches the parameter order of the
// method.
const MHXfrRequestRow kGetBookCoinRankByUserid{
    "getBookCoinRankByUserid:book_id:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_book_coin_rank", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("book_id"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The one row for the novel server, and its path begins with a slash where the comic and pay paths
// that are filled in begin with app. The sign is the caller's value and stands second, before
// start.
const MHXfrRequestRow kGetUserCoinRankByUserid{
    "getUserCoinRankByUserid:start:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::novel, MHXfrUrlRule::caller, "/app/?c=PayRank&a=get_user_coin_rank", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("sign"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

}  // namespace

// The blocks are taken by value and moved on, so this method makes no further copy of what they
// captured. The other methods here follow the same pattern.
void MHXfrPayRequests::prepareToRecharge_userid(const Value& userid, const Value& buy_count, const Value& pay_type,
                                                const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                bool showHUD) {
  MHXfrRequestBuilder::send(kPrepareToRecharge_userid, {userid, buy_count, pay_type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// All eight values have the same type, so the compiler cannot notice two of them changing places.
// Swapping order and iosorder, for instance, would send each under the other's key.
void MHXfrPayRequests::completeRecharge_userid(const Value& userid, const Value& preid, const Value& order,
                                               const Value& iosorder, const Value& receipt, const Value& pay_type,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kCompleteRecharge_userid, {userid, preid, order, iosorder, receipt, pay_type, ui, ui_id},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

// Six values; pay_type follows order directly, since the row has no places for iosorder and
// receipt.
void MHXfrPayRequests::cancelToRecharge_userid(const Value& userid, const Value& preid, const Value& order,
                                               const Value& pay_type, const Value& ui, const Value& ui_id,
                                               const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                               MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kCancelToRecharge_userid, {userid, preid, order, pay_type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getChargeGoodsListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetChargeGoodsListByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The three values come first and the sign is left to the row, so nothing is passed for it.
void MHXfrPayRequests::getOrderConnectDesByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                  const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                  MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetOrderConnectDesByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The type arrives after the URL in the parameters but belongs in fourth place in the list, behind
// ui_id.
void MHXfrPayRequests::getUserCoinOrRechargeCount(const Value& userid, const Value& ui, const Value& ui_id,
                                                  const std::string& requestUrl, const Value& type,
                                                  MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  MHXfrRequestBuilder::send(kGetUserCoinOrRechargeCount, {userid, ui, ui_id, type}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The ident_type is accepted but not used: the row sends "0" in its place, so a caller cannot
// change it through this method.
void MHXfrPayRequests::preparePayByUserid(const Value& userid, const Value& /*ident_type*/,
                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kPreparePayByUserid, {userid}, requestUrl, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

// Reorders the parameters to suit the row: chapterIDs first, then userid, autoUnlock and en_secrt.
// The empty braces after the list stand for the URL, which this method does not take.
void MHXfrPayRequests::confirmBuyChapterByUserid(const Value& userid, const Value& chapterIDs, const Value& en_secrt,
                                                 const Value& autoUnlock, MHXfrSuccessBlock successBlock,
                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kConfirmBuyChapterByUserid, {chapterIDs, userid, autoUnlock, en_secrt}, {},
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// The long is wrapped in a Value so that it can join the list, where it must stay last to meet the
// decimalText key.
void MHXfrPayRequests::confirmPayByUserid(const Value& userid, const Value& ident_type, const Value& en_secrt,
                                          const Value& goods_id, const Value& buy_count, const Value& book_id,
                                          long book_type, const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kConfirmPayByUserid,
                            {userid, ident_type, en_secrt, goods_id, buy_count, book_id, Value(book_type)}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// The parameters come as book, then user, but the row wants the user first, so the list turns them
// round. The empty braces again stand for the URL.
void MHXfrPayRequests::getBookUnlockSaleInfo(const Value& bookID, const Value& userID, MHXfrSuccessBlock SuccessBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetBookUnlockSaleInfo, {userID, bookID}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The ui parameter is ignored because the row fixes it at "0". Adding it to the list would move
// ui_id and is_type one place on, to the wrong keys.
void MHXfrPayRequests::getMyZibbCoinRecordByUserid(const Value& userid, const Value& start, const Value& /*ui*/,
                                                   const Value& ui_id, const Value& is_type,
                                                   const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetMyZibbCoinRecordByUserid, {userid, start, ui_id, is_type}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The sign is the third parameter but the last value, after ui and ui_id, as the row has it. The
// rank method at the end of these functions places its sign second instead.
void MHXfrPayRequests::getMemberSocreRecordByUserid(const Value& userid, const Value& start, const Value& sign,
                                                    const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  MHXfrRequestBuilder::send(kGetMemberSocreRecordByUserid, {userid, start, ui, ui_id, sign}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getMineFansByUserid(const Value& userid, const Value& start, const Value& ui, const Value& ui_id,
                                           const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetMineFansByUserid, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The row is the only difference from the list sent for the fans request, so check the row's name
// when copying either call.
void MHXfrPayRequests::getUserCoinCheckDetailByUserid(const Value& userid, const Value& start, const Value& ui,
                                                      const Value& ui_id, const std::string& requestUrl,
                                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                      bool showHUD) {
  MHXfrRequestBuilder::send(kGetUserCoinCheckDetailByUserid, {userid, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// Passes three values for the four keys; the caller's ui is dropped in favour of the row's
// constant.
void MHXfrPayRequests::getAutoUnlockChapterListByUserid(const Value& userid, const Value& start, const Value& /*ui*/,
                                                        const Value& ui_id, const std::string& requestUrl,
                                                        MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                        bool showHUD) {
  MHXfrRequestBuilder::send(kGetAutoUnlockChapterListByUserid, {userid, start, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The ui is ignored here too, so ui_id follows type directly in the list.
void MHXfrPayRequests::userSettingAutoUnlockChapterByUserid(const Value& userid, const Value& bookId, const Value& type,
                                                            const Value& /*ui*/, const Value& ui_id,
                                                            const std::string& requestUrl,
                                                            MHXfrSuccessBlock SuccessBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kUserSettingAutoUnlockChapterByUserid, {userid, bookId, type, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The list keeps the parameter order, with home between start and ui; all seven places must be
// filled to keep ui and ui_id under their own keys.
void MHXfrPayRequests::getPayUserCartoonGiveByUserid(const Value& userid, const Value& bookid, const Value& book_type,
                                                     const Value& start, const Value& home, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  MHXfrRequestBuilder::send(kGetPayUserCartoonGiveByUserid, {userid, bookid, book_type, start, home, ui, ui_id},
                            requestUrl, std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getGiveItemsListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetGiveItemsListByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Hands userid over unchecked and leaves a nil one to the row's zeroWhenNil key.
void MHXfrPayRequests::getSnacthListByUserid(const Value& userid, const Value& start, const Value& ui,
                                             const Value& ui_id, const std::string& requestUrl,
                                             MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                             bool showHUD) {
  MHXfrRequestBuilder::send(kGetSnacthListByUserid, {userid, start, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// The book type is passed as the caller's Value, without the conversion to a Value that
// confirmPayByUserid needs for its long.
void MHXfrPayRequests::postSnacthByUserid(const Value& userid, const Value& indexID, const Value& bookType,
                                          const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                          MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                          bool showHUD) {
  MHXfrRequestBuilder::send(kPostSnacthByUserid, {userid, indexID, bookType, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getUserLevelInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetUserLevelInfoByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getDaliyTaskInfoByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetDaliyTaskInfoByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Label and get_type come before start in both the parameters and the row, so no value changes
// place, unlike in the contribute rank method below.
void MHXfrPayRequests::getComicRankByUserid(const Value& userid, const Value& label, const Value& get_type,
                                            const Value& start, const Value& home, const Value& ui, const Value& ui_id,
                                            const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetComicRankByUserid, {userid, label, get_type, start, home, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// Start and get_type change places between the parameters and the list. Passing them as they
// arrive would compile and send a start position as the type.
void MHXfrPayRequests::getBookContributeRankByUserid(const Value& userid, const Value& start, const Value& get_type,
                                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  MHXfrRequestBuilder::send(kGetBookContributeRankByUserid, {userid, get_type, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPayRequests::getBookCoinRankByUserid(const Value& userid, const Value& book_id, const Value& start,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kGetBookCoinRankByUserid, {userid, book_id, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// Moves sign ahead of start to suit the row, and the value is the caller's own, since this row has
// no key that makes one.
void MHXfrPayRequests::getUserCoinRankByUserid(const Value& userid, const Value& start, const Value& sign,
                                               const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kGetUserCoinRankByUserid, {userid, sign, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}
