/*
 * Describes the plaza requests (themes, works, concerns, searches, collections, praise, tags,
 * danmu, image uploads) as constant rows and sends them through MHXfrRequestBuilder. Each row
 * fixes the server, URL rule, path, HTTP method and parameter names; the public method of the same
 * name supplies the values and hands over the URL, blocks and HUD flag. Values meet names by
 * position, in the row's order, which often differs from the method's parameter order. They all
 * share the type Value, so a swap still compiles: edit a row and its call together. Reads use GET,
 * changes and uploads use POST.
 */
#include "app/XFR/MHXfrPlazaWorkRequests.h"

#include <utility>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

using K = MHXfrKey;

// The selector text lists the method's labels in the caller's order, blocks and HUD flag included.
// The list in braces holds just the parameters meant for the server, so requestUrl, the blocks and
// showHUD have no key there.
const MHXfrRequestRow kGetPlazaAdvertiseByUserid{
    "getPlazaAdvertiseByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=get_plaza_advertise", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// The selector has start before home, but the keys have home before start. The call follows the
// keys, so reordering them to match the selector would exchange the two values unless the call
// changes too.
const MHXfrRequestRow kGetPlazaThemeHomeByUserid{
    "getPlazaThemeHomeByUserid:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Plaza/EditorPlaza&a=get_plaza_theme", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("home"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// Takes no home key, unlike the theme row above: besides the user and the two ui values, start is
// all that a caller can vary here.
const MHXfrRequestRow kGetPlazaWaterfallByUserid{
    "getPlazaWaterfallByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Plaza/EditorPlaza&a=get_plaza_host_works", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The caller's theme_id goes out under the plain name "id", and content is the last key although
// the selector names it before ui.
const MHXfrRequestRow kGetPlazaThemeWorksByUserid{
    "getPlazaThemeWorksByUserid:start:theme_id:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Plaza/PlazaWork&a=get_plaza_theme_works", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("id"), K::arg("ui"), K::arg("ui_id"), K::arg("content")}};

// Has home but no start, so a caller cannot ask for a later part of this list; the user list row
// that follows takes start and content instead.
const MHXfrRequestRow kGetPlazaStarHotHomeByUserid{
    "getPlazaStarHotHomeByUserid:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=get_plaza_user_recommend", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("home"), K::arg("ui"), K::arg("ui_id")}};

// Content stands behind ui_id here, not next to start as in the selector. The search rows further
// down place content second, so a value list copied from one of them would not fit.
const MHXfrRequestRow kGetPlazaStarHotUserListByUserid{
    "getPlazaStarHotUserListByUserid:start:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=get_plaza_hot_user_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::arg("content")}};

// Unlike theme_id and sendid, dsid keeps its own name on the wire. Content moves from third place
// in the selector to last place in the keys.
const MHXfrRequestRow kGetPlazaDashenWorksByUserid{
    "getPlazaDashenWorksByUserid:dsid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/PlazaWork&a=get_plaza_ds_works", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("dsid"), K::arg("start"), K::arg("ui"), K::arg("ui_id"), K::arg("content")}};

// The sendid argument is sent as "id", always together with type. Nothing in the row checks that
// the two belong together; that is up to the caller.
const MHXfrRequestRow kSendAddMyPlazaConcernByUserid{
    "sendAddMyPlazaConcernByUserid:sendid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/PlazaWorkCollect&a=add_my_plaza_concern", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("id"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// Same keys in the same order as the add row; the two differ in the action at the end of the path.
// A key renamed in one should be checked against the other.
const MHXfrRequestRow kSendDelMyPlazaConcernByUserid{
    "sendDelMyPlazaConcernByUserid:sendid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/PlazaWorkCollect&a=delete_my_plaza_concern", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("id"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// Asks about the same id and type pair that the add and delete rows send, but through another
// controller, with GET and with an extra start. It reads a state and changes nothing by its own
// description, hence no POST.
const MHXfrRequestRow kGetMyPlazaIsConcernByUserid{
    "getMyPlazaIsConcernByUserid:sendid:type:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/PlazaWork&a=get_concern_status", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("id"), K::arg("type"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The selector label is "Type" with a capital letter, while the parameter is sent as "type". The
// key text is what reaches the server, so the method's spelling must not be copied into it.
const MHXfrRequestRow kGetPlazaHotSearchByUserid{
    "getPlazaHotSearchByUserid:Type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=get_plaza_works_hit_search", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("type"), K::arg("ui"), K::arg("ui_id")}};

// The path is empty and the rule is caller, so this row has no address of its own: the caller's
// requestUrl has to name the request. The other two plaza searches by theme list and work list
// have a path in their rows.
const MHXfrRequestRow kSearchPlazaThemeTipsByUserid{
    "searchPlazaThemeTipsByUserid:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("content"), K::arg("ui"), K::arg("ui_id")}};

// This row and the two after it have identical keys and differ in the action in the path. That
// makes them easy to mix up: a call with the wrong row would still compile and still have the
// right number of values.
const MHXfrRequestRow kSearchPlazaThemeListByUserid{
    "searchPlazaThemeListByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=search_plaza_theme_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("content"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

const MHXfrRequestRow kSearchPlazaWorkByUserid{
    "searchPlazaWorkByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=search_plaza_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("content"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// The action is spelled "search_matrials_list". It is a name agreed with the server, so changing
// its spelling here alone would ask for a different action.
const MHXfrRequestRow kSearchPlazaComicByUserid{
    "searchPlazaComicByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?&c=Plaza/EditorPlaza&a=search_matrials_list", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("content"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// From here on most rows use the caller rule even where they carry a path. Do not assume that
// requestUrl is unimportant because a path is present; the builder receives both.
const MHXfrRequestRow kGetWorkInfoByUserid{
    "getWorkInfoByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=get_plaza_work_info", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("works_id"), K::arg("ui"), K::arg("ui_id")}};

// Identifies the work by works_id. The delete row below works with a collect id under "id"
// instead, so the two are not symmetrical and the ids are not interchangeable.
const MHXfrRequestRow kAddWorkCollectByUserid{
    "addWorkCollectByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWorkCollect&a=add_plaza_work_collect", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("works_id"), K::arg("ui"), K::arg("ui_id")}};

// Five keys but four values: the fixed "type" brings its own "0" and takes nothing from the call.
// The last key wraps its single value in a JSON list, so the server gets a list even though one
// entry is deleted at a time.
const MHXfrRequestRow kDeleteWorkCollectByUserid{
    "deleteWorkCollectByUserid:collectID:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWorkCollect&a=del_plaza_work_collect", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::fixed("type", "0"), K::jsonListOfOne("id")}};

// Neither a path nor a start key: the address comes from requestUrl, and there is no value with
// which a caller could ask for a later part of the list.
const MHXfrRequestRow kGetWorkCollectListByUserid{
    "getWorkCollectListByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id")}};

// Here works_id is the last key, while the work info row above has it second. The value lists of
// the two are therefore not interchangeable, although both consist of the same four names.
const MHXfrRequestRow kDeleteWorkInfoByUserid{
    "deleteWorkInfoByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=del_plaza_work_info", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("works_id")}};

// Type comes before works_id in the keys but after workid in the selector. The selector's "workid"
// is also sent under the longer name "works_id".
const MHXfrRequestRow kReportPlazaWorkByUserid{
    "reportPlazaWorkByUserid:workid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=report_plaza_work", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("type"), K::arg("works_id")}};

// Has no counterpart in this table that takes the praise back, and no key for an amount or a
// direction: the request says who praises which work, nothing more.
const MHXfrRequestRow kWorksPraiseByUserid{
    "worksPraiseByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=add_plaza_works_praise", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("works_id")}};

// Despite "get" in the name this is a change: it posts tag_name to the action add_plaza_works_tag.
// Turning it into a GET because of its name, or repeating it freely as one would a read, would be
// wrong.
const MHXfrRequestRow kGetWorksTagByUserid{
    "getWorksTagByUserid:works_id:tag_name:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=add_plaza_works_tag", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("works_id"), K::arg("tag_name")}};

// The tag is named by tag_id alone; the work it belongs to is not sent. Adding a tag works the
// other way round, with works_id and the tag's text.
const MHXfrRequestRow kDeleteWorksTagInfoByUserid{
    "deleteWorksTagInfoByUserid:tag_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=del_plaza_works_tag_info", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("tag_id")}};

// Sends both the work and the tag, unlike the tag deletion above. The two ids are not neighbours
// in the keys: ui and ui_id stand between them.
const MHXfrRequestRow kAddWorkTagPraiseByUserid{
    "addWorkTagPraiseByUserid:works_id:tag_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=add_plaza_work_tag_praise", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("works_id"), K::arg("ui"), K::arg("ui_id"), K::arg("tag_id")}};

// The method calls the id bookid, but it is sent as "works_id", so a caller has to pass the id of
// a plaza work here.
const MHXfrRequestRow kShareSuccessByUserid{
    "shareSuccessByUserid:bookid:platform:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaWork&a=plaza_share_success", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("works_id"), K::arg("platform"), K::arg("ui"), K::arg("ui_id")}};

// Returns to the default URL rule, unlike its neighbours. The selector starts with works_id, yet
// the keys start with userid as in most rows.
const MHXfrRequestRow kCheckAllPraiseMemberByWorks_id{
    "checkAllPraiseMemberByWorks_id:userid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::defaultUrl, "app/?c=Plaza/PlazaWork&a=check_all_praise_member", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("works_id"), K::arg("start"), K::arg("ui"), K::arg("ui_id")}};

// A nil userid is sent as "0", so the danmu can be requested without a user. The count and write
// rows below use a plain argument for userid and do not have this replacement.
const MHXfrRequestRow kGetPlazaWorkDanmuByUserid{
    "getPlazaWorkDanmuByUserid:cid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::zeroWhenNil("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("cid"), K::arg("start")}};

// Needs no start because it asks for a count, not for a part of the list. Its address, like that
// of the other two danmu rows, comes from requestUrl.
const MHXfrRequestRow kGetPlazaWorkDanmuCountByUserid{
    "getPlazaWorkDanmuCountByUserid:cid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::GET,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("cid")}};

// Shares cid with the two reading rows, which ties a new danmu to the list it will be read from.
// The keys rgb, content and device follow the selector's order, but ui and ui_id have moved to the
// front.
const MHXfrRequestRow kWritePlazaWorkDanmuByUserid{
    "writePlazaWorkDanmuByUserid:cid:rgb:content:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("cid"), K::arg("rgb"), K::arg("content"),
     K::arg("device")}};

// Sends the text, its target and the number of pages as ordinary parameters. No image is part of
// this request; image data travels through the two upload rows below, which go to another server.
const MHXfrRequestRow kCommentPrepareUploadByUserid{
    "commentPrepareUploadByUserid:page_count:content:bid:last_id:city:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=Plaza/PlazaCommentPic&a=comment_prepare_upload", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("page_count"), K::arg("content"), K::arg("bid"),
     K::arg("last_id"), K::arg("city")}};

// Goes to the upload server, not the comic server. The images, the delegate and the progress block
// appear in the selector but have no key here, because the builder's upload call takes them as
// separate arguments.
const MHXfrRequestRow kUploadWorksByUserid{
    "uploadWorksByUserid:page:works_id:key:userhead:test:src_server_id:ui:ui_id:requestUrl:delegate:progressBlock:successBlock:failureBlock:showHUD:",
    MHXfrServer::uploadServer, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("userid"), K::arg("ui"), K::arg("ui_id"), K::arg("page"), K::arg("works_id"), K::arg("test"),
     K::arg("src_server_id"), K::arg("key")}};

// Uses the same eight names as the row above in another order: ui leads, userid is third, and key
// comes before test instead of at the end. A value list copied from one upload to the other would
// put values under wrong names.
const MHXfrRequestRow kUploadImageByUI{
    "uploadImageByUI:ui_id:userid:page:works_id:imageDic:requestURL:delegate:key:test:src_server_id:progressBlock:successBlock:failureBlock:showHUD:",
    MHXfrServer::uploadServer, MHXfrUrlRule::caller, "", MHXfrMethod::POST,
    {K::arg("ui"), K::arg("ui_id"), K::arg("userid"), K::arg("page"), K::arg("works_id"), K::arg("key"),
     K::arg("test"), K::arg("src_server_id")}};

}  // namespace

// Shows the pattern of the plain requests here: the values are taken by reference and listed for
// the row, while both blocks are taken by value.
void MHXfrPlazaWorkRequests::getPlazaAdvertiseByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // Each block is moved into the builder, which avoids another copy. The local parameters must not
  // be used after this, so code added below the call could not rely on invoking them. The same
  // goes for the other methods.
  MHXfrRequestBuilder::send(kGetPlazaAdvertiseByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaThemeHomeByUserid(const Value& userid, const Value& start, const Value& home,
                                                       const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // Home is listed before start to fit the row. With start 20 and home 1 the list is userid, 1,
  // 20, ui, ui_id, which gives home=1 and start=20; in parameter order the server would get
  // home=20 and start=1.
  MHXfrRequestBuilder::send(kGetPlazaThemeHomeByUserid, {userid, home, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaWaterfallByUserid(const Value& userid, const Value& start, const Value& ui,
                                                       const Value& ui_id, const std::string& requestUrl,
                                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                       bool showHUD) {
  MHXfrRequestBuilder::send(kGetPlazaWaterfallByUserid, {userid, start, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaThemeWorksByUserid(const Value& userid, const Value& start, const Value& theme_id,
                                                        const Value& content, const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  // Content goes to the end and theme_id fills the "id" place. With start 0, theme_id 12 and
  // content "cat" the request carries start=0, id=12 and content=cat.
  MHXfrRequestBuilder::send(kGetPlazaThemeWorksByUserid, {userid, start, theme_id, ui, ui_id, content}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaStarHotHomeByUserid(const Value& userid, const Value& home, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  MHXfrRequestBuilder::send(kGetPlazaStarHotHomeByUserid, {userid, home, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaStarHotUserListByUserid(const Value& userid, const Value& start,
                                                             const Value& content, const Value& ui, const Value& ui_id,
                                                             const std::string& requestUrl,
                                                             MHXfrSuccessBlock successBlock,
                                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // Content is third among the parameters but last in the list. Left in third place, its text
  // would be sent as ui, and the ui and ui_id values would each slip one name further.
  MHXfrRequestBuilder::send(kGetPlazaStarHotUserListByUserid, {userid, start, ui, ui_id, content}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaDashenWorksByUserid(const Value& userid, const Value& dsid, const Value& content,
                                                         const Value& start, const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // Start moves up to third place and content down to last. For dsid 7, content "a" and start 20,
  // the list is userid, 7, 20, ui, ui_id, "a".
  MHXfrRequestBuilder::send(kGetPlazaDashenWorksByUserid, {userid, dsid, start, ui, ui_id, content}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::sendAddMyPlazaConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                                           const Value& ui, const Value& ui_id,
                                                           const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // No reordering is needed here: sendid is second and so lands under "id". For sendid 15 the
  // server sees id=15; the name sendid itself is not sent.
  MHXfrRequestBuilder::send(kSendAddMyPlazaConcernByUserid, {userid, sendid, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::sendDelMyPlazaConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                                           const Value& ui, const Value& ui_id,
                                                           const std::string& requestUrl,
                                                           MHXfrSuccessBlock successBlock,
                                                           MHXfrFailureBlock failureBlock, bool showHUD) {
  // Takes the same arguments in the same order as the add method, so a caller can switch between
  // the two without rearranging anything. Only the row tells the actions apart.
  MHXfrRequestBuilder::send(kSendDelMyPlazaConcernByUserid, {userid, sendid, type, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getMyPlazaIsConcernByUserid(const Value& userid, const Value& sendid, const Value& type,
                                                         const Value& start, const Value& ui, const Value& ui_id,
                                                         const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                         MHXfrFailureBlock failureBlock, bool showHUD) {
  // Start sits between type and ui here, one place more than in the add and delete calls, so their
  // value lists are one value short for this row.
  MHXfrRequestBuilder::send(kGetMyPlazaIsConcernByUserid, {userid, sendid, type, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaHotSearchByUserid(const Value& userid, const Value& Type, const Value& ui,
                                                       const Value& ui_id, const std::string& requestUrl,
                                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                       bool showHUD) {
  // The argument is forwarded as given; no check is made here on which types exist, and no default
  // is put in for a missing one.
  MHXfrRequestBuilder::send(kGetPlazaHotSearchByUserid, {userid, Type, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::searchPlazaThemeTipsByUserid(const Value& userid, const Value& content, const Value& ui,
                                                          const Value& ui_id, const std::string& requestUrl,
                                                          MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // An empty requestUrl would leave this request without an address from either side, since the
  // row has no path. Callers must pass one.
  MHXfrRequestBuilder::send(kSearchPlazaThemeTipsByUserid, {userid, content, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::searchPlazaThemeListByUserid(const Value& userid, const Value& content, const Value& start,
                                                          const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // Content precedes start in the searches, both in the method and in the row. In the theme works
  // and user list methods above, start comes first, so take care when moving a call from one to
  // the other.
  MHXfrRequestBuilder::send(kSearchPlazaThemeListByUserid, {userid, content, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::searchPlazaWorkByUserid(const Value& userid, const Value& content, const Value& start,
                                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  MHXfrRequestBuilder::send(kSearchPlazaWorkByUserid, {userid, content, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::searchPlazaComicByUserid(const Value& userid, const Value& content, const Value& start,
                                                      const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // The row name is the only thing that separates this call from the theme and work searches; the
  // values and their order are the same.
  MHXfrRequestBuilder::send(kSearchPlazaComicByUserid, {userid, content, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getWorkInfoByUserid(const Value& userid, const Value& works_id, const Value& ui,
                                                 const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // The order matches the row directly, with works_id second. This is the exception among the
  // single-work methods that follow, most of which put works_id behind the ui values.
  MHXfrRequestBuilder::send(kGetWorkInfoByUserid, {userid, works_id, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::addWorkCollectByUserid(const Value& userid, const Value& works_id, const Value& ui,
                                                    const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  MHXfrRequestBuilder::send(kAddWorkCollectByUserid, {userid, works_id, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::deleteWorkCollectByUserid(const Value& userid, const Value& collectID, const Value& ui,
                                                       const Value& ui_id, const std::string& requestUrl,
                                                       MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                       bool showHUD) {
  // Pass the bare collect id; the row builds the list around it. The values are userid, ui, ui_id
  // and collectID, with no "0" for type: listing one would put that "0" into the id list and leave
  // collectID without a key.
  MHXfrRequestBuilder::send(kDeleteWorkCollectByUserid, {userid, ui, ui_id, collectID}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getWorkCollectListByUserid(const Value& userid, const Value& ui, const Value& ui_id,
                                                        const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                        MHXfrFailureBlock failureBlock, bool showHUD) {
  MHXfrRequestBuilder::send(kGetWorkCollectListByUserid, {userid, ui, ui_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::deleteWorkInfoByUserid(const Value& userid, const Value& works_id, const Value& ui,
                                                    const Value& ui_id, const std::string& requestUrl,
                                                    MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                    bool showHUD) {
  // Works_id moves from second to last place. For works_id 88 the list is userid, ui, ui_id, 88;
  // in parameter order 88 would be sent as ui.
  MHXfrRequestBuilder::send(kDeleteWorkInfoByUserid, {userid, ui, ui_id, works_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::reportPlazaWorkByUserid(const Value& userid, const Value& workid, const Value& type,
                                                     const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                     MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                     bool showHUD) {
  // Two changes of order at once: the ui values come forward, and type goes before workid. For
  // workid 88 and type 2 the list ends with 2, 88, giving type=2 and works_id=88.
  MHXfrRequestBuilder::send(kReportPlazaWorkByUserid, {userid, ui, ui_id, type, workid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::worksPraiseByUserid(const Value& userid, const Value& works_id, const Value& ui,
                                                 const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  MHXfrRequestBuilder::send(kWorksPraiseByUserid, {userid, ui, ui_id, works_id}, requestUrl, std::move(successBlock),
                            std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getWorksTagByUserid(const Value& userid, const Value& works_id, const Value& tag_name,
                                                 const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                 MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                 bool showHUD) {
  // Works_id and tag_name keep their relative order but both go behind the ui values. The text of
  // the tag is passed on as it is; an empty tag_name is not stopped here.
  MHXfrRequestBuilder::send(kGetWorksTagByUserid, {userid, ui, ui_id, works_id, tag_name}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::deleteWorksTagInfoByUserid(const Value& userid, const Value& tag_id, const Value& ui,
                                                        const Value& ui_id, const std::string& requestUrl,
                                                        MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                        bool showHUD) {
  // Expects the id of an existing tag, not its name as in the method above. It goes last, behind
  // the ui values, to meet the "tag_id" key.
  MHXfrRequestBuilder::send(kDeleteWorksTagInfoByUserid, {userid, ui, ui_id, tag_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::addWorkTagPraiseByUserid(const Value& userid, const Value& works_id, const Value& tag_id,
                                                      const Value& ui, const Value& ui_id,
                                                      const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                      MHXfrFailureBlock failureBlock, bool showHUD) {
  // Only tag_id moves, while works_id stays second. With works_id 88 and tag_id 5 the list is
  // userid, 88, ui, ui_id, 5.
  MHXfrRequestBuilder::send(kAddWorkTagPraiseByUserid, {userid, works_id, ui, ui_id, tag_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::shareSuccessByUserid(const Value& userid, const Value& bookid, const Value& platform,
                                                  const Value& ui, const Value& ui_id, const std::string& requestUrl,
                                                  MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                  bool showHUD) {
  // The value of bookid meets the "works_id" key through its second place; no conversion from a
  // book id to a work id takes place.
  MHXfrRequestBuilder::send(kShareSuccessByUserid, {userid, bookid, platform, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

// The one method in this group that takes works_id before userid. A caller who follows the habit
// of passing userid first would exchange the two without any message from the compiler.
void MHXfrPlazaWorkRequests::checkAllPraiseMemberByWorks_id(const Value& works_id, const Value& userid,
                                                            const Value& start, const Value& ui, const Value& ui_id,
                                                            const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // Puts userid back in front for the row. Called with works_id 88 and userid 3, it lists 3, 88
  // and so sends userid=3 and works_id=88.
  MHXfrRequestBuilder::send(kCheckAllPraiseMemberByWorks_id, {userid, works_id, start, ui, ui_id}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaWorkDanmuByUserid(const Value& userid, const Value& cid, const Value& start,
                                                       const Value& ui, const Value& ui_id,
                                                       const std::string& requestUrl, MHXfrSuccessBlock successBlock,
                                                       MHXfrFailureBlock failureBlock, bool showHUD) {
  // A nil userid can be passed straight through, because the row replaces it. Both cid and start
  // go behind the ui values, in that order.
  MHXfrRequestBuilder::send(kGetPlazaWorkDanmuByUserid, {userid, ui, ui_id, cid, start}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::getPlazaWorkDanmuCountByUserid(const Value& userid, const Value& cid, const Value& ui,
                                                            const Value& ui_id, const std::string& requestUrl,
                                                            MHXfrSuccessBlock successBlock,
                                                            MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values are those of the danmu list without the final start. Unlike there, a nil userid
  // gets no "0" from the row, so a caller without a user has to decide what to pass.
  MHXfrRequestBuilder::send(kGetPlazaWorkDanmuCountByUserid, {userid, ui, ui_id, cid}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::writePlazaWorkDanmuByUserid(const Value& userid, const Value& cid, const Value& rgb,
                                                         const Value& content, const Value& device, const Value& ui,
                                                         const Value& ui_id, const std::string& requestUrl,
                                                         MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock,
                                                         bool showHUD) {
  // Seven values, with the two ui values moved from the end to second and third place. The rest
  // keeps the parameter order: cid, rgb, content, device.
  MHXfrRequestBuilder::send(kWritePlazaWorkDanmuByUserid, {userid, ui, ui_id, cid, rgb, content, device}, requestUrl,
                            std::move(successBlock), std::move(failureBlock), showHUD);
}

void MHXfrPlazaWorkRequests::commentPrepareUploadByUserid(const Value& userid, const Value& page_count,
                                                          const Value& content, const Value& bid, const Value& last_id,
                                                          const Value& city, const Value& ui, const Value& ui_id,
                                                          const std::string& requestUrl, MHXfrSuccessBlock SuccessBlock,
                                                          MHXfrFailureBlock failureBlock, bool showHUD) {
  // The page count is stated by the caller and not compared with any images here, so it has to be
  // the number of pages the caller really means to send.
  MHXfrRequestBuilder::send(kCommentPrepareUploadByUserid, {userid, ui, ui_id, page_count, content, bid, last_id, city},
                            requestUrl, std::move(SuccessBlock), std::move(failureBlock), showHUD);
}

// The images come by value as a dictionary and are moved on, so a caller can move its own in. The
// delegate is a raw pointer that this method neither uses nor takes ownership of; it just passes
// it along.
void MHXfrPlazaWorkRequests::uploadWorksByUserid(const Value& userid, const Value& page, const Value& works_id,
                                                 const Value& key, MHXfrImageDictionary userhead, const Value& test,
                                                 const Value& src_server_id, const Value& ui, const Value& ui_id,
                                                 const std::string& requestUrl, const void* delegate,
                                                 MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                                                 MHXfrFailureBlock failureBlock, bool showHUD) {
  // Key is fourth among the parameters but last in the value list, behind test and src_server_id.
  // The dictionary, delegate and progress block follow requestUrl as arguments of their own and
  // must stay out of the braces.
  MHXfrRequestBuilder::upload(kUploadWorksByUserid, {userid, ui, ui_id, page, works_id, test, src_server_id, key},
                              requestUrl, std::move(userhead), delegate, std::move(progressBlock),
                              std::move(successBlock), std::move(failureBlock), showHUD);
}

// The same kind of upload as above, but with a different parameter order: ui leads, and key, test
// and src_server_id come after the delegate. The page number, work id and images still describe
// one upload together.
void MHXfrPlazaWorkRequests::uploadImageByUI(const Value& ui, const Value& ui_id, const Value& userid,
                                             const Value& page, const Value& works_id, MHXfrImageDictionary imageDic,
                                             const std::string& requestURL, const void* delegate, const Value& key,
                                             const Value& test, const Value& src_server_id,
                                             MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                                             MHXfrFailureBlock failureBlock, bool showHUD) {
  // The values follow this row's own order, ending with key, test, src_server_id. In the other
  // upload the same three end as test, src_server_id, key; using that order here would send the
  // test value as key.
  MHXfrRequestBuilder::upload(kUploadImageByUI, {ui, ui_id, userid, page, works_id, key, test, src_server_id},
                              requestURL, std::move(imageDic), delegate, std::move(progressBlock),
                              std::move(successBlock), std::move(failureBlock), showHUD);
}
