/*
 * Sends each request by pairing a constant row with a short list of values and handing both to
 * MHXfrRequestBuilder::send. A row holds what stays the same between calls: server, address rule,
 * path, HTTP method and keys. The method supplies values for the K::arg keys only, matched by
 * position and not by name; keys made by fixed, currentTime, loggedInUserId or sign take none. A
 * change to the arg keys of a row therefore needs the same change in its method's list. The rows
 * are constant, so calls share no changing state here.
 */
#include "app/XFR/MHXfrCirclePostRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;
using S = MHXfrServer;
using U = MHXfrUrlRule;
using M = MHXfrMethod;

// The book travels under the key "id". As ui is fixed, the row takes two values: {15, 3} gives
// id=15, ui=0 and ui_id=3. A list that also held the caller's ui would put that ui under ui_id.
const MHXfrRequestRow kMatrialChapterInfo{
    "getMatrialChapterInfoByBookId:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Plaza/CartoonEditor&a=get_matrial_chapter_info", M::GET,
    {K::arg("id"), K::fixed("ui", "0"), K::arg("ui_id")}};

// The path ends in get_matrial_chapter, without the _info of the row above, although both
// selectors say ChapterInfo. The two paths are easily confused, and so are their keys: "cid" here,
// "id" there.
const MHXfrRequestRow kMatrialChapter{
    "getMatrialChapterInfoByCid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Plaza/CartoonEditor&a=get_matrial_chapter", M::GET,
    {K::arg("cid"), K::fixed("ui", "0"), K::arg("ui_id")}};

// Three values fill four keys: the fixed ui stands between start and ui_id and uses up none of
// them.
const MHXfrRequestRow kMatrials{
    "getMatrialByUserId:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Plaza/CartoonEditor&a=get_matrials", M::GET,
    {K::arg("userid"), K::arg("start"), K::fixed("ui", "0"), K::arg("ui_id")}};

// No screen sends it, so it has no path of its own.
const MHXfrRequestRow kMatrialsTips{
    "searchMatrialsTipsByUserId:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    S::comic, U::caller, "", M::GET,
    {K::arg("userid"), K::arg("content"), K::arg("ui"), K::arg("ui_id")}};

// ui_id comes before ui here, as in the method's parameters but unlike most rows. Reordering these
// keys to match the others means reordering the method's list as well. The request carries neither
// a time nor a signature, in contrast to kPrepareWorks.
const MHXfrRequestRow kPrepareUpLoad{
    "prepareUpLoadByUserId:page_count:content:thid:last_id:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "app/?c=Plaza/CartoonEditor&a=prepare_upload", M::POST,
    {K::arg("userid"), K::arg("page_count"), K::arg("content"), K::arg("thid"), K::arg("last_id"), K::arg("ui_id"),
     K::arg("ui")}};

// No screen sends it, so it has no path of its own.
const MHXfrRequestRow kPlazaMyWorks{
    "getPlazaMyWorksByUserId:start:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::caller, "", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui_id"), K::arg("ui")}};

// Has the same path, HTTP method and keys as kPlazaWorksList below; only the selector text
// differs. Both methods stay interchangeable only while the two rows are changed together.
const MHXfrRequestRow kPlazaWorkList{
    "getPlazaWorkListByUserid:start:thid:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("thid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// Kept as a row of its own because the selector is part of the row, and this one says WorksList.
const MHXfrRequestRow kPlazaWorksList{
    "getPlazaWorksListByUserid:start:thid:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list", M::GET,
    {K::arg("userid"), K::arg("start"), K::arg("thid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// The user id is filled in by the row, so the four values start at "start". The keys run start,
// tag_id, while the method takes the tag first. For tag 12 from start 0 the list must begin {0,
// 12}; {12, 0} would compile and ask for tag 0 from start 12.
const MHXfrRequestRow kTagWorks{
    "getTagWorksByTagID:start:ui:ui_id:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::fixed, "app/?c=Plaza_2_9/PlazaWorks&a=get_tag_works_list", M::GET,
    {K::loggedInUserId(), K::arg("start"), K::arg("tag_id"), K::arg("ui"), K::arg("ui_id")}};

// The key is spelled works_id, while the method's parameter is worksId. Only the text in the row
// goes into the request, so renaming the parameter changes nothing that is sent.
const MHXfrRequestRow kPlazaWorkInfo{
    "getPlazaWorkInfoByUserid:worksId:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info", M::GET,
    {K::arg("userid"), K::arg("works_id"), K::arg("ui"), K::arg("ui_id")}};

// Takes no start or thid: the banner depends on nothing but the user and the two ui values.
const MHXfrRequestRow kPlazaMainBanner{
    "getPlazaMainBannerByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaMain&a=get_plaza_advertise", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The signature covers the six keys before it only.
const MHXfrRequestRow kPrepareWorks{
    "plaza_2_9_PrepareWorksByUserid:page_count:content:thid:arr_tag:sign:requestUrl:ui:ui_id:SuccessBlock:"
    "failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaWorks&a=prepare_plaza_works", M::POST,
    {K::currentTime(), K::arg("userid"), K::arg("page_count"), K::arg("thid"), K::arg("ui"), K::arg("ui_id"),
     K::sign(), K::arg("arr_tag"), K::arg("content")}};

// The signature stands after the four keys it has to cover; a key added behind it would travel
// unsigned. The wrapper puts the value sent as "tid" into the notification under "thid", so
// praising post 88 gives observers thid 88. The notification name is constexpr, so it is ready
// whenever this row is built.
const MHXfrRequestRow kPlazaPraise{
    "plazaPraiseByUserid:tid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaPraise&a=praise", M::POST,
    {K::arg("userid"), K::arg("tid"), K::arg("ui"), K::arg("ui_id"), K::sign()},
    MHXfrWrapper::notify(MHXfrCirclePostRequests::kPraiseNotification, "thid", "tid")};

// The signature is given a text of its own, equal to the action at the end of the path, so a
// change of the action calls for a look at both places. The time comes from the caller here, not
// from K::currentTime() as in kPrepareWorks.
const MHXfrRequestRow kDeleteWorks{
    "plazaDeleteWorksByUserid:worksID:time:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=delete_works_status", M::POST,
    {K::arg("userid"), K::arg("works_id"), K::arg("time"), K::arg("ui"), K::arg("ui_id"),
     K::sign("delete_works_status")}};

// Signed although it is a GET, unlike the other GET rows here. The signature comes last, after the
// three keys it covers.
const MHXfrRequestRow kUserWorksNum{
    "getUserWorksNumByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    S::comic, U::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_user_works_num", M::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::sign()}};

}  // namespace

// The parameter ui is unnamed because the row fixes its value; it stays in the signature so that
// this call has the same shape as its neighbours.
void MHXfrCirclePostRequests::getMatrialChapterInfoByBookId(const Value& bookId, const Value& /*ui*/,
                                                            const Value& ui_id, const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // The list follows the row's arg keys, id then ui_id. The blocks are this method's own copies
  // and are moved on, so they must not be used after this call; the same holds in the methods
  // below.
  MHXfrRequestBuilder::send(kMatrialChapterInfo, {bookId, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getMatrialChapterInfoByCid(const Value& cid, const Value& /*ui*/, const Value& ui_id,
                                                         const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // cid takes the first place, as bookId does above. Only the row tells the two requests apart, so
  // the wrong row here would send a chapter's id as a book's.
  MHXfrRequestBuilder::send(kMatrialChapter, {cid, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getMatrialByUserId(const Value& userid, const Value& start, const Value& /*ui*/,
                                                 const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // A null start must still keep its place in the list. Leaving it out would move ui_id under
  // "start".
  MHXfrRequestBuilder::send(kMatrials, {userid, start, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// Unlike the three methods above, this one names ui and passes it on, as its row has an arg key
// for it. The row has no path, so callers have to supply a requestUrl for anything to be sent.
void MHXfrCirclePostRequests::searchMatrialsTipsByUserId(const Value& userid, const Value& content, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kMatrialsTips, {userid, content, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::prepareUpLoadByUserId(const Value& userid, const Value& page_count,
                                                    const Value& content, const Value& thid, const Value& last_id,
                                                    const Value& ui_id, const Value& ui, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  // Seven values for seven arg keys, with ui_id before ui. The neighbouring lists end in ui,
  // ui_id; using that order here would swap the two without an error.
  MHXfrRequestBuilder::send(kPrepareUpLoad, {userid, page_count, content, thid, last_id, ui_id, ui}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getPlazaMyWorksByUserId(const Value& userid, const Value& start, const Value& ui_id,
                                                      const Value& ui, const std::string& requestUrl,
                                                      MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                      bool showHUD) {
  // ui_id precedes ui here too. As with the tips search, the request can only go out to an address
  // from the caller.
  MHXfrRequestBuilder::send(kPlazaMyWorks, {userid, start, ui_id, ui}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getPlazaWorkListByUserid(const Value& userid, const Value& start, const Value& thid,
                                                       const Value& type, const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // thid and type follow start in both the row and the list. To list works without a type, pass a
  // null Value in its place, so that ui and ui_id stay under their own keys.
  MHXfrRequestBuilder::send(kPlazaWorkList, {userid, start, thid, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getPlazaWorksListByUserid(const Value& userid, const Value& start, const Value& thid,
                                                        const Value& type, const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // Sends the same request as getPlazaWorkListByUserid for equal arguments, so either can be
  // called.
  MHXfrRequestBuilder::send(kPlazaWorksList, {userid, start, thid, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getTagWorksByTagID(const Value& tagID, const Value& start, const Value& ui,
                                                 const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  // start goes before tagID to match the row, against the order of the parameters. The empty
  // braces stand for an empty requestUrl: the method has no such parameter, and the address comes
  // from the row.
  MHXfrRequestBuilder::send(kTagWorks, {start, tagID, ui, ui_id}, {}, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getPlazaWorkInfoByUserid(const Value& userid, const Value& worksId, const Value& ui,
                                                       const Value& ui_id, const std::string& requestUrl,
                                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                       bool showHUD) {
  // worksId is second in the list because works_id is the second arg key of the row.
  MHXfrRequestBuilder::send(kPlazaWorkInfo, {userid, worksId, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getPlazaMainBannerByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // With three values for three arg keys, the list is simply the leading parameters in order.
  MHXfrRequestBuilder::send(kPlazaMainBanner, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

// The sign parameter is unnamed and dropped: the row makes its own signature from the values
// really sent. ui and ui_id come after requestUrl here, unlike in the other methods, so a call
// copied from one of those needs reordering.
void MHXfrCirclePostRequests::plaza_2_9_PrepareWorksByUserid(const Value& userid, const Value& page_count,
                                                             const Value& content, const Value& thid,
                                                             const Value& arr_tag, const Value& /*sign*/,
                                                             const std::string& requestUrl, const Value& ui,
                                                             const Value& ui_id, MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // The list is in the row's order, not the parameters': content moves from third place to last.
  // Seven values serve nine keys, since the time and the signature take none. arr_tag is thus the
  // sixth value but the eighth key, just behind the signature.
  MHXfrRequestBuilder::send(kPrepareWorks, {userid, page_count, thid, ui, ui_id, arr_tag, content}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::plazaPraiseByUserid(const Value& userid, const Value& tid, const Value& ui,
                                                  const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // The second value serves twice: it is sent as "tid", and the row's wrapper reads it again for
  // the notification. If tid were left out of the request, the notification would lose its post as
  // well.
  MHXfrRequestBuilder::send(kPlazaPraise, {userid, tid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::plazaDeleteWorksByUserid(const Value& userid, const Value& worksID, const Value& time,
                                                       const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // time is the caller's value and is among the signed keys, so it has to be in the list before ui
  // and ui_id. Swapping it with worksID would compile, as both are Values.
  MHXfrRequestBuilder::send(kDeleteWorks, {userid, worksID, time, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrCirclePostRequests::getUserWorksNumByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // The signature is not in the list, because the row adds it; a fourth value here would have no
  // arg key to go to.
  MHXfrRequestBuilder::send(kUserWorksNum, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}
