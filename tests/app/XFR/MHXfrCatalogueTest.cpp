// Every request of the comic facade's catalogues, walked through a recording
// handler: the URL, the network type, every key and value that is sent, and
// the signature. Each call passes distinct values ("101", "102", ... in the
// order of the method's value arguments) and the URL that the screens pass
// (an empty URL where the method has a default of its own). "*" marks a
// derived value that is checked in MHXfrRequestBuilderTest; "<sign:WORD>" a
// signature over the other keys, with WORD as the action word.
#include "app/XFR/MHXfrNetworkAPI.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/XFR/QuickAsy.h"
#include "tests/app/XFR/MHXfrCatalogueRows.h"
#include "tests/app/XFR/MHXfrFacadeFixture.h"

using foundation::Value;

namespace {

// Callbacks for a row that does not care about the reply. Both members hold a real function that
// does nothing, so a row tests the request alone and not what happens when a block is absent.
struct Blocks {
  // Takes the reply by non-const reference, as the success block type requires, and leaves it
  // untouched.
  MHXfrSuccessBlock success = [](Value&) {};
  // An error is swallowed here. A request that fails to go out is noticed by the count of recorded
  // calls in expectRow, not by this block.
  MHXfrFailureBlock failure = [](const net::NetError&) {};
};

// One row of the table: a call to make and the request it must produce. The expected side is plain
// text throughout, so expectRow turns what was sent into text before it compares.
struct FacadeCase {
  // The text shown by SCOPED_TRACE when a check of the row fails. Its parts name the arguments in
  // order, which tells which of "101", "102" and so on belongs to which argument.
  const char* operation;
  // Makes the facade call with the blocks it is given. The lambdas in the table capture nothing,
  // so a row can be run at any time and in any order.
  std::function<void(const Blocks&)> call;
  // GET stands for network type 1. POST and UPLOAD both stand for 2 and differ only in the upload
  // flag, so a misspelt word would be checked as a POST without pictures.
  const char* method;  // GET, POST, or UPLOAD (a POST with pictures)
  // The whole address including its query, compared character by character. The values in params
  // are not expected to be appended to it.
  const char* url;
  // A list of pairs and not a map, so that a key written twice in a row is still there for
  // expectRow to detect. The order of the pairs has no effect, because expectRow sorts them by
  // key.
  std::vector<std::pair<std::string, std::string>> params;
};

// Gives the table by reference. The rows live in a static local, so they are built at the first
// call and stay valid until the program ends, and later calls return the same vector.
const std::vector<FacadeCase>& catalogue() {
  // When you add a row, number its value arguments upwards from "101" and leave gaps for arguments
  // that are not plain texts. Distinct numbers are what make two swapped arguments show up as a
  // failure.
  static const std::vector<FacadeCase> cases = {
    {"getPlazaAdvertiseByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The empty text makes the method use its own address. That address has an ampersand
       // straight after the question mark, and the row expects it in just that spelling.
       MHXfrNetworkAPI::getPlazaAdvertiseByUserid("101", "102", "103", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=get_plaza_advertise",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"getPlazaThemeHomeByUserid:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The arguments run start, home while the row lists home first: "102" belongs to start and
       // "103" to home.
       MHXfrNetworkAPI::getPlazaThemeHomeByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                  blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/EditorPlaza&a=get_plaza_theme",
     {{"userid", "101"}, {"home", "103"}, {"start", "102"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getPlazaWaterfallByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action in the address is get_plaza_host_works, which cannot be guessed from the
       // method's name, so a change of either has to keep the other in mind.
       MHXfrNetworkAPI::getPlazaWaterfallByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                  false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/EditorPlaza&a=get_plaza_host_works",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getPlazaThemeWorksByUserid:start:theme_id:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The theme_id argument travels under the shorter key "id", so "103" is expected there. The
       // content argument "104" comes before ui in the call but is listed last in the row.
       MHXfrNetworkAPI::getPlazaThemeWorksByUserid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                   blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_theme_works",
     {{"userid", "101"}, {"start", "102"}, {"id", "103"}, {"ui", "105"}, {"ui_id", "106"}, {"content", "104"}}},
    {"getPlazaStarHotHomeByUserid:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This request carries home but no start. A start key added to it would make the list of
       // sent keys differ and fail the row.
       MHXfrNetworkAPI::getPlazaStarHotHomeByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                    false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=get_plaza_user_recommend",
     {{"userid", "101"}, {"home", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getPlazaStarHotUserListByUserid:start:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Here start is sent and home is not. The third value, "103", is the content, which pushes
       // ui to "104" and ui_id to "105".
       MHXfrNetworkAPI::getPlazaStarHotUserListByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                        blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=get_plaza_hot_user_list",
     {{"userid", "101"}, {"start", "102"}, {"ui", "104"}, {"ui_id", "105"}, {"content", "103"}}},
    {"getPlazaDashenWorksByUserid:dsid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The content argument comes before start in this method, the reverse of
       // getPlazaThemeWorksByUserid's order, so "103" is the content and "104" the start.
       MHXfrNetworkAPI::getPlazaDashenWorksByUserid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                    blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/PlazaWork&a=get_plaza_ds_works",
     {{"userid", "101"}, {"dsid", "102"}, {"start", "104"}, {"ui", "105"}, {"ui_id", "106"}, {"content", "103"}}},
    {"sendAddMyPlazaConcernByUserid:sendid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The sendid argument is sent as "id". The request changes something on the server, and its
       // network type must be 2.
       MHXfrNetworkAPI::sendAddMyPlazaConcernByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                      blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?&c=Plaza/PlazaWorkCollect&a=add_my_plaza_concern",
     {{"userid", "101"}, {"id", "102"}, {"type", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"sendDelMyPlazaConcernByUserid:sendid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The keys and values equal those of the row that adds a concern. Only the action,
       // delete_my_plaza_concern, separates the two requests, so the address check carries the
       // whole difference.
       MHXfrNetworkAPI::sendDelMyPlazaConcernByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                      blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?&c=Plaza/PlazaWorkCollect&a=delete_my_plaza_concern",
     {{"userid", "101"}, {"id", "102"}, {"type", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getMyPlazaIsConcernByUserid:sendid:type:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // A query with the same "id" and "type" keys as the two rows before, but sent as a GET and
       // with a start value, "104", between type and ui.
       MHXfrNetworkAPI::getMyPlazaIsConcernByUserid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                    blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/PlazaWork&a=get_concern_status",
     {{"userid", "101"}, {"id", "102"}, {"type", "103"}, {"start", "104"}, {"ui", "105"}, {"ui_id", "106"}}},
    {"getPlazaHotSearchByUserid:Type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The Type argument is capitalised in the operation name, while the key that is sent is the
       // lower-case "type".
       MHXfrNetworkAPI::getPlazaHotSearchByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                  false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=get_plaza_works_hit_search",
     {{"userid", "101"}, {"type", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"searchPlazaThemeTipsByUserid:content:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address belongs to the caller in this row. The same text must arrive at the handler,
       // so the method may neither replace it nor add to it.
       MHXfrNetworkAPI::searchPlazaThemeTipsByUserid("101", "102", "103", "104", "http://caller.test/any",
                                                     blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"content", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"searchPlazaThemeListByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Unlike the tips request before it, this one pages through results: start is "103", and ui
       // and ui_id move on to "104" and "105".
       MHXfrNetworkAPI::searchPlazaThemeListByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                     blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=search_plaza_theme_list",
     {{"userid", "101"}, {"content", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"searchPlazaWorkByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Theme, work and comic searches send the same five keys. This one is told apart by the
       // action search_plaza_list in its address.
       MHXfrNetworkAPI::searchPlazaWorkByUserid("101", "102", "103", "104", "105", "", blocks.success, blocks.failure,
                                                false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=search_plaza_list",
     {{"userid", "101"}, {"content", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"searchPlazaComicByUserid:content:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action is spelled search_matrials_list. The text is compared as it stands, so a
       // corrected spelling in the facade would fail this row.
       MHXfrNetworkAPI::searchPlazaComicByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                 blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?&c=Plaza/EditorPlaza&a=search_matrials_list",
     {{"userid", "101"}, {"content", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getWorkInfoByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // A complete address is passed and the same one is expected. The row therefore shows that
       // the address is handed on unchanged, and says nothing about what an empty one would do.
       MHXfrNetworkAPI::getWorkInfoByUserid("101", "102", "103", "104",
                                            "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_work_info",
                                            blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_work_info",
     {{"userid", "101"}, {"works_id", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"addWorkCollectByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Adding to the collection is keyed by works_id, here "102". Compare the next row, where
       // the removal does not send that key.
       MHXfrNetworkAPI::addWorkCollectByUserid("101", "102", "103", "104",
                                               "http://comic.test/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=add_plaza_work_collect",
                                               blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=add_plaza_work_collect",
     {{"userid", "101"}, {"works_id", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"deleteWorkCollectByUserid:collectID:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The type is a fixed "0" that no argument supplies, and "id" is starred, so this row asks
       // only that it is not empty. The collectID "102" is therefore not pinned to any key here.
       MHXfrNetworkAPI::deleteWorkCollectByUserid("101", "102", "103", "104",
                                                  "http://comic.test/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=del_plaza_work_collect",
                                                  blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=del_plaza_work_collect",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"type", "0"}, {"id", "*"}}},
    {"getWorkCollectListByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // No start value is involved, so exactly three keys may be sent. The caller's address has
       // no query, and the row would notice if one were added.
       MHXfrNetworkAPI::getWorkCollectListByUserid("101", "102", "103", "http://caller.test/any", blocks.success,
                                                   blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"deleteWorkInfoByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The works_id value is the second argument but the last pair of the row: "102" must not
       // end up under ui, which takes "103".
       MHXfrNetworkAPI::deleteWorkInfoByUserid("101", "102", "103", "104",
                                               "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=del_plaza_work_info",
                                               blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=del_plaza_work_info",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"works_id", "102"}}},
    {"reportPlazaWorkByUserid:workid:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The workid argument is sent under "works_id". With the type following it in the call,
       // "102" is the work and "103" the type.
       MHXfrNetworkAPI::reportPlazaWorkByUserid("101", "102", "103", "104", "105",
                                                "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=report_plaza_work",
                                                blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=report_plaza_work",
     {{"userid", "101"}, {"ui", "104"}, {"ui_id", "105"}, {"type", "103"}, {"works_id", "102"}}},
    {"worksPraiseByUserid:works_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The praise sends the same four keys as deleteWorkInfoByUserid. The action in the address
       // alone decides between praising a work and deleting it.
       MHXfrNetworkAPI::worksPraiseByUserid("101", "102", "103", "104",
                                            "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_praise",
                                            blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_praise",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"works_id", "102"}}},
    {"getWorksTagByUserid:works_id:tag_name:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Despite a name that begins with get, this request adds a tag: the action is
       // add_plaza_works_tag and the network type must be that of a POST.
       MHXfrNetworkAPI::getWorksTagByUserid("101", "102", "103", "104", "105",
                                            "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_tag",
                                            blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_tag",
     {{"userid", "101"}, {"ui", "104"}, {"ui_id", "105"}, {"works_id", "102"}, {"tag_name", "103"}}},
    {"deleteWorksTagInfoByUserid:tag_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The tag is identified by tag_id alone. The work it belongs to is not an argument, and no
       // works_id may be sent.
       MHXfrNetworkAPI::deleteWorksTagInfoByUserid("101", "102", "103", "104",
                                                   "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=del_plaza_works_tag_info",
                                                   blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=del_plaza_works_tag_info",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"tag_id", "102"}}},
    {"addWorkTagPraiseByUserid:works_id:tag_id:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This needs both the work and the tag: "102" goes to works_id and "103" to tag_id,
       // although the row lists them far apart.
       MHXfrNetworkAPI::addWorkTagPraiseByUserid("101", "102", "103", "104", "105",
                                                 "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_work_tag_praise",
                                                 blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_work_tag_praise",
     {{"userid", "101"}, {"works_id", "102"}, {"ui", "104"}, {"ui_id", "105"}, {"tag_id", "103"}}},
    {"shareSuccessByUserid:bookid:platform:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The bookid argument is sent as "works_id" and the request is unsigned. The comic book
       // variant further down sends the same argument as "bid" and does sign.
       MHXfrNetworkAPI::shareSuccessByUserid("101", "102", "103", "104", "105",
                                             "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=plaza_share_success",
                                             blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=plaza_share_success",
     {{"userid", "101"}, {"works_id", "102"}, {"platform", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"checkAllPraiseMemberByWorks_id:userid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The work comes first and the user second in this method, so "101" is the works_id and
       // "102" the userid. Most neighbouring rows have the user first.
       MHXfrNetworkAPI::checkAllPraiseMemberByWorks_id("101", "102", "103", "104", "105", "", blocks.success,
                                                       blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaWork&a=check_all_praise_member",
     {{"userid", "102"}, {"works_id", "101"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getPlazaWorkDanmuByUserid:cid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The cid value "102" and the start "103" follow the user directly, and ui and ui_id come
       // after them in the call although the row lists them earlier.
       MHXfrNetworkAPI::getPlazaWorkDanmuByUserid("101", "102", "103", "104", "105", "http://caller.test/any",
                                                  blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "104"}, {"ui_id", "105"}, {"cid", "102"}, {"start", "103"}}},
    {"getPlazaWorkDanmuCountByUserid:cid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The count needs no start, so ui is already the third value here, while it is the fourth
       // in the request for the texts themselves.
       MHXfrNetworkAPI::getPlazaWorkDanmuCountByUserid("101", "102", "103", "104", "http://caller.test/any",
                                                       blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"cid", "102"}}},
    {"writePlazaWorkDanmuByUserid:cid:rgb:content:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The device is an ordinary argument in this method, so "105" must arrive under that key.
       // The comic collection rows below expect a device value that the caller does not pass.
       MHXfrNetworkAPI::writePlazaWorkDanmuByUserid("101", "102", "103", "104", "105", "106", "107",
                                                    "http://caller.test/any", blocks.success, blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "106"}, {"ui_id", "107"}, {"cid", "102"}, {"rgb", "103"}, {"content", "104"},
      {"device", "105"}}},
    {"commentPrepareUploadByUserid:page_count:content:bid:last_id:city:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This announces an upload but carries no pictures itself. It is marked POST, so the upload
       // flag has to stay false while page_count, "102", tells how many pages are meant.
       MHXfrNetworkAPI::commentPrepareUploadByUserid("101", "102", "103", "104", "105", "106", "107", "108",
                                                     "http://comic.test/rilo_app/app/?c=Plaza/PlazaCommentPic&a=comment_prepare_upload",
                                                     blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaCommentPic&a=comment_prepare_upload",
     {{"userid", "101"}, {"ui", "107"}, {"ui_id", "108"}, {"page_count", "102"}, {"content", "103"}, {"bid", "104"},
      {"last_id", "105"}, {"city", "106"}}},
    {"uploadWorksByUserid:page:works_id:key:userhead:test:src_server_id:ui:ui_id:requestUrl:delegate:progressBlock:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The pictures stand between key and test as an empty pair of braces and take no number, so
       // key is "104" and test is "105". The two null pointers are the delegate and the progress
       // block, and no key is expected for the pictures.
       MHXfrNetworkAPI::uploadWorksByUserid("101", "102", "103", "104", {}, "105", "106", "107", "108",
                                            "http://upload.test/up", nullptr, nullptr, blocks.success, blocks.failure,
                                            false);
     },
     "UPLOAD", "http://upload.test/up",
     {{"userid", "101"}, {"ui", "107"}, {"ui_id", "108"}, {"page", "102"}, {"works_id", "103"}, {"test", "105"},
      {"src_server_id", "106"}, {"key", "104"}}},
    {"uploadImageByUI:ui_id:userid:page:works_id:imageDic:requestURL:delegate:key:test:src_server_id:progressBlock:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The same eight keys as uploadWorksByUserid in a different argument order. Here ui is
       // "101" and the user only "103", and key, test and src_server_id follow the address and the
       // delegate.
       MHXfrNetworkAPI::uploadImageByUI("101", "102", "103", "104", "105", {}, "http://upload.test/up", nullptr,
                                        "106", "107", "108", nullptr, blocks.success, blocks.failure, false);
     },
     "UPLOAD", "http://upload.test/up",
     {{"ui", "101"}, {"ui_id", "102"}, {"userid", "103"}, {"page", "104"}, {"works_id", "105"}, {"key", "106"},
      {"test", "107"}, {"src_server_id", "108"}}},
    {"getCommentByUserid:bid:start:type:commentid:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Eight values are sent. In the call chapterid, "106", stands before ui, "107", while the
       // row lists it at the end.
       MHXfrNetworkAPI::getCommentByUserid("101", "102", "103", "104", "105", "106", "107", "108", "", blocks.success,
                                           blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_list270",
     {{"userid", "101"}, {"bid", "102"}, {"start", "103"}, {"type", "104"}, {"commentid", "105"}, {"ui", "107"},
      {"ui_id", "108"}, {"chapterid", "106"}}},
    {"getChapterCommentByUserid:bid:start:type:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address equals that of getCommentByUserid, but no commentid is sent, not even an
       // empty one, since an extra key would fail the comparison of keys. That moves chapterid to
       // "105" and ui to "106".
       MHXfrNetworkAPI::getChapterCommentByUserid("101", "102", "103", "104", "105", "106", "107", "", blocks.success,
                                                  blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_list270",
     {{"userid", "101"}, {"bid", "102"}, {"start", "103"}, {"type", "104"}, {"ui", "106"}, {"ui_id", "107"},
      {"chapterid", "105"}}},
    {"getCommentComicByUserid:bid:start:type:commentid:chapterid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The keys and values are those of getCommentByUserid, but the method's own address lies on
       // the novel server. A mix-up of the two servers would show only in the address check.
       MHXfrNetworkAPI::getCommentComicByUserid("101", "102", "103", "104", "105", "106", "107", "108", "",
                                                blocks.success, blocks.failure, false);
     },
     "GET", "http://novel.test/app/?c=BookComment&a=get_comment",
     {{"userid", "101"}, {"bid", "102"}, {"start", "103"}, {"type", "104"}, {"commentid", "105"}, {"ui", "107"},
      {"ui_id", "108"}, {"chapterid", "106"}}},
    {"getCommentReplyByUserid:Id:start:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The argument is written Id in the operation name and sent as the lower-case "id". It
       // holds "102", after the user.
       MHXfrNetworkAPI::getCommentReplyByUserid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_reply",
     {{"userid", "101"}, {"id", "102"}, {"start", "103"}, {"type", "104"}, {"ui", "105"}, {"ui_id", "106"}}},
    {"writeCommentByUserid:bookid:chapterid:content:city:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The bookid argument becomes "bid" while chapterid keeps its name. City and device are
       // values of the caller, "105" and "106".
       MHXfrNetworkAPI::writeCommentByUserid("101", "102", "103", "104", "105", "106", "107", "108", "",
                                             blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Comment&a=write_comment",
     {{"userid", "101"}, {"bid", "102"}, {"chapterid", "103"}, {"content", "104"}, {"city", "105"}, {"device", "106"},
      {"ui", "107"}, {"ui_id", "108"}}},
    {"writeReplyByUserid:cid:content:city:mid:device:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The city, "104", comes before mid, "105", in the call. The row lists them the other way
       // round, which does not matter to the check.
       MHXfrNetworkAPI::writeReplyByUserid("101", "102", "103", "104", "105", "106", "107", "108", "", blocks.success,
                                           blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Comment&a=write_reply",
     {{"userid", "101"}, {"cid", "102"}, {"content", "103"}, {"mid", "105"}, {"city", "104"}, {"device", "106"},
      {"ui", "107"}, {"ui_id", "108"}}},
    {"delCommentByUserid:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Deleting takes only the commentid, "102". The book is not an argument, so no "bid" may
       // appear among the keys.
       MHXfrNetworkAPI::delCommentByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Comment&a=del_comment",
     {{"userid", "101"}, {"commentid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"reportCommentByUserid:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The type precedes the commentid here, so "102" is the type and "103" the comment. Both
       // would look plausible if they were swapped, and the distinct numbers reveal it.
       MHXfrNetworkAPI::reportCommentByUserid("101", "102", "103", "104", "105", "", blocks.success, blocks.failure,
                                              false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Comment&a=report_comment",
     {{"userid", "101"}, {"type", "102"}, {"commentid", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getAuthorCommentByUserid:bookid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The bookid argument is sent as "bid", followed by start. The caller supplies the full
       // address even though it lies on the comic server.
       MHXfrNetworkAPI::getAuthorCommentByUserid("101", "102", "103", "104", "105",
                                                 "http://comic.test/rilo_app/app/?c=Comment&a=get_author_comment",
                                                 blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_author_comment",
     {{"userid", "101"}, {"bid", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getTiaomanChapterCommentCountByUserid:bookID:chapterID:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The book goes out as "bookid" in this request, not as the "bid" of the other comment
       // requests above, and chapterID becomes the all lower-case "chapterid".
       MHXfrNetworkAPI::getTiaomanChapterCommentCountByUserid("101", "102", "103", "104", "105",
                                                              "http://comic.test/rilo_app/app/?c=Comment&a=get_chapter_comment_num",
                                                              blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_chapter_comment_num",
     {{"userid", "101"}, {"ui", "104"}, {"ui_id", "105"}, {"chapterid", "103"}, {"bookid", "102"}}},
    {"getTMCommentSimpleByUserID:bookID:ui:ui_id:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // There is no address argument, so the method supplies its own. The ui value "103" is
       // passed but a fixed "0" is expected in its place, while ui_id keeps the caller's "104".
       MHXfrNetworkAPI::getTMCommentSimpleByUserID("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_simple",
     {{"userid", "101"}, {"ui", "0"}, {"ui_id", "104"}, {"bid", "102"}}},
    {"getCommentNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Three values go out under their own names. The caller's address already holds the query,
       // so the keys must not be looked for there.
       MHXfrNetworkAPI::getCommentNewStateByUserid("101", "102", "103",
                                                   "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_new_state",
                                                   blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_new_state",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"getCommentReplyUserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The start is the second argument, "102", and listed last in the row. The next row sends
       // the same keys to a different action.
       MHXfrNetworkAPI::getCommentReplyUserByUserid("101", "102", "103", "104",
                                                    "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_reply_user",
                                                    blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_reply_user",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"start", "102"}}},
    {"getCommentuserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address ends in get_comment_user where the row before has get_comment_reply_user.
       // Keys and values agree, so the address is what keeps the two apart.
       MHXfrNetworkAPI::getCommentuserByUserid("101", "102", "103", "104",
                                               "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_user",
                                               blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_user",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"start", "102"}}},
    {"getSystemNoticeNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The same three keys as the request for the state of new comments, but sent to
       // SystemNotice. Only the address tells which kind of news is asked for.
       MHXfrNetworkAPI::getSystemNoticeNewStateByUserid("101", "102", "103",
                                                        "http://comic.test/rilo_app/app/?c=SystemNotice&a=get_system_notice_new_state",
                                                        blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=SystemNotice&a=get_system_notice_new_state",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"plazaGetCommentUserByUserid:bid:commentid:type:start:author:sort:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Nine values make this a long list to keep in step: type is "104", start "105", author
       // "106" and sort "107", with ui and ui_id closing at "108" and "109".
       MHXfrNetworkAPI::plazaGetCommentUserByUserid("101", "102", "103", "104", "105", "106", "107", "108", "109",
                                                    "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment",
                                                    blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment",
     {{"userid", "101"}, {"start", "105"}, {"ui", "108"}, {"ui_id", "109"}, {"bid", "102"}, {"commentid", "103"},
      {"type", "104"}, {"author", "106"}, {"sort", "107"}}},
    {"plazaGetCommentReplyById:userid:start:type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The comment's id leads and the user comes second, so "101" is expected under "id" and
       // "102" under "userid". In getCommentReplyByUserid these two are the other way round.
       MHXfrNetworkAPI::plazaGetCommentReplyById("101", "102", "103", "104", "105", "106",
                                                 "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply",
                                                 blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply",
     {{"id", "101"}, {"start", "103"}, {"type", "104"}, {"ui", "105"}, {"ui_id", "106"}, {"userid", "102"}}},
    {"plazaWriteCommentByUserid:bookid:content:city:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Compared with writeCommentByUserid, neither a chapterid nor a device is sent. The book's
       // argument is again renamed to "bid".
       MHXfrNetworkAPI::plazaWriteCommentByUserid("101", "102", "103", "104", "105", "106",
                                                  "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_write_comment",
                                                  blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_write_comment",
     {{"userid", "101"}, {"bid", "102"}, {"content", "103"}, {"city", "104"}, {"ui", "105"}, {"ui_id", "106"}}},
    {"plazaWriteReplyByUserid:cid:content:city:mid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The city "104" and mid "105" keep the order they have in writeReplyByUserid, but there is
       // no device, so ui follows at once with "106".
       MHXfrNetworkAPI::plazaWriteReplyByUserid("101", "102", "103", "104", "105", "106", "107",
                                                "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_write_reply",
                                                blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_write_reply",
     {{"userid", "101"}, {"cid", "102"}, {"content", "103"}, {"city", "104"}, {"mid", "105"}, {"ui", "106"},
      {"ui_id", "107"}}},
    {"plazaDelCommentByUserid:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The keys match delCommentByUserid. What differs is the controller in the address,
       // Plaza/PlazaComment in place of Comment.
       MHXfrNetworkAPI::plazaDelCommentByUserid("101", "102", "103", "104",
                                                "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_del_comment",
                                                blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_del_comment",
     {{"userid", "101"}, {"commentid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"plazaCommentPraiseByUserid:commentid:bid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The comment comes before the book in the call: "102" is the commentid and "103" the bid,
       // which the row lists last.
       MHXfrNetworkAPI::plazaCommentPraiseByUserid("101", "102", "103", "104", "105",
                                                   "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_comment_praise",
                                                   blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_comment_praise",
     {{"userid", "101"}, {"commentid", "102"}, {"ui", "104"}, {"ui_id", "105"}, {"bid", "103"}}},
    {"plazaGetCommentNewStateByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This has the keys of getCommentNewStateByUserid, but both the controller and the action,
       // plaza_get_comment_new_state, carry the plaza name.
       MHXfrNetworkAPI::plazaGetCommentNewStateByUserid("101", "102", "103",
                                                        "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_new_state",
                                                        blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_new_state",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"plazaGetCommentReplyUserByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The start, "102", stands directly after the user. This action asks for replies, and the
       // following row with the same keys asks for comments.
       MHXfrNetworkAPI::plazaGetCommentReplyUserByUserid("101", "102", "103", "104",
                                                         "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply_user",
                                                         blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply_user",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"plazaMessageGetCommentByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The method's name speaks of messages while the action is plaza_get_comment_user. Keys and
       // values repeat the previous row, so a copied address would be caught only by the address
       // check.
       MHXfrNetworkAPI::plazaMessageGetCommentByUserid("101", "102", "103", "104",
                                                       "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_user",
                                                       blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_user",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"plazaGetCommentByBid:start:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // No userid is sent, and the book takes its place as the first value. A userid added out of
       // habit would make the key lists differ.
       MHXfrNetworkAPI::plazaGetCommentByBid("101", "102", "103", "104", "105", "106", "http://caller.test/any",
                                             blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"bid", "101"}, {"start", "102"}, {"type", "103"}, {"commentid", "104"}, {"ui", "105"}, {"ui_id", "106"}}},
    {"plazaReportCommentByUserid:type:commentid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The key order of reportCommentByUserid holds here too, type before commentid. The
       // difference is that the caller's address is passed and must come through unchanged.
       MHXfrNetworkAPI::plazaReportCommentByUserid("101", "102", "103", "104", "105", "http://caller.test/any",
                                                   blocks.success, blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"userid", "101"}, {"type", "102"}, {"commentid", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"plazaTopPraiseByUserid:bid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The praise is for the book's "bid" and not for a comment, so four keys are enough and no
       // commentid is expected.
       MHXfrNetworkAPI::plazaTopPraiseByUserid("101", "102", "103", "104", "http://caller.test/any", blocks.success,
                                               blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"userid", "101"}, {"bid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getBookInfoByBookID:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The book comes first and is sent as "id", with the user second: "101" and "102" must not
       // be exchanged. The request carries no signature.
       MHXfrNetworkAPI::getBookInfoByBookID("101", "102", "103", "104",
                                            "http://comic.test/rilo_app/app/?c=BookDetail&a=get_book_info",
                                            blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_book_info",
     {{"id", "101"}, {"userid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getChapterInfoByBookID:viewType:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The viewType argument is sent as "view_type". The signature covers the five other keys
       // and uses get_chapter_list240 as its action word, the same word as the action in the
       // address.
       MHXfrNetworkAPI::getChapterInfoByBookID("101", "102", "103", "104", "105",
                                               "http://comic.test/rilo_app/app/?c=BookDetail&a=get_chapter_list240",
                                               blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_chapter_list240",
     {{"id", "101"}, {"userid", "103"}, {"ui", "104"}, {"ui_id", "105"}, {"view_type", "102"},
      {"sign", "<sign:get_chapter_list240>"}}},
    {"getChapterByRequestUrl:userID:chapterID:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address is the first argument, which is why the numbers start at "102". Both ui keys
       // are a fixed "0", and the action word get_chapter_240 differs from the address, whose
       // action is get_chapter.
       MHXfrNetworkAPI::getChapterByRequestUrl("http://comic.test/rilo_app/app/?c=BookDetail&a=get_chapter", "102",
                                               "103", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_chapter",
     {{"userid", "102"}, {"ui", "0"}, {"ui_id", "0"}, {"cid", "103"}, {"sign", "<sign:get_chapter_240>"}}},
    {"getSameWorksByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action is get_same_books although the method speaks of works. The user is the first
       // argument but the last pair of the row.
       MHXfrNetworkAPI::getSameWorksByUserid("101", "102", "103", "104",
                                             "http://comic.test/rilo_app/app/?c=BookDetail&a=get_same_books",
                                             blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_same_books",
     {{"bid", "102"}, {"ui", "103"}, {"ui_id", "104"}, {"userid", "101"}}},
    {"getAuthorWorksByBookID:start:type:except:userid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Between the book and the user the call takes start, type and except as "102", "103" and
       // "104". getAuthorBooksByBid below takes the same three in another order.
       MHXfrNetworkAPI::getAuthorWorksByBookID("101", "102", "103", "104", "105", "106", "107",
                                               "http://caller.test/any", blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"bid", "101"}, {"ui", "106"}, {"ui_id", "107"}, {"type", "103"}, {"except", "104"}, {"start", "102"},
      {"userid", "105"}}},
    {"getBookThemeRecommendByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The bookid argument is sent as "bid". No start or type takes part, so the key list stays
       // at four.
       MHXfrNetworkAPI::getBookThemeRecommendByUserid("101", "102", "103", "104", "http://caller.test/any",
                                                      blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"bid", "102"}}},
    {"getFilterByType:str:start:click:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address names a script directly and has no controller or action. There is no userid
       // either, so the numbering starts with the type.
       MHXfrNetworkAPI::getFilterByType("101", "102", "103", "104", "105", "106",
                                        "http://comic.test/rilo_app/get_filter.php", blocks.success, blocks.failure,
                                        false);
     },
     "GET", "http://comic.test/rilo_app/get_filter.php",
     {{"type", "101"}, {"str", "102"}, {"start", "103"}, {"click", "104"}, {"ui", "105"}, {"ui_id", "106"}}},
    {"shareComicBookSuccessByUserid:bookid:platform:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address contains two slashes after rilo_app, and both must survive. The signature
       // uses an empty action word and covers the five keys before it.
       MHXfrNetworkAPI::shareComicBookSuccessByUserid("101", "102", "103", "104", "105",
                                                      "http://comic.test/rilo_app//app/?c=BookDetail&a=share_success",
                                                      blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app//app/?c=BookDetail&a=share_success",
     {{"userid", "101"}, {"bid", "102"}, {"platform", "103"}, {"ui", "104"}, {"ui_id", "105"}, {"sign", "<sign:>"}}},
    {"viewBookByUserid:bid:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The signature is a value of the caller here. "103" is compared as plain text, without the
       // recalculation and the check of its length that a computed signature gets.
       MHXfrNetworkAPI::viewBookByUserid("101", "102", "103", "104", "105",
                                         "http://comic.test/rilo_app/app/?c=BookDetail&a=view_book", blocks.success,
                                         blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=BookDetail&a=view_book",
     {{"userid", "101"}, {"bid", "102"}, {"sign", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"writeDanmuByCid:userid:bid:chapterID:content:rgb:x:y:w:h:device:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Eleven values and neither ui nor ui_id. The cid is first and the chapterID fourth, sent
       // as "chapterid", so "101" and "104" belong to two different keys that are easy to confuse.
       MHXfrNetworkAPI::writeDanmuByCid("101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111",
                                        "http://comic.test/rilo_app/write_danmu.php", blocks.success, blocks.failure,
                                        false);
     },
     "POST", "http://comic.test/rilo_app/write_danmu.php",
     {{"chapterid", "104"}, {"userid", "102"}, {"cid", "101"}, {"bid", "103"}, {"content", "105"}, {"rgb", "106"},
      {"x", "107"}, {"y", "108"}, {"w", "109"}, {"h", "110"}, {"device", "111"}}},
    {"addComicCollectByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The ui and ui_id arguments, "103" and "104", are accepted but not sent. The device is no
       // argument, so DEVICE-UUID must be supplied by the method's side, and the address keeps its
       // closing question mark.
       MHXfrNetworkAPI::addComicCollectByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                false);
     },
     "POST", "http://comic.test/rilo_app/add_collect.php?",
     {{"userid", "101"}, {"bid", "102"}, {"device", "DEVICE-UUID"}}},
    {"delComicCollectByUserid:bookid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Removal sends the same three keys as adding, with ui and ui_id left out again. The script
       // name del_collect.php is the only difference.
       MHXfrNetworkAPI::delComicCollectByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                false);
     },
     "POST", "http://comic.test/rilo_app/del_collect.php?",
     {{"userid", "101"}, {"bid", "102"}, {"device", "DEVICE-UUID"}}},
    {"setUpdateTipComicCollectByUserid:push:AUTO:list:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The AUTO argument is sent as the lower-case "auto". Again ui and ui_id, "105" and "106",
       // do not appear, and this address has no question mark at its end.
       MHXfrNetworkAPI::setUpdateTipComicCollectByUserid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                         blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/change_book_push.php",
     {{"userid", "101"}, {"list", "104"}, {"device", "DEVICE-UUID"}, {"push", "102"}, {"auto", "103"}}},
    {"hitCollectByUserid:bid:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The method takes just the user and the book. In contrast to the rows that change the
       // collection, this is a GET and sends no device.
       MHXfrNetworkAPI::hitCollectByUserid("101", "102", "http://comic.test/rilo_app/hit_collect.php?",
                                           blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/hit_collect.php?",
     {{"bid", "102"}, {"userid", "101"}}},
    {"getSrcServerByRequestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The type=0 is part of the address and not a parameter. With an empty list expected, a
       // type key among the parameters would fail the row.
       MHXfrNetworkAPI::getSrcServerByRequestUrl("", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/get_src_server.php?type=0",
     {}},
    {"addApiClickByRequestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Nothing but the address is sent. The empty expected list makes the comparison of keys
       // demand that no parameter is added.
       MHXfrNetworkAPI::addApiClickByRequestUrl("http://caller.test/any", blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {}},
    {"getTiaomanRecommendByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The start, "102", comes before ui in the call. The address belongs to MainRecommend and
       // is handed on as passed.
       MHXfrNetworkAPI::getTiaomanRecommendByUserid("101", "102", "103", "104",
                                                    "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_tiaoman_recommend",
                                                    blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_tiaoman_recommend",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"start", "102"}}},
    {"getUserSexByUserid:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Reads the setting with the user and the two ui values alone. The next row writes it
       // through a different action and as a POST.
       MHXfrNetworkAPI::getUserSexByUserid("101", "102", "103",
                                           "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_user_sex",
                                           blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_user_sex",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"changeUserSexByUserid:ID:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The ID argument goes out as the lower-case "id" and holds "102". It is the new setting,
       // while the user remains under "userid".
       MHXfrNetworkAPI::changeUserSexByUserid("101", "102", "103", "104",
                                              "http://comic.test/rilo_app/app/?c=LogicCommon&a=change_user_sex",
                                              blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=LogicCommon&a=change_user_sex",
     {{"userid", "101"}, {"id", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"prepareToRecharge_userid:buy_count:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The first of the three recharge steps. It sends no order yet, only buy_count and
       // pay_type, and is signed over its five keys with an empty action word.
       MHXfrNetworkAPI::prepareToRecharge_userid("101", "102", "103", "104", "105", "", blocks.success,
                                                 blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Pay&a=prepare_buy",
     {{"userid", "101"}, {"buy_count", "102"}, {"pay_type", "103"}, {"ui", "104"}, {"ui_id", "105"},
      {"sign", "<sign:>"}}},
    {"completeRecharge_userid:preid:order:iosorder:receipt:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The iosorder argument is renamed to "support_order", and order keeps its own key: "104"
       // and "103". The method's own address is on the pay server, unlike those for preparing and
       // cancelling.
       MHXfrNetworkAPI::completeRecharge_userid("101", "102", "103", "104", "105", "106", "107", "108", "",
                                                blocks.success, blocks.failure, false);
     },
     "POST", "http://pay.test/app/?c=Pay&a=buy_end",
     {{"userid", "101"}, {"preid", "102"}, {"order", "103"}, {"support_order", "104"}, {"receipt", "105"},
      {"pay_type", "106"}, {"ui", "107"}, {"ui_id", "108"}, {"sign", "<sign:>"}}},
    {"cancelToRecharge_userid:preid:order:pay_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Cancelling goes to the comic server even though completion goes to the pay server.
       // Neither a support_order nor a receipt is sent, so pay_type moves up to "104".
       MHXfrNetworkAPI::cancelToRecharge_userid("101", "102", "103", "104", "105", "106", "", blocks.success,
                                                blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Pay&a=buy_cancel",
     {{"userid", "101"}, {"preid", "102"}, {"order", "103"}, {"pay_type", "104"}, {"ui", "105"}, {"ui_id", "106"},
      {"sign", "<sign:>"}}},
    {"getChargeGoodsListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This request goes out without a signature. The next row has the same three values but
       // does expect one.
       MHXfrNetworkAPI::getChargeGoodsListByUserid("101", "102", "103",
                                                   "http://comic.test/rilo_app/app/?c=Pay&a=get_charge_goods_list",
                                                   blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_charge_goods_list",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"getOrderConnectDesByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Signed over userid, ui and ui_id with an empty action word. Leaving the signature out
       // would show first as a missing key.
       MHXfrNetworkAPI::getOrderConnectDesByUserid("101", "102", "103",
                                                   "http://comic.test/rilo_app/app/?c=Pay&a=get_order_connect_des",
                                                   blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_order_connect_des",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}, {"sign", "<sign:>"}}},
    {"getUserCoinOrRechargeCount:ui:ui_id:requestUrl:type:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The type follows the address in the argument list. It is therefore the fourth value,
       // "104", even though it is written after the address in the call.
       MHXfrNetworkAPI::getUserCoinOrRechargeCount("101", "102", "103",
                                                   "http://comic.test/rilo_app/app/?c=BookDetail&a=get_recharge_or_task_points",
                                                   "104", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_recharge_or_task_points",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}, {"type", "104"}}},
    {"preparePayByUserid:ident_type:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The caller passes "102" as ident_type, but "0" is expected. The en_secrt value is
       // starred, yet it takes part in the signature exactly as it was sent, so the signature can
       // still be recalculated.
       MHXfrNetworkAPI::preparePayByUserid("101", "102", "http://pay.test/app/?c=Pay&a=prepare_pay", blocks.success,
                                           blocks.failure, false);
     },
     "POST", "http://pay.test/app/?c=Pay&a=prepare_pay",
     {{"userid", "101"}, {"ident_type", "0"}, {"ui", "0"}, {"ui_id", "0"}, {"en_secrt", "*"}, {"sign", "<sign:>"}}},
    {"confirmBuyChapterByUserid:chapterIDs:en_secrt:autoUnlock:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Both cid and en_secrt are starred, so "102" and "103" are not expected to appear as they
       // are. autoUnlock is sent as "auto" with "104", and the method adds ident_type, ui and
       // ui_id, each "0".
       MHXfrNetworkAPI::confirmBuyChapterByUserid("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Pay&a=confirm_buy_chapter",
     {{"cid", "*"}, {"userid", "101"}, {"auto", "104"}, {"en_secrt", "*"}, {"ui", "0"}, {"ui_id", "0"},
      {"ident_type", "0"}, {"sign", "<sign:confirm_buy_chapter>"}}},
    {"confirmPayByUserid:ident_type:en_secrt:goods_id:buy_count:book_id:book_type:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Here the caller's ident_type "102" does go out, unlike in preparePayByUserid. The
       // book_type is passed as the number 7 and compared as the text "7", and en_secrt is checked
       // only for not being empty.
       MHXfrNetworkAPI::confirmPayByUserid("101", "102", "103", "104", "105", "106", 7,
                                           "http://pay.test/app/?c=Pay&a=confirm_pay", blocks.success, blocks.failure,
                                           false);
     },
     "POST", "http://pay.test/app/?c=Pay&a=confirm_pay",
     {{"userid", "101"}, {"ident_type", "102"}, {"en_secrt", "*"}, {"goods_id", "104"}, {"buy_count", "105"},
      {"book_id", "106"}, {"book_type", "7"}, {"ui", "0"}, {"ui_id", "0"}, {"sign", "<sign:>"}}},
    {"getBookUnlockSaleInfo:userID:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The first argument is sent as "cid" although the method speaks of a book. The user is
       // second, "102", and both ui keys are a fixed "0".
       MHXfrNetworkAPI::getBookUnlockSaleInfo("101", "102", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_chapter_buyinfo",
     {{"userid", "102"}, {"cid", "101"}, {"ui", "0"}, {"ui_id", "0"}}},
    {"getMyZibbCoinRecordByUserid:start:ui:ui_id:is_type:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The ui value "103" gives way to a fixed "0", but ui_id keeps the caller's "104". The
       // action word equals the action in the address, get_user_coin_transaction_log.
       MHXfrNetworkAPI::getMyZibbCoinRecordByUserid("101", "102", "103", "104", "105",
                                                    "http://comic.test/rilo_app/app/?c=Pay&a=get_user_coin_transaction_log",
                                                    blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_user_coin_transaction_log",
     {{"userid", "101"}, {"start", "102"}, {"ui", "0"}, {"ui_id", "104"}, {"is_type", "105"},
      {"sign", "<sign:get_user_coin_transaction_log>"}}},
    {"getMemberSocreRecordByUserid:start:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The signature is the caller's third value, "103", and is sent as it is. The action is
       // spelled get_member_socre_record, which the address check expects.
       MHXfrNetworkAPI::getMemberSocreRecordByUserid("101", "102", "103", "104", "105",
                                                     "http://comic.test/rilo_app/app/?c=Pay&a=get_member_socre_record",
                                                     blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_member_socre_record",
     {{"userid", "101"}, {"start", "102"}, {"ui", "104"}, {"ui_id", "105"}, {"sign", "103"}}},
    {"getMineFansByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action getMineFans_290 mixes capitals and an ending with digits. Both belong to the
       // text that is compared, and the start is "102".
       MHXfrNetworkAPI::getMineFansByUserid("101", "102", "103", "104",
                                            "http://comic.test/rilo_app/app/?c=BookDetail&a=getMineFans_290",
                                            blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=getMineFans_290",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getUserCoinCheckDetailByUserid:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Four keys as in the request for fans. The address is free for the caller to choose, so
       // the row checks that the method leaves it alone.
       MHXfrNetworkAPI::getUserCoinCheckDetailByUserid("101", "102", "103", "104", "http://caller.test/any",
                                                       blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getAutoUnlockChapterListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The ui argument, "103", is not sent as given: a fixed "0" is expected, while ui_id is
       // still the caller's "104".
       MHXfrNetworkAPI::getAutoUnlockChapterListByUserid("101", "102", "103", "104",
                                                         "http://comic.test/rilo_app/app/?c=UserSetting&a=get_cartoon_setting_list",
                                                         blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=UserSetting&a=get_cartoon_setting_list",
     {{"userid", "101"}, {"start", "102"}, {"ui", "0"}, {"ui_id", "104"}}},
    {"userSettingAutoUnlockChapterByUserid:bookId:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This changes a setting but goes out as a GET, and the network type must be 1. The bookId
       // is sent as "id", ui is a fixed "0", and the signature uses the address's action as its
       // word.
       MHXfrNetworkAPI::userSettingAutoUnlockChapterByUserid("101", "102", "103", "104", "105",
                                                             "http://comic.test/rilo_app/app/?c=UserSetting&a=set_user_cartoon_pay_setting",
                                                             blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=UserSetting&a=set_user_cartoon_pay_setting",
     {{"userid", "101"}, {"id", "102"}, {"type", "103"}, {"ui", "0"}, {"ui_id", "105"},
      {"sign", "<sign:set_user_cartoon_pay_setting>"}}},
    {"getPayUserCartoonGiveByUserid:bookid:book_type:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The book is sent as "bookid" here, with book_type, start and home after it. Despite a Pay
       // address, no signature is expected.
       MHXfrNetworkAPI::getPayUserCartoonGiveByUserid("101", "102", "103", "104", "105", "106", "107",
                                                      "http://comic.test/rilo_app/app/?c=Pay&a=get_pay_user_cartoon_give",
                                                      blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_pay_user_cartoon_give",
     {{"userid", "101"}, {"bookid", "102"}, {"book_type", "103"}, {"start", "104"}, {"home", "105"}, {"ui", "106"},
      {"ui_id", "107"}}},
    {"getGiveItemsListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This request is unsigned and takes the caller's address. The list request in the next row
       // adds a start and a signature.
       MHXfrNetworkAPI::getGiveItemsListByUserid("101", "102", "103", "http://caller.test/any", blocks.success,
                                                 blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"getSnacthListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // A GET that is signed, which shows that the signature does not depend on the network type.
       // It covers userid, start, ui and ui_id with an empty action word.
       MHXfrNetworkAPI::getSnacthListByUserid("101", "102", "103", "104",
                                              "http://comic.test/rilo_app/app/?c=Pay&a=get_take_give_list",
                                              blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_take_give_list",
     {{"userid", "101"}, {"start", "102"}, {"ui", "103"}, {"ui_id", "104"}, {"sign", "<sign:>"}}},
    {"postSnacthByUserid:indexID:bookType:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The indexID argument becomes "id" and bookType becomes "book_type". All five values enter
       // the signature, so a wrong key name would change that as well.
       MHXfrNetworkAPI::postSnacthByUserid("101", "102", "103", "104", "105",
                                           "http://comic.test/rilo_app/app/?c=Pay&a=take_give_item", blocks.success,
                                           blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=Pay&a=take_give_item",
     {{"userid", "101"}, {"id", "102"}, {"book_type", "103"}, {"ui", "104"}, {"ui_id", "105"}, {"sign", "<sign:>"}}},
    {"getUserLevelInfoByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action is get_member_socre_read, spelled that way in the address. With the signature,
       // four keys are expected.
       MHXfrNetworkAPI::getUserLevelInfoByUserid("101", "102", "103",
                                                 "http://comic.test/rilo_app/app/?c=Pay&a=get_member_socre_read",
                                                 blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_member_socre_read",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}, {"sign", "<sign:>"}}},
    {"getDaliyTaskInfoByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The keys equal those of the level request, and since the action word is empty in both,
       // equal values give the same signature. The address must tell the two apart.
       MHXfrNetworkAPI::getDaliyTaskInfoByUserid("101", "102", "103",
                                                 "http://comic.test/rilo_app/app/?c=Pay&a=get_member_task_info",
                                                 blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_member_task_info",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}, {"sign", "<sign:>"}}},
    {"getComicRankByUserid:label:get_type:start:home:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The action is get_label_rank, after the label argument and not after the method's name.
       // Seven values are sent in the order of the arguments.
       MHXfrNetworkAPI::getComicRankByUserid("101", "102", "103", "104", "105", "106", "107", "", blocks.success,
                                             blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRank&a=get_label_rank",
     {{"userid", "101"}, {"label", "102"}, {"get_type", "103"}, {"start", "104"}, {"home", "105"}, {"ui", "106"},
      {"ui_id", "107"}}},
    {"getBookContributeRankByUserid:start:get_type:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // In the call start comes before get_type: "102" is the start and "103" the get_type.
       // getComicRankByUserid takes these two in the opposite order.
       MHXfrNetworkAPI::getBookContributeRankByUserid("101", "102", "103", "104", "105",
                                                      "http://comic.test/rilo_app/app/?c=PayRank&a=get_book_contribute_rank",
                                                      blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=PayRank&a=get_book_contribute_rank",
     {{"userid", "101"}, {"get_type", "103"}, {"start", "102"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getBookCoinRankByUserid:book_id:start:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The book's key is "book_id" in this request, with an underscore, not "bid" or "bookid" as
       // in other rows. A change to a common name would break it.
       MHXfrNetworkAPI::getBookCoinRankByUserid("101", "102", "103", "104", "105",
                                                "http://comic.test/rilo_app/app/?c=BookDetail&a=get_book_coin_rank",
                                                blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_book_coin_rank",
     {{"userid", "101"}, {"book_id", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getUserCoinRankByUserid:start:sign:ui:ui_id:requestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The caller provides both the signature, "103", and an address on the novel server.
       // Neither may be replaced by a value of the method's own.
       MHXfrNetworkAPI::getUserCoinRankByUserid("101", "102", "103", "104", "105",
                                                "http://novel.test/app/?c=PayRank&a=get_user_coin_rank",
                                                blocks.success, blocks.failure, false);
     },
     "GET", "http://novel.test/app/?c=PayRank&a=get_user_coin_rank",
     {{"userid", "101"}, {"sign", "103"}, {"start", "102"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getMainAdvertisingPositionByUserid:bookId:type_map:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The bookId argument is sent as "bid", and type_map goes out as the plain text "103", with
       // no structure expected in it.
       MHXfrNetworkAPI::getMainAdvertisingPositionByUserid("101", "102", "103", "104", "105", "", blocks.success,
                                                           blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_main_advertising_position",
     {{"userid", "101"}, {"bid", "102"}, {"type_map", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getMainGuideByUserid:mid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // An empty address selects the method's own, with the action get_main_guide. The mid value
       // is "102".
       MHXfrNetworkAPI::getMainGuideByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_main_guide",
     {{"userid", "101"}, {"mid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getIosEvaluateByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Three keys and the method's own address. The two rows around it also rely on the
       // fallback, each with a different action.
       MHXfrNetworkAPI::getIosEvaluateByUserid("101", "102", "103", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_ios_evaluate",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"getRemindConfigByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The keys are those of getIosEvaluateByUserid, but the controller is LogicCommon and not
       // MainRecommend.
       MHXfrNetworkAPI::getRemindConfigByUserid("101", "102", "103", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_remind_config",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"gdtApiByConv_type:muid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // No user is sent. The conv_type and the muid take the first two places, and a userid key
       // would count as an extra one.
       MHXfrNetworkAPI::gdtApiByConv_type("101", "102", "103", "104", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=GdtApi&a=sure_activate",
     {{"conv_type", "101"}, {"muid", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getAdvertiseByRequestUrl:successBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The caller's address is the whole request, so the row requires that the handler gets no
       // keys with it.
       MHXfrNetworkAPI::getAdvertiseByRequestUrl("http://caller.test/any", blocks.success, blocks.failure, false);
     },
     "GET", "http://caller.test/any",
     {}},
    {"getMainRecommendByUserId:type:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address ends with an ampersand after the action. It must reach the handler with that
       // last character still in place.
       MHXfrNetworkAPI::getMainRecommendByUserId("101", "102", "103", "104", "105",
                                                 "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_main_recommend&",
                                                 blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRecommend&a=get_main_recommend&",
     {{"userid", "101"}, {"type", "102"}, {"start", "103"}, {"ui", "104"}, {"ui_id", "105"}}},
    {"getMainUpdateByUserId:beginId:isall:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The key beginId keeps its capital letter while isall has none. Keys are compared exactly,
       // and no ui or ui_id is sent.
       MHXfrNetworkAPI::getMainUpdateByUserId("101", "102", "103", "http://comic.test/rilo_app/get_main_update.php?",
                                              blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/get_main_update.php?",
     {{"userid", "101"}, {"beginId", "102"}, {"isall", "103"}}},
    {"getAuthorBooksByBid:except:type:start:userid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Here the order after the book is except, type, start: "102", "103" and "104". In
       // getAuthorWorksByBookID it is start, type, except, so a call cannot be moved from one to
       // the other unchanged.
       MHXfrNetworkAPI::getAuthorBooksByBid("101", "102", "103", "104", "105", "106", "107",
                                            "http://comic.test/rilo_app/app/?c=BookDetail&a=get_author_books",
                                            blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=BookDetail&a=get_author_books",
     {{"bid", "101"}, {"except", "102"}, {"type", "103"}, {"start", "104"}, {"ui", "106"}, {"ui_id", "107"},
      {"userid", "105"}}},
    {"getCollectRecommendListByUserid:start:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The method's own address belongs to MainRank, not to MainRecommend. The start "102" is
       // listed last in the row.
       MHXfrNetworkAPI::getCollectRecommendListByUserid("101", "102", "103", "104", "", blocks.success,
                                                        blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRank&a=get_collect_recommend_list",
     {{"userid", "101"}, {"ui", "103"}, {"ui_id", "104"}, {"start", "102"}}},
    {"getLabelRankPicByUserid:type:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The type, "102", follows the user. There is no start, since the key list has just four
       // entries.
       MHXfrNetworkAPI::getLabelRankPicByUserid("101", "102", "103", "104", "", blocks.success, blocks.failure,
                                                false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=MainRank&a=get_label_rank_pic",
     {{"userid", "101"}, {"type", "102"}, {"ui", "103"}, {"ui_id", "104"}}},
    {"getTagBooKByTag:type:start:label_type:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Two operations begin with getTagBooKByTag, so the C++ names end in the part that sets
       // them apart. This one sends a label_type as its fourth value.
       MHXfrNetworkAPI::getTagBooKByTagLabel_type("101", "102", "103", "104",
                                                  "http://comic.test/rilo_app/get_tag_book.php", blocks.success,
                                                  blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/get_tag_book.php",
     {{"tag", "101"}, {"type", "102"}, {"start", "103"}, {"label_type", "104"}}},
    {"getTagBooKByTag:type:start:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The shorter form goes to the same script but must leave label_type out altogether, not
       // send it empty.
       MHXfrNetworkAPI::getTagBooKByTagRequestUrl("101", "102", "103", "http://comic.test/rilo_app/get_tag_book.php",
                                                  blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/get_tag_book.php",
     {{"tag", "101"}, {"type", "102"}, {"start", "103"}}},
    {"getPrivateRecommendByUserId:sex:check:bookId:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // A request that reads but goes out as a POST. The bookId is the last argument, "104", and
       // is sent as "id".
       MHXfrNetworkAPI::getPrivateRecommendByUserId("101", "102", "103", "104",
                                                    "http://comic.test/rilo_app/get_private_recommend.php",
                                                    blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/get_private_recommend.php",
     {{"userid", "101"}, {"sex", "102"}, {"check", "103"}, {"id", "104"}}},
    {"getInterestBooksByBook:userid:sex:check:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This uses the same script and the same four keys as the row before, but the book comes
       // first: "101" is the id and "102" the user. The method takes no address and supplies it
       // itself.
       MHXfrNetworkAPI::getInterestBooksByBook("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/get_private_recommend.php",
     {{"id", "101"}, {"userid", "102"}, {"sex", "103"}, {"check", "104"}}},
    {"getItemsPosListByUserid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The empty address leads to the Pay controller. In contrast to several other Pay requests
       // this one is not signed, and a sign key would fail the row.
       MHXfrNetworkAPI::getItemsPosListByUserid("101", "102", "103", "", blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=Pay&a=get_items_pos_list",
     {{"userid", "101"}, {"ui", "102"}, {"ui_id", "103"}}},
    {"phoneMessageByMobile:area:type:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The method has no ui arguments, yet both keys are expected with a fixed "0". They are
       // among the sent keys, so they count in the signature as well.
       MHXfrNetworkAPI::phoneMessageByMobile("101", "102", "103", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/phone_msg.php",
     {{"mobile", "101"}, {"area", "102"}, {"type", "103"}, {"ui", "0"}, {"ui_id", "0"}, {"sign", "<sign:>"}}},
    {"registByAccount:password:p_area:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The form with ui and ui_id is signed, and the signature covers the account and the
       // password together with the other values. The next row is the form without them.
       MHXfrNetworkAPI::registByAccountUi("101", "102", "103", "104", "105", "106",
                                          "http://comic.test/rilo_app/regist.php", blocks.success, blocks.failure,
                                          false);
     },
     "POST", "http://comic.test/rilo_app/regist.php",
     {{"account", "101"}, {"password", "102"}, {"p_area", "103"}, {"p_code", "104"}, {"ui", "105"}, {"ui_id", "106"},
      {"sign", "<sign:>"}}},
    {"registByAccount:password:p_area:p_code:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Without the ui arguments nothing is put in their place: neither a "0" nor a signature may
       // be sent, just the four values.
       MHXfrNetworkAPI::registByAccountRequestUrl("101", "102", "103", "104", "http://caller.test/any",
                                                  blocks.success, blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"account", "101"}, {"password", "102"}, {"p_area", "103"}, {"p_code", "104"}}},
    {"registByAccount:password:userid:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // A registration for an existing user, so the userid follows account and password as "103".
       // It is signed with an empty action word.
       MHXfrNetworkAPI::registByAccountUserid("101", "102", "103", "104", "105",
                                              "http://comic.test/rilo_app/regist_platform.php?", blocks.success,
                                              blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/regist_platform.php?",
     {{"account", "101"}, {"password", "102"}, {"userid", "103"}, {"ui", "104"}, {"ui_id", "105"},
      {"sign", "<sign:>"}}},
    {"registPlatformByUserid:account:password:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The user comes first here, then the account and the password. The three keys occur in the
       // row before with other numbers, which keeps the two argument orders from being confused.
       MHXfrNetworkAPI::registPlatformByUserid("101", "102", "103", "http://caller.test/any", blocks.success,
                                               blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"userid", "101"}, {"account", "102"}, {"password", "103"}}},
    {"loginByUsername:pwd:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The login is signed over username, pwd, ui and ui_id. The key for the password is "pwd"
       // here, whereas the registrations above use "password".
       MHXfrNetworkAPI::loginByUsername("101", "102", "103", "104", "http://caller.test/any", blocks.success,
                                        blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"username", "101"}, {"pwd", "102"}, {"ui", "103"}, {"ui_id", "104"}, {"sign", "<sign:>"}}},
    {"loginPlatformByPlatform:uid:head:name:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // No password is sent. The platform and the uid identify the user, and head and name go
       // along as "103" and "104" and count in the signature.
       MHXfrNetworkAPI::loginPlatformByPlatform("101", "102", "103", "104", "105", "106", "http://caller.test/any",
                                                blocks.success, blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"platform", "101"}, {"uid", "102"}, {"head", "103"}, {"name", "104"}, {"ui", "105"}, {"ui_id", "106"},
      {"sign", "<sign:>"}}},
    {"changePwdByUsername:pwd:newPwd:userid:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The newPwd argument is sent as "new_pwd", while pwd keeps its name: "102" is the old one
       // and "103" the new one. No signature is expected.
       MHXfrNetworkAPI::changePwdByUsername("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/change_pwd.php",
     {{"username", "101"}, {"pwd", "102"}, {"new_pwd", "103"}, {"userid", "104"}}},
    {"changePwdByPlatform:uid:username:userid:pwd:newPwd:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The same script as the row before, with platform and uid in front. That moves the user
       // name to "103" and the two passwords to "105" and "106".
       MHXfrNetworkAPI::changePwdByPlatform("101", "102", "103", "104", "105", "106", blocks.success, blocks.failure,
                                            false);
     },
     "POST", "http://comic.test/rilo_app/change_pwd.php",
     {{"platform", "101"}, {"uid", "102"}, {"username", "103"}, {"userid", "104"}, {"pwd", "105"},
      {"new_pwd", "106"}}},
    {"verifyPwdByUserid:pwd:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This form has ui and ui_id and is signed. The pwd is "102" and takes part in the
       // signature as it was sent.
       MHXfrNetworkAPI::verifyPwdByUseridUi("101", "102", "103", "104", "http://comic.test/rilo_app/verify_pwd.php",
                                            blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/verify_pwd.php",
     {{"userid", "101"}, {"pwd", "102"}, {"ui", "103"}, {"ui_id", "104"}, {"sign", "<sign:>"}}},
    {"verifyPwdByUserid:pwd:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The short form carries two keys only. A signature added here as in the longer form would
       // be reported as an unexpected key.
       MHXfrNetworkAPI::verifyPwdByUseridRequestUrl("101", "102", "http://caller.test/any", blocks.success,
                                                    blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"userid", "101"}, {"pwd", "102"}}},
    {"forgetPwdPhoneByMobile:p_area:password:userid:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Seven values and a signature. The new password, "103", stands before the user, "104", and
       // the code, "105".
       MHXfrNetworkAPI::forgetPwdPhoneByMobileUi("101", "102", "103", "104", "105", "106", "107",
                                                 "http://comic.test/rilo_app/forget_pwd_phone.php", blocks.success,
                                                 blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/forget_pwd_phone.php",
     {{"mobile", "101"}, {"p_area", "102"}, {"password", "103"}, {"userid", "104"}, {"p_code", "105"}, {"ui", "106"},
      {"ui_id", "107"}, {"sign", "<sign:>"}}},
    {"forgetPwdPhoneByMobile:p_area:password:userid:p_code:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // This form supplies the same address by itself and sends the first five values only, with
       // no ui keys and no signature.
       MHXfrNetworkAPI::forgetPwdPhoneByMobileSuccessBlock("101", "102", "103", "104", "105", blocks.success,
                                                           blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/forget_pwd_phone.php",
     {{"mobile", "101"}, {"p_area", "102"}, {"password", "103"}, {"userid", "104"}, {"p_code", "105"}}},
    {"forgetPwdPhoneByUserName:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The user name is the one value. The script is forget_pwd.php, while the requests by
       // mobile use forget_pwd_phone.php.
       MHXfrNetworkAPI::forgetPwdPhoneByUserNameSuccessBlock("101", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/forget_pwd.php",
     {{"username", "101"}}},
    {"forgetPwdPhoneByUserName:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // With ui, ui_id and a caller's address the request is signed, unlike the short form before
       // it.
       MHXfrNetworkAPI::forgetPwdPhoneByUserNameUi("101", "102", "103", "http://caller.test/any", blocks.success,
                                                   blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"username", "101"}, {"ui", "102"}, {"ui_id", "103"}, {"sign", "<sign:>"}}},
    {"registPlatformPhoneByMobile:p_area:password:userid:p_code:ui:ui_id:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The five leading keys are those of forgetPwdPhoneByMobileUi, in the same order. The
       // script regist_platform_phone.php is what makes this a registration.
       MHXfrNetworkAPI::registPlatformPhoneByMobileUi("101", "102", "103", "104", "105", "106", "107",
                                                      "http://comic.test/rilo_app/regist_platform_phone.php",
                                                      blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/regist_platform_phone.php",
     {{"mobile", "101"}, {"p_area", "102"}, {"password", "103"}, {"userid", "104"}, {"p_code", "105"}, {"ui", "106"},
      {"ui_id", "107"}, {"sign", "<sign:>"}}},
    {"registPlatformPhoneByMobile:p_area:password:userid:p_code:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Neither ui keys nor a signature are expected. The address comes from the caller, where
       // the short form for a forgotten password has one built in.
       MHXfrNetworkAPI::registPlatformPhoneByMobileRequestUrl("101", "102", "103", "104", "105",
                                                              "http://caller.test/any", blocks.success,
                                                              blocks.failure, false);
     },
     "POST", "http://caller.test/any",
     {{"mobile", "101"}, {"p_area", "102"}, {"password", "103"}, {"userid", "104"}, {"p_code", "105"}}},
    {"changeNickByNickName:userName:pwd:userid:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The new nickname comes first, before the user name: "101" and "102". The userName
       // argument is sent in lower case as "username".
       MHXfrNetworkAPI::changeNickByNickName("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/change_nick.php",
     {{"nickname", "101"}, {"username", "102"}, {"pwd", "103"}, {"userid", "104"}}},
    {"getUserDeviceByDevice:userid:ui_id:ui:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The ui_id argument comes before ui in this method, so "103" is the ui_id and "104" the
       // ui. The device is the caller's own value, and the request is a POST although it reads.
       MHXfrNetworkAPI::getUserDeviceByDevice("101", "102", "103", "104", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_user_device",
     {{"device", "101"}, {"userid", "102"}, {"ui_id", "103"}, {"ui", "104"}}},
    {"getCityListByUserId:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // Again ui_id precedes ui, here as "102" and "103". A call written from habit in the usual
       // order would still compile, since both are texts.
       MHXfrNetworkAPI::getCityListByUserId("101", "102", "103", "http://comic.test/rilo_app/get_city_list.php",
                                            blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/get_city_list.php",
     {{"userid", "101"}, {"ui_id", "102"}, {"ui", "103"}}},
    {"chooseSelfCityByUserid:area_id:area_id_name:area_id1:area_id1_name:area_id2:area_id2_name:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The address passed here is not used: the method's own choose_self_city.php is expected in
       // its place. Each area's id and name alternate, from "102" and "103" up to "106" and "107".
       MHXfrNetworkAPI::chooseSelfCityByUserid("101", "102", "103", "104", "105", "106", "107", "108", "109",
                                               "http://caller.test/ignored", blocks.success, blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/choose_self_city.php",
     {{"userid", "101"}, {"area_id", "102"}, {"area_id_name", "103"}, {"area_id1", "104"}, {"area_id1_name", "105"},
      {"area_id2", "106"}, {"area_id2_name", "107"}, {"ui_id", "108"}, {"ui", "109"}}},
    {"getSelfTagListByUserid:selfValue:type:target_id:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The selfValue argument is sent under the short key "self". As in the rows before, ui_id
       // comes before ui, "105" and "106".
       MHXfrNetworkAPI::getSelfTagListByUserid("101", "102", "103", "104", "105", "106",
                                               "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_self_tag_list",
                                               blocks.success, blocks.failure, false);
     },
     "GET", "http://comic.test/rilo_app/app/?c=LogicCommon&a=get_self_tag_list",
     {{"userid", "101"}, {"self", "102"}, {"type", "103"}, {"target_id", "104"}, {"ui_id", "105"}, {"ui", "106"}}},
    {"chooseSelfTagByUserid:type:choose:ui_id:ui:requestUrl:SuccessBlock:failureBlock:showHUD:",
     [](const Blocks& blocks) {
       // The choice itself is "103", after the type. Keep the comma after the row's closing brace,
       // so that another row can follow it.
       MHXfrNetworkAPI::chooseSelfTagByUserid("101", "102", "103", "104", "105",
                                              "http://comic.test/rilo_app/choose_self_tag.php", blocks.success,
                                              blocks.failure, false);
     },
     "POST", "http://comic.test/rilo_app/choose_self_tag.php",
     {{"userid", "101"}, {"type", "102"}, {"choose", "103"}, {"ui_id", "104"}, {"ui", "105"}}},
  };
  return cases;
}

// Runs the rows of the table against the recording handler that the facade fixture provides, and
// keeps no state of its own between them.
class MHXfrCatalogueTest : public MHXfrFacadeFixture {
 protected:
  // Returns nothing, because the ASSERT checks in it leave the function early, which GoogleTest
  // allows only in a function without a result.
  void expectRow(const FacadeCase& row);
};

// Makes the call of one row, then compares the recorded request in three steps: the fixed parts,
// the list of keys, and each value by the kind its expected text announces. An ASSERT that fails
// ends this row alone, and the loop in the test goes on with the next.
void MHXfrCatalogueTest::expectRow(const FacadeCase& row) {
  // All rows of the test share one handler. Without this the count below would include the
  // requests of earlier rows.
  handler->calls.clear();
  // The temporary Blocks lasts until the end of this statement, so it is there for the whole
  // facade call but not for anything that would look at it later.
  row.call(Blocks());
  // The check must come before the next line, which needs a recorded call to read. It stops on
  // zero calls as well as on two.
  ASSERT_EQ(handler->calls.size(), 1u) << "nothing or more than one request was handed over";
  const MHXfrRecordingHandler::Call& sent = handler->last();

  // Only the address text is compared. Parameters that the facade had already written into the
  // query would show up here as a longer address.
  EXPECT_EQ(sent.url, row.url);
  // Copied into a string so that the comparisons below look at the letters and not at two
  // pointers.
  const std::string method = row.method;
  // Both POST and UPLOAD give 2 here. An upload is a POST with one more flag, which the next check
  // covers.
  EXPECT_EQ(sent.networkType, method == "GET" ? 1 : 2);
  EXPECT_EQ(sent.upload, method == "UPLOAD");
  // The calls of the table pass false as their last argument, so this shows that the value is
  // handed on and not replaced by true.
  EXPECT_FALSE(sent.showHUD);
  // The two upload rows pass a null delegate, and the other methods take none, so the handler must
  // see null in either case.
  EXPECT_EQ(sent.delegate, nullptr);

  // The map sorts the pairs by key, which frees a row from listing them in any order. For a key
  // that occurs twice it keeps one entry.
  std::map<std::string, std::string> expected(row.params.begin(), row.params.end());
  // A repeated key makes the map smaller than the list: two pairs with the same key give one
  // entry, and 1 is not 2. This catches a mistake in the table before it could hide an expected
  // value.
  ASSERT_EQ(expected.size(), row.params.size()) << "a key twice in the case";
  // The keys are collected apart from the values, so that a missing or extra key is reported as
  // one difference between two short lists.
  std::vector<std::string> sentKeys;
  // The value is not used here. It is compared further down, where the kind of the expected text
  // is known.
  for (const auto& [key, value] : sent.params.items()) sentKeys.push_back(key);
  // Filled from the sorted map and therefore in ascending order of the keys.
  std::vector<std::string> expectedKeys;
  for (const auto& [key, value] : expected) expectedKeys.push_back(key);
  // The lists are compared position by position, so the sent parameters also have to give their
  // keys in ascending order. For a request without parameters both lists are empty and equal.
  EXPECT_EQ(sentKeys, expectedKeys);

  // Goes over the expected keys only. An extra key that was sent has already failed the comparison
  // above.
  for (const auto& [key, value] : expected) {
    // A missing key was reported above and that check does not stop the function, so it is skipped
    // here and not reported a second time.
    if (!sent.params.contains(key)) continue;
    // Brings the sent value into text, which lets a number be compared too: the book_type 7 of
    // confirmPayByUserid is expected as "7".
    const std::string actual = foundation::stringValue(sent.params[key]);
    // A star accepts any text except an empty one. It has to be tested before the plain comparison
    // at the end, which would look for a literal star.
    if (value == "*") {
      EXPECT_FALSE(actual.empty()) << key;
    } else if (value.rfind("<sign:", 0) == 0) {
      // The signature was made over the other keys, so it is taken out of a separate Value before
      // the calculation is repeated. The recorded call itself stays as it was.
      Value signedParams = sent.params;
      signedParams.erase("sign");
      // The prefix has 6 characters and the closing bracket 1, so the word is 7 shorter than the
      // whole text. "<sign:get_chapter_240>" has 22 characters and gives the 15 of
      // get_chapter_240; "<sign:>" has 7 and gives an empty word.
      const std::string word = value.substr(6, value.size() - 7);
      // The calculation uses the values that were really sent. A wrong value is thus reported
      // under its own key and does not also fail the signature, and starred values can be signed
      // without being known here.
      EXPECT_EQ(actual, QuickAsy::getSign(signedParams, word)) << "sign";
      // Two empty texts would pass the comparison above. The fixed length of 32 makes sure that a
      // signature was really produced.
      EXPECT_EQ(actual.size(), 32u);
    } else {
      // The remaining kind is a literal. It covers the caller's numbers, the fixed "0" values and
      // the signatures that a caller passes in ready-made.
      EXPECT_EQ(actual, value) << key;
    }
  }
}

// One test walks the whole table, so its rows share a fixture and its handler. A row that fails
// does not keep the later ones from being checked.
TEST_F(MHXfrCatalogueTest, SendsEveryTableRow) {
  for (const FacadeCase& row : catalogue()) {
    // Adds the operation to the message of any check that fails inside expectRow, whose own line
    // numbers are the same for every row. It lasts until the end of the loop's turn.
    SCOPED_TRACE(row.operation);
    expectRow(row);
  }
}

// A row's keys build the Value that the same braces make of a Value.
TEST(MHXfrCatalogueParamsTest, BuildTheValueOfTheirBraces) {
  using catalogue::Params;
  // Each case writes the same braces twice, once for either type, so both sides start from the
  // same text. The names only serve the failure message.
  const struct {
    // Says which shape of braces failed, since the loop below has one check for all of them.
    const char* name;
    // Built through the constructor that takes a list of key and value pairs, and for the first
    // case through empty braces, which leave the count at 0.
    Params params;
    // The yardstick: what a Value makes of the braces by itself. If the key is given twice, as
    // with "0" and "1" under ui, toValue keeps the "0", and this side has to agree.
    Value braces;
  } cases[] = {
      {"none", {}, {}},
      {"one key", {{"userid", "userid"}}, {{"userid", "userid"}}},
      {"several keys", {{"userid", "7"}, {"cid", "cid"}, {"ui", "0"}}, {{"userid", "7"}, {"cid", "cid"}, {"ui", "0"}}},
      {"a key twice", {{"ui", "0"}, {"ui", "1"}}, {{"ui", "0"}, {"ui", "1"}}},
      {"an empty value", {{"start", ""}}, {{"start", ""}}},
  };
  // toValue starts from an empty Value and adds a key only if it is not there yet. Without any key
  // it returns that Value untouched, so the first case also checks that no empty object is made
  // from nothing.
  for (const auto& c : cases) EXPECT_EQ(c.params.toValue(), c.braces) << c.name;
}

}  // namespace
