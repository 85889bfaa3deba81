/*
 * Sends the comic server requests for recommendations, rankings, tag and author lists, adverts and
 * a few settings. Each sending method pairs its arguments with one constant row and passes them to
 * MHXfrRequestBuilder::send, which receives the URL and both callbacks as well. The pairing of
 * values and keys is by position, so a row and its method must be edited together. typeLabelURL
 * stands apart: it sends nothing and returns a URL that a caller can hand to
 * getTagBooKByTagRequestUrl. No state is shared beyond the constant rows.
 */
#include "app/XFR/MHXfrComicHomeRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"
#include "platform/foundation/Text.h"

namespace {

using K = MHXfrKey;

// The one row in this group with a wrapper and a debug line. The wrapper asks for replies to be
// cached and declares their data to be an object, so a change in the shape of the reply has to be
// matched here. The method's bookId is sent as "bid".
const MHXfrRequestRow kGetMainAdvertisingPositionByUserid{
    "getMainAdvertisingPositionByUserid:bookId:type_map:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRecommend&a=get_main_advertising_position", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("bid"), K::arg("type_map"), K::arg("ui"), K::arg("ui_id")},
    MHXfrWrapper::cacheReplies(MHXfrReply::DataShape::object), MHXfrDebugLine::urlAndParameters};

// The wrapper and debug line are left off the end, so they take their defaults. Naming a debug
// line would mean filling the wrapper's place first.
const MHXfrRequestRow kGetMainGuideByUserid{
    "getMainGuideByUserid:mid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRecommend&a=get_main_guide", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("mid"), K::arg("ui"), K::arg("ui_id")}};

// Agrees with kGetRemindConfigByUserid in keys, method and URL rule; the path is what separates
// the two requests.
const MHXfrRequestRow kGetIosEvaluateByUserid{
    "getIosEvaluateByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRecommend&a=get_ios_evaluate", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

const MHXfrRequestRow kGetRemindConfigByUserid{
    "getRemindConfigByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=LogicCommon&a=get_remind_config", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// Carries no userid. A null conv_type or muid does not stop the request, because the keys are
// K::arg; the parameter is just missing.
const MHXfrRequestRow kGdtApiByConv_type{
    "gdtApiByConv_type:muid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=GdtApi&a=sure_activate", MHXfrMethod::GET,
    {K::arg("conv_type"), K::arg("muid"), K::arg("ui"), K::arg("ui_id")}};

// There are no keys, so whatever parameters the advert request needs must already be in the URL
// that the caller gives.
const MHXfrRequestRow kGetAdvertiseByRequestUrl{
    "getAdvertiseByRequestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {}};

// The method's userId is sent as "userid". The key text in the row is what counts on the wire, not
// the C++ parameter name.
const MHXfrRequestRow kGetMainRecommendByUserId{
    "getMainRecommendByUserId:type:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=MainRecommend&a=get_main_recommend&", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("type"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// beginId keeps its capital letter in the key, unlike userid beside it. The spelling belongs to
// the request and should not be evened out.
const MHXfrRequestRow kGetMainUpdateByUserId{
    "getMainUpdateByUserId:beginId:isall:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_main_update.php?", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("beginId"), K::arg("isall")}};

// userid is the last key here but the fifth parameter of the method, ahead of ui and ui_id.
const MHXfrRequestRow kGetAuthorBooksByBid{
    "getAuthorBooksByBid:except:type:start:userid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_author_books", MHXfrMethod::GET,
    {K::arg("bid"), K::arg("except"), K::arg("type"), K::arg("start"), K::arg("ui"), K::arg("ui_id"),
     K::arg("userid")}};

// start is the last key, although it is the method's second parameter and the second part of the
// selector text.
const MHXfrRequestRow kGetCollectRecommendListByUserid{
    "getCollectRecommendListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRank&a=get_collect_recommend_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("start")}};

// K::required makes one null value stop the request and run the failure block, where the K::arg
// rows above would send what is left.
const MHXfrRequestRow kGetLabelRankPicByUserid{
    "getLabelRankPicByUserid:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=MainRank&a=get_label_rank_pic", MHXfrMethod::GET,
    {K::required("userid"), K::required("type"), K::required("ui"), K::required("ui_id")}};

// This row and the next both name get_tag_book.php. Here label_type is an ordinary fourth key; the
// next row has type_label inside the URL. The two names are different parameters, so neither can
// stand in for the other.
const MHXfrRequestRow kGetTagBooKByTagLabel_type{
    "getTagBooKByTag:type:start:label_type:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_tag_book.php", MHXfrMethod::GET,
    {K::arg("tag"), K::arg("type"), K::arg("start"), K::arg("label_type")}};

// Has three keys only, because type_label is part of the URL and not of the value list.
// typeLabelURL builds a URL of this form with the label filled in.
const MHXfrRequestRow kGetTagBooKByTagRequestUrl{
    "getTagBooKByTag:type:start:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_tag_book.php?type_label=", MHXfrMethod::GET,
    {K::arg("tag"), K::arg("type"), K::arg("start")}};

// The book is sent under the key "id", not "bid". It is a K::arg key, so a null book still gives a
// request, made from the other values.
const MHXfrRequestRow kGetPrivateRecommendByUserId{
    "getPrivateRecommendByUserId:sex:check:bookId:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "get_private_recommend.php", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("sex"), K::arg("check"), K::arg("id")}};

// Same script and same four keys as kGetPrivateRecommendByUserId, under stricter rules: id comes
// first, each value is required, and the URL is fixed. A null book ends in the failure block here,
// while the other row leaves it out.
const MHXfrRequestRow kGetInterestBooksByBook{
    "getInterestBooksByBook:userid:sex:check:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::fixed, "get_private_recommend.php", MHXfrMethod::POST,
    {K::required("id"), K::required("userid"), K::required("sex"), K::required("check")}};

// The three keys are required, so a missing ui or ui_id fails the call just as a missing userid
// does.
const MHXfrRequestRow kGetItemsPosListByUserid{
    "getItemsPosListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Pay&a=get_items_pos_list", MHXfrMethod::GET,
    {K::required("userid"), K::required("ui"), K::required("ui_id")}};

}  // namespace

void MHXfrComicHomeRequests::getMainAdvertisingPositionByUserid(const Value& userid, const Value& bookId,
                                                                const Value& type_map, const Value& ui,
                                                                const Value& ui_id, const std::string& requestUrl,
                                                                MHXfrSuccessBlock SuccessBlock,
                                                                MHXfrFailureBlock failureBlock, bool showHUD) {
  // The second value is bookId, which meets the key "bid". The order is that of the parameters, so
  // nothing moves.
  MHXfrRequestBuilder::send(kGetMainAdvertisingPositionByUserid, {userid, bookId, type_map, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getMainGuideByUserid(const Value& userid, const Value& mid, const Value& ui,
                                                  const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // The callbacks are moved into send and are empty or unspecified afterwards; any work on them
  // has to come before this call.
  MHXfrRequestBuilder::send(kGetMainGuideByUserid, {userid, mid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getIosEvaluateByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                    const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                    MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetIosEvaluateByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getRemindConfigByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                     MHXfrFailureBlock failureBlock, bool showHUD) {
  // Takes the same arguments as getIosEvaluateByUserid, so passing the wrong row would compile and
  // fetch the other reply.
  MHXfrRequestBuilder::send(kGetRemindConfigByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::gdtApiByConv_type(const Value& conv_type, const Value& muid, const Value& ui,
                                               const Value& ui_id, const std::string& requestUrl,
                                               MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                               bool showHUD) {
  MHXfrRequestBuilder::send(kGdtApiByConv_type, {conv_type, muid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getAdvertiseByRequestUrl(const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // The {} here is the value list, empty to match a row without keys. In getInterestBooksByBook
  // the {} stands one place later and means that there is no requestUrl.
  MHXfrRequestBuilder::send(kGetAdvertiseByRequestUrl, {}, requestUrl, std::move(successBlock), std::move(failureBlock),
                            showHUD);
}

void MHXfrComicHomeRequests::getMainRecommendByUserId(const Value& userId, const Value& type, const Value& start,
                                                      const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetMainRecommendByUserId, {userId, type, start, ui, ui_id}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getMainUpdateByUserId(const Value& userId, const Value& beginId, const Value& isall,
                                                   const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  // Three values for three keys, in parameter order; an added parameter needs its key at the same
  // position in the row.
  MHXfrRequestBuilder::send(kGetMainUpdateByUserId, {userId, beginId, isall}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getAuthorBooksByBid(const Value& bid, const Value& except, const Value& type,
                                                 const Value& start, const Value& userid, const Value& ui,
                                                 const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // userid moves to the end. With bid 55, except 8, type 1, start 0, userid 7, ui 2 and ui_id 3
  // the list is {55, 8, 1, 0, 2, 3, 7}. In parameter order the server would get ui=7, ui_id=2 and
  // userid=3.
  MHXfrRequestBuilder::send(kGetAuthorBooksByBid, {bid, except, type, start, ui, ui_id, userid}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getCollectRecommendListByUserid(const Value& userid, const Value& start, const Value& ui,
                                                             const Value& ui_id, const std::string& requestUrl,
                                                             MHXfrSuccessBlock SuccessBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // start moves from second place to last. With userid 7, start 20, ui 1 and ui_id 2 the list is
  // {7, 1, 2, 20}, so the last key receives 20 as start.
  MHXfrRequestBuilder::send(kGetCollectRecommendListByUserid, {userid, ui, ui_id, start}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getLabelRankPicByUserid(const Value& userid, const Value& type, const Value& ui,
                                                     const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // Nulls are passed on as they are; the required keys of the row turn them into a call of the
  // failure block.
  MHXfrRequestBuilder::send(kGetLabelRankPicByUserid, {userid, type, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getTagBooKByTagLabel_type(const Value& tag, const Value& type, const Value& start,
                                                       const Value& label_type, const std::string& requestUrl,
                                                       MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                       bool showHUD) {
  // label_type goes in the value list, so the caller's URL need not carry it.
  MHXfrRequestBuilder::send(kGetTagBooKByTagLabel_type, {tag, type, start, label_type}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getTagBooKByTagRequestUrl(const Value& tag, const Value& type, const Value& start,
                                                       const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // The label is not among the values. A caller who wants to filter by one has to put it in
  // requestUrl, for example with typeLabelURL.
  MHXfrRequestBuilder::send(kGetTagBooKByTagRequestUrl, {tag, type, start}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getPrivateRecommendByUserId(const Value& userId, const Value& sex, const Value& check,
                                                         const Value& bookId, const std::string& requestUrl,
                                                         MHXfrSuccessBlock SuccessBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // Here the book comes last, as "id"; in getInterestBooksByBook it comes first. The two value
  // lists can't be exchanged although they hold the same four things.
  MHXfrRequestBuilder::send(kGetPrivateRecommendByUserId, {userId, sex, check, bookId}, requestUrl,
                            std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getInterestBooksByBook(const Value& book, const Value& userid, const Value& sex,
                                                    const Value& check, MHXfrSuccessBlock SuccessBlock,
                                                    MHXfrFailureBlock failureBlock, bool showHUD) {
  // The book leads the list because "id" is the row's first key. The {} passes no URL, in keeping
  // with the row's fixed rule.
  MHXfrRequestBuilder::send(kGetInterestBooksByBook, {book, userid, sex, check}, {}, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrComicHomeRequests::getItemsPosListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                     const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                     MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values follow the parameters one for one: userid, ui, ui_id.
  MHXfrRequestBuilder::send(kGetItemsPosListByUserid, {userid, ui, ui_id}, requestUrl, std::move(SuccessBlock),
                            std::move(failureBlock), showHUD);
}

// Only builds text, so it can be called at any time and has no callbacks. The result fits the
// requestUrl of getTagBooKByTagRequestUrl, which supplies tag, type and start separately.
std::string MHXfrComicHomeRequests::typeLabelURL(const std::string& label) {
  // The label is encoded because it may hold characters with a meaning in a query: in "A&B" a bare
  // & would end the value after A, while A%26B keeps it whole. The second argument lists the marks
  // that the URI standard counts as unreserved, which need no escaping. The parts are joined
  // without a separator, so the slash before the script name has to come from the base URL.
  return MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "get_tag_book.php?type_label=" +
         foundation::text::percentEncode(label, "-._~");
}
