// What the stand-in must receive for each action a user takes on a screen,
// and what a refusal of it shows there. ActionSweepTest finds the screens
// that send them; a row names one screen or starter where they differ.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace actionsweep {

// What the user types into a comment or reply: a listed word goes out as
// one asterisk per character.
constexpr const char* kTyped = "好看网络赌博";
constexpr const char* kTypedMasked = "好看****";
// What is typed where a comment does not fit: a nickname.
constexpr const char* kNickname = "新名字";
// The words a refusal comes with.
constexpr const char* kServerWords = "今天不行，明天再来";
// The device id the app keeps at start-up.
constexpr const char* kDeviceID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// How a sent field is checked.
enum class Want {
  text,     // exactly the text given
  user,     // the logged-in user's id
  reason,   // the code of the reason picked (Sent::reasons)
  typed,    // what was typed, after the listed-word mask
  item,     // the id of a served record the tapped row (else the screen) shows
  subject,  // an id the screen was handed or asked its data with (its book, its thread)
  served,   // the id of a record some reply of the screen served
  device,   // the device id kept at start-up
  present,  // any value (a sealed one)
  servedList,  // a JSON list of ids of records the screen was served
};
struct Field {
  const char* key;
  Want want;
  const char* text = "";
};

// What a refused action shows besides its unchanged items.
enum class Words {
  none,    // nothing: no words, and no success either
  server,  // the server's words
  own,     // the screen's own failure words (Refusal::text)
};
struct Refusal {
  Words words = Words::none;
  const char* text = "";
  // The refusing code, and whether the item leaves the screen with it.
  const char* code = "7";
  bool itemGoes = false;
};

// What the stand-in must receive for one action, from one screen or from
// every screen that sends it (screen empty).
struct Sent {
  const char* action;
  const char* screen;
  std::vector<Field> fields;
  Refusal refusal;
  // Reason title -> code, for the actions a reason alert starts.
  std::map<std::string, std::string> reasons = {};
  // Codes that mean more than a plain refusal.
  std::vector<Refusal> moreRefusals = {};
};

inline const std::map<std::string, std::string> kCommentReasons = {
    {"色情", "0"}, {"灌水", "1"}, {"广告", "2"}, {"其他", "3"}};
inline const std::map<std::string, std::string> kCircleReasons = {
    {"色情", "0"}, {"广告", "1"}, {"灌水", "2"}, {"其他", "3"}};

inline const std::vector<Field> kCommentReport = {{"userid", Want::user},       {"type", Want::reason},
                                           {"commentid", Want::item},    {"ui", Want::text, "0"},
                                           {"ui_id", Want::text, "0"}};

// A reward of one of the second prop (the one the sheet opens on) for the
// book of the screen: book type 0 a comic, 1 a novel.
inline std::vector<Field> confirmPayFields(const char* bookType) {
  return {{"userid", Want::user},         {"ident_type", Want::text, "0"}, {"en_secrt", Want::present},
          {"goods_id", Want::served},     {"buy_count", Want::text, "1"},  {"book_id", Want::subject},
          {"book_type", Want::text, bookType}, {"ui", Want::text, "0"},   {"ui_id", Want::text, "0"}};
}

// The fields of each action. A screen's own row wins over a starter's,
// which wins over the row for every screen.
inline const std::vector<Sent>& kSent() {
  static const std::vector<Sent> sent = {
      // Reports.
      {"report_comment", "", kCommentReport, {Words::none}, kCommentReasons},
      // The circle page and the post page show any refusal's words, the hot
      // posts only those of code 50.
      {"plaza_add_report", "circlePage",
       {{"userid", Want::user}, {"target_type", Want::text, "0"}, {"target_id", Want::item},
        {"cause_type", Want::reason}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server},
       kCircleReasons},
      {"plaza_add_report", "postDetail",
       {{"userid", Want::user}, {"target_type", Want::text, "0"}, {"target_id", Want::item},
        {"cause_type", Want::reason}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server},
       kCircleReasons},
      {"plaza_add_report", "",
       {{"userid", Want::user}, {"target_type", Want::text, "0"}, {"target_id", Want::item},
        {"cause_type", Want::reason}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::none},
       kCircleReasons},
      // A refused report of a work says why.
      {"report_plaza_work", "workDetail",
       {{"userid", Want::user}, {"works_id", Want::subject}, {"type", Want::reason}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server},
       kCommentReasons},
      {"report_plaza_work", "",
       {{"userid", Want::user}, {"works_id", Want::subject}, {"type", Want::reason}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::none},
       kCommentReasons},
      // Praise.
      {"add_plaza_works_praise", "",
       {{"userid", Want::user}, {"works_id", Want::item}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"praise", "",
       {{"userid", Want::user}, {"tid", Want::item}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"give_comment_praise", "",
       {{"userid", Want::user}, {"commentid", Want::item}, {"type", Want::text, "1"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"plaza_comment_praise", "",
       {{"userid", Want::user}, {"commentid", Want::item}, {"bid", Want::subject}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::own, "点赞失败~"}},
      // Comments and replies.
      {"write_comment", "novelComments",
       {{"userid", Want::user}, {"bid", Want::subject}, {"content", Want::typed}, {"city", Want::text, "0"},
        {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      // The book's list writes on no chapter, the vertical one on the newest.
      {"write_comment", "comicComments",
       {{"userid", Want::user}, {"bid", Want::subject}, {"chapterid", Want::text, "0"}, {"content", Want::typed},
        {"city", Want::text, "0"}, {"device", Want::text, "0"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      // The vertical list's sheet and the circle bars send the text as typed.
      {"write_comment", "verticalComments",
       {{"userid", Want::user}, {"bid", Want::subject}, {"chapterid", Want::served}, {"content", Want::text, kTyped},
        {"city", Want::text, "0"}, {"device", Want::text, "0"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"write_comment", "",
       {{"userid", Want::user}, {"bid", Want::subject}, {"chapterid", Want::subject}, {"content", Want::typed},
        {"city", Want::text, "0"}, {"device", Want::text, "0"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"write_reply", "verticalCommentThread",
       {{"userid", Want::user}, {"cid", Want::subject}, {"mid", Want::subject}, {"content", Want::text, kTyped},
        {"city", Want::text, "0"}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"Plaza_2_9/PlazaComment:write_comment", "",
       {{"userid", Want::user}, {"work_id", Want::subject}, {"content", Want::text, kTyped}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"Plaza_2_9/PlazaComment:write_reply", "",
       {{"userid", Want::user}, {"cid", Want::item}, {"content", Want::text, kTyped}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"write_reply", "",
       {{"userid", Want::user}, {"cid", Want::subject}, {"mid", Want::subject}, {"content", Want::typed},
        {"city", Want::text, "0"}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"plaza_write_comment", "",
       {{"userid", Want::user}, {"bid", Want::subject}, {"content", Want::typed}, {"city", Want::text, "0"},
        {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"plaza_write_reply", "",
       {{"userid", Want::user}, {"cid", Want::subject}, {"mid", Want::subject}, {"content", Want::typed},
        {"city", Want::text, "0"}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      // Collections.
      {"add_collect.php", "comicShelfPicks",
       {{"userid", Want::user}, {"bid", Want::item}, {"device", Want::device}},
       {Words::own, "添加收藏失败"}},
      {"add_collect.php", "",
       {{"userid", Want::user}, {"bid", Want::item}, {"device", Want::device}},
       {Words::server}},
      {"change_book_push.php", "", {{"userid", Want::user}, {"device", Want::device}}, {Words::none}},
      {"add_collect", "",
       {{"userid", Want::user}, {"bid", Want::item}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::own, "添加收藏失败"}},
      {"add_plaza_work_collect", "",
       {{"userid", Want::user}, {"works_id", Want::subject}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::server}},
      // Rewards: the props sheet pays in two steps.
      {"prepare_pay", "",
       {{"userid", Want::user}, {"ident_type", Want::text, "0"}, {"en_secrt", Want::present}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::own, "打赏失败"}},
      {"confirm_pay", "novelDetail", confirmPayFields("1"), {Words::own, "打赏失败"}},
      {"confirm_pay", "novelReader", confirmPayFields("1"), {Words::own, "打赏失败"}},
      {"confirm_pay", "", confirmPayFields("0"), {Words::own, "打赏失败"}},
      // Buying chapters on the unlock sheet: its auto-unlock box starts ticked.
      {"prepare_pay", "@buy",
       {{"userid", Want::user}, {"ident_type", Want::text, "0"}, {"en_secrt", Want::present}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::own, "解锁失败"}},
      {"confirm_buy_chapter", "",
       {{"cid", Want::servedList}, {"userid", Want::user}, {"auto", Want::text, "1"}, {"en_secrt", Want::present},
        {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}, {"ident_type", Want::text, "0"}},
       {Words::none}},
      // A reader that opens counts a view of its book.
      {"view_book", "",
       {{"userid", Want::user}, {"bid", Want::subject}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::none}},
      // Claiming an item of the snatch chest: codes 57 and 58 say it is gone.
      {"take_give_item", "",
       {{"userid", Want::user}, {"id", Want::item}, {"book_type", Want::text, "0"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server},
       {},
       {{Words::server, "", "57", true}, {Words::server, "", "58", true}}},
      // Publishing a post without pictures in the circle the composer was
      // opened for (801), its text as typed.
      {"prepare_plaza_works", "",
       {{"time", Want::present}, {"userid", Want::user}, {"page_count", Want::text, "0"}, {"thid", Want::text, "801"},
        {"ui", Want::text, "photoPost"}, {"ui_id", Want::text, "0"}, {"arr_tag", Want::text, ""},
        {"content", Want::text, kTyped}},
       {Words::server}},
      // The profile: a nickname (an account without a user name sends an
      // empty one), the sex ticked.
      {"change_nick.php", "",
       {{"nickname", Want::text, kNickname}, {"username", Want::text, ""}, {"userid", Want::user}},
       {Words::server}},
      {"change_user_sex", "",
       {{"userid", Want::user}, {"id", Want::served}, {"ui", Want::text, "0"}, {"ui_id", Want::text, "0"}},
       {Words::none}},
      // Following: a theme with type 0, a person with 1; only the personal
      // page says why a follow was refused.
      {"add_my_plaza_concern", "themePage",
       {{"userid", Want::user}, {"id", Want::subject}, {"type", Want::text, "0"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"add_my_plaza_concern", "starPage",
       {{"userid", Want::user}, {"id", Want::subject}, {"type", Want::text, "1"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"delete_my_plaza_concern", "following",
       {{"userid", Want::user}, {"id", Want::item}, {"type", Want::text, "1"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::none}},
      {"add_my_plaza_concern", "",
       {{"userid", Want::user}, {"id", Want::subject}, {"type", Want::text, "1"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
      {"delete_my_plaza_concern", "",
       {{"userid", Want::user}, {"id", Want::subject}, {"type", Want::text, "1"}, {"ui", Want::text, "0"},
        {"ui_id", Want::text, "0"}},
       {Words::server}},
  };
  return sent;
}

// The row for an action ("controller:action" first, as two controllers
// may share an action's name) sent from a screen by a starter: a row's
// screen is a screen's name, "@" and a starter's name, or empty for any.
inline const Sent* sentFor(const std::string& controller, const std::string& action, const std::string& screen,
                    const std::string& starter) {
  for (const std::string& name : {controller + ":" + action, action}) {
    for (const std::string& scope : {screen, "@" + starter, std::string()}) {
      for (const Sent& row : kSent()) {
        if (row.action == name && row.screen == scope) return &row;
      }
    }
  }
  return nullptr;
}

}  // namespace actionsweep
