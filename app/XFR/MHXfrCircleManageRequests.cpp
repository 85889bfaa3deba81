/*
 * Sends the circle management requests: membership, rankings, silences, notices and applications.
 * Each request is a constant row holding its selector text, server, URL rule, path, HTTP method
 * and keys, and each public method hands its row and a list of values to
 * MHXfrRequestBuilder::send. Values meet keys by position, so a row and the list in its method
 * must be changed together. K::sign() closes the key list of every POST row and of some GET rows,
 * and takes no value from the method. Nothing is stored between calls, and results reach the
 * caller through the blocks.
 */
#include "app/XFR/MHXfrCircleManageRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;
using S = MHXfrServer;
using U = MHXfrUrlRule;
using M = MHXfrMethod;

// Five keys stand against four values: userid, start, ui and ui_id fill the K::arg entries in that
// order, and K::sign() comes last without a value. This is one of the GET rows that carry it.
const MHXfrRequestRow kCircleUser{
    "getCircleUserByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=get_circle_user", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// No K::sign() here, so keys and values are equal in number. The path spells out index.php, while
// the other rows in this table start with "app/?c=".
const MHXfrRequestRow kCircleInfo{
    "getPlazaCircleInfoByUserid:cid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaCircle&a=get_circle_info", M::GET,
    {K::arg("userid"), K::arg("cid"), K::arg("ui"), K::arg("ui_id")}};

// Unsigned like kCircleInfo, with is_master as the extra third key. A value list without it would
// shift ui and ui_id one key too far forward.
const MHXfrRequestRow kCircleInfoMore{
    "getCircleInfoMoreByUserid:cid:is_master:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=get_circle_info_more", M::GET,
    {K::arg("userid"), K::arg("cid"), K::arg("is_master"), K::arg("ui"), K::arg("ui_id")}};

// Changes membership, so it is a signed POST, unlike the two unsigned info reads above.
const MHXfrRequestRow kJoinCircle{
    "joinCircleByUserid:cid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=join_circle", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Same keys and method as kJoinCircle; the action at the end of the path is what separates leaving
// from joining.
const MHXfrRequestRow kOutCircle{
    "outCircleByUserid:cid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=out_circle", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Unsigned GET with start before map_type. The contribution rank rows have these two keys the
// other way round, so their value lists can't be swapped.
const MHXfrRequestRow kCircleRank{
    "getCircleRankByUserid:start:map_type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_circle_rank", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("map_type"), K::arg("ui"), K::arg("ui_id")}};

// Has the same four argument keys as kMyConcernList but adds K::sign().
const MHXfrRequestRow kJoinCircleList{
    "getJoinCircleListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_join_circle_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The selector says mapType while the key is map_type. The key text is what names the parameter in
// the request, so renaming the C++ parameter has no effect on it. The row uses POST although its
// action is a read.
const MHXfrRequestRow kContributionRank{
    "getContributionRankByUserid:mapType:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_contribution_rank", M::POST,
    {K::arg("userid"), K::arg("map_type"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Repeats the path, method and key order of kContributionRank; only the selector text differs. Any
// change to this request has to be made in both rows, or the two entry points drift apart.
const MHXfrRequestRow kContributionRankTwin{
    "getContributionRankByUserid:start:map_type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_contribution_rank", M::POST,
    {K::arg("userid"), K::arg("map_type"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// One of the four rows without K::sign(), all of which are GETs.
const MHXfrRequestRow kMyConcernList{
    "getMyConcernListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The action is do_circle_sign although the selector speaks of a hit ranking. The word sign in the
// path is only part of the action name; K::sign() is the same closing key as in other rows.
const MHXfrRequestRow kCircleSign{
    "plazaHitRankingByUserid:plazaid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=do_circle_sign", M::POST,
    {K::arg("userid"), K::arg("plazaid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// From kCircleSign to kDelSilence the rows that name a circle do so under plazaid, while the join,
// info, notice and application rows use cid. The key text must stay as each action has it.
const MHXfrRequestRow kUseTicket{
    "plazaCircleUseTicketByUserid:plazaid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=circle_use_ticket", M::POST,
    {K::arg("userid"), K::arg("plazaid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// This selector differs from that of kCircleSign by a single letter, Rankings against Ranking, yet
// the action is another one.
const MHXfrRequestRow kHitRank{
    "plazaHitRankingsByUserid:plazaid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=do_circle_hit_rank", M::POST,
    {K::arg("userid"), K::arg("plazaid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The position key is starttime here, not start as in the other lists, and it stands before
// plazaid. The list is fetched with a signed POST.
const MHXfrRequestRow kSilenceList{
    "getCircleSilenceListByUserid:starttime:plazaid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_circle_silence_list", M::POST,
    {K::arg("userid"), K::arg("starttime"), K::arg("plazaid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Holds two users: userid, as in every row, and to_userid for the one whose silence is removed.
const MHXfrRequestRow kDelSilence{
    "delUserSilenceByUserid:to_userid:plazaid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=del_user_silence", M::POST,
    {K::arg("userid"), K::arg("to_userid"), K::arg("plazaid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Needs both cid and tid, in that order, ahead of the usual ui pair.
const MHXfrRequestRow kSetNotice{
    "setNoticeByUserid:cid:tid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaNotice&a=set_notice", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("tid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Mirrors kSetNotice key for key, so the same cid and tid that set a notice can be used to take it
// out.
const MHXfrRequestRow kOutNotice{
    "outNoticeByUserid:cid:tid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaNotice&a=out_notice", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("tid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The third key, content, carries the caller's text; being a POST row, it is also signed.
const MHXfrRequestRow kApplyCircle{
    "applyCircleByUserid:cid:content:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_circle", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("content"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// A signed GET. It lines up with kApplyCircle except for the third key, which is start here and
// content there.
const MHXfrRequestRow kApplyList{
    "applyListByUserid:cid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_list", M::GET,
    {K::arg("userid"), K::arg("cid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// Has no cid: the application is named by applyid, and operation_type tells the server what to do
// with it. One row thus serves every kind of operation.
const MHXfrRequestRow kApplyOperation{
    "applyOperationByUserid:applyid:operation_type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_operation", M::POST,
    {K::arg("userid"), K::arg("applyid"), K::arg("operation_type"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

// The other user comes third, after cid. In kDelSilence to_userid comes second, before plazaid, so
// the two value lists are not interchangeable.
const MHXfrRequestRow kApplyOut{
    "applyOutByUserid:cid:to_userid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_out", M::POST,
    {K::arg("userid"), K::arg("cid"), K::arg("to_userid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

}  // namespace

void MHXfrCircleManageRequests::getCircleUserByUserid(const Value& userid, const Value& start, const Value& ui,
                                                      const Value& ui_id, const std::string& requestUrl,
                                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                      bool showHUD) {
  // Both blocks are by-value parameters and are moved on, so they must not be used after this
  // call. requestUrl is forwarded unchanged, even when empty; the choice between it and the row's
  // path is left to the builder.
  MHXfrRequestBuilder::send(kCircleUser, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getPlazaCircleInfoByUserid(const Value& userid, const Value& cid, const Value& ui,
                                                           const Value& ui_id, const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // With userid 7 and cid 42 the list starts {7, 42}, which lines up with the keys userid and cid
  // of kCircleInfo.
  MHXfrRequestBuilder::send(kCircleInfo, {userid, cid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getCircleInfoMoreByUserid(const Value& userid, const Value& cid, const Value& is_master,
                                                          const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // is_master is passed on as given; nothing here checks it against the user's real role in the
  // circle.
  MHXfrRequestBuilder::send(kCircleInfoMore, {userid, cid, is_master, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::joinCircleByUserid(const Value& userid, const Value& cid, const Value& ui,
                                                   const Value& ui_id, const std::string& requestUrl,
                                                   MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                   bool showHUD) {
  // No local membership record is updated here, so a caller that shows the joined state must react
  // in successBlock.
  MHXfrRequestBuilder::send(kJoinCircle, {userid, cid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::outCircleByUserid(const Value& userid, const Value& cid, const Value& ui,
                                                  const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // Same value list as for joining. The row is the only difference between the two bodies, so take
  // care when copying one.
  MHXfrRequestBuilder::send(kOutCircle, {userid, cid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getCircleRankByUserid(const Value& userid, const Value& start, const Value& map_type,
                                                      const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // For start 20 and map_type 1 the list is {userid, 20, 1, ui, ui_id}, matching the start,
  // map_type order of kCircleRank.
  MHXfrRequestBuilder::send(kCircleRank, {userid, start, map_type, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getJoinCircleListByUserid(const Value& userid, const Value& start, const Value& ui,
                                                          const Value& ui_id, const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // Four values for five keys is correct, since the last key of kJoinCircleList is K::sign().
  MHXfrRequestBuilder::send(kJoinCircleList, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getContributionRankByUseridMapType(const Value& userid, const Value& mapType,
                                                                   const Value& start, const Value& ui,
                                                                   const Value& ui_id, const std::string& requestUrl,
                                                                   MHXfrSuccessBlock successBlock,
                                                                   MHXfrFailureBlock failureBlock, bool showHUD) {
  // Here parameter order and key order agree, so mapType lands on map_type and start on start
  // without any rearranging.
  MHXfrRequestBuilder::send(kContributionRank, {userid, mapType, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getContributionRankByUseridStart(const Value& userid, const Value& start,
                                                                 const Value& map_type, const Value& ui,
                                                                 const Value& ui_id, const std::string& requestUrl,
                                                                 MHXfrSuccessBlock successBlock,
                                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  // The list deliberately departs from the parameter order, because the row has map_type before
  // start. A call with start 20 and map_type 1 builds {userid, 1, 20, ui, ui_id}, giving map_type
  // 1 and start 20. Listing the values in parameter order would send map_type 20 and start 1.
  MHXfrRequestBuilder::send(kContributionRankTwin, {userid, map_type, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getMyConcernListByUserid(const Value& userid, const Value& start, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // All four values have a key of their own and the row adds nothing further.
  MHXfrRequestBuilder::send(kMyConcernList, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::plazaHitRankingByUserid(const Value& userid, const Value& plazaid, const Value& ui,
                                                        const Value& ui_id, const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                        bool showHUD) {
  // Uses kCircleSign, not kHitRank: the method with the singular name performs the do_circle_sign
  // action.
  MHXfrRequestBuilder::send(kCircleSign, {userid, plazaid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::plazaCircleUseTicketByUserid(const Value& userid, const Value& plazaid, const Value& ui,
                                                             const Value& ui_id, const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // No ticket count or id is sent; the user and the plazaid are all that identifies the use.
  MHXfrRequestBuilder::send(kUseTicket, {userid, plazaid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::plazaHitRankingsByUserid(const Value& userid, const Value& plazaid, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // The plural method is the one tied to do_circle_hit_rank. Its arguments equal those of
  // plazaHitRankingByUserid, so a mistyped name still compiles.
  MHXfrRequestBuilder::send(kHitRank, {userid, plazaid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::getCircleSilenceListByUserid(const Value& userid, const Value& starttime,
                                                             const Value& plazaid, const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // starttime must stay second. With starttime 500 and plazaid 42 the list begins {userid, 500,
  // 42}; swapped, the request would ask for plazaid 500.
  MHXfrRequestBuilder::send(kSilenceList, {userid, starttime, plazaid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::delUserSilenceByUserid(const Value& userid, const Value& to_userid,
                                                       const Value& plazaid, const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // The acting user goes first and the silenced user second. Both are Values, so reversing them
  // would compile and name the wrong person in each key.
  MHXfrRequestBuilder::send(kDelSilence, {userid, to_userid, plazaid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::setNoticeByUserid(const Value& userid, const Value& cid, const Value& tid,
                                                  const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // cid and tid are forwarded without a check that they belong together.
  MHXfrRequestBuilder::send(kSetNotice, {userid, cid, tid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::outNoticeByUserid(const Value& userid, const Value& cid, const Value& tid,
                                                  const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // Differs from setNoticeByUserid in its row only; keep both lists in step if a key is added to
  // the pair.
  MHXfrRequestBuilder::send(kOutNotice, {userid, cid, tid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::applyCircleByUserid(const Value& userid, const Value& cid, const Value& content,
                                                    const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  // content is passed on as received, with no trimming or length check, so any limit has to be
  // applied before calling.
  MHXfrRequestBuilder::send(kApplyCircle, {userid, cid, content, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::applyListByUserid(const Value& userid, const Value& cid, const Value& start,
                                                  const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // start goes third, after cid. The method keeps no position of its own, so the caller supplies
  // start anew for each page.
  MHXfrRequestBuilder::send(kApplyList, {userid, cid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::applyOperationByUserid(const Value& userid, const Value& applyid,
                                                       const Value& operation_type, const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // operation_type is not tested against a set of known values here; whatever the caller passes
  // goes to the builder.
  MHXfrRequestBuilder::send(kApplyOperation, {userid, applyid, operation_type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCircleManageRequests::applyOutByUserid(const Value& userid, const Value& cid, const Value& to_userid,
                                                 const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // For userid 7, cid 42 and to_userid 9 the list begins {7, 42, 9}, in the key order of
  // kApplyOut.
  MHXfrRequestBuilder::send(kApplyOut, {userid, cid, to_userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
