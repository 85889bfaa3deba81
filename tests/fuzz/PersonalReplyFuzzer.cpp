// Feeds any bytes as a reply of the people pages, the first byte choosing
// which: a user's home page (0), a page of the user's fans (1) or of the
// users followed (2). A home page is read from the user object (or a list
// holding it first) and from nothing else; its header and four book lists
// hold the served texts, one book for each entry, and the model written back
// as a reply reads the same again. Fans and followed users hold the served
// texts, the followed ones the page's picture host.
#include <cstdlib>
#include <string>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/My/Fans/AttentionDashenModel.h"
#include "app/My/Fans/FansModel.h"
#include "app/My/Personal/PersonalModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

constexpr const char* kListKeys[PersonalModel::kListCount] = {"game", "fiction", "favoriteG", "favoriteF"};
constexpr const char* kBookKeys[] = {"bookid", "title", "thumb", "view_type"};

// The user object a home page's "data" holds (itself, or the first element
// of a list), when it reads as a user: a nickname as text or number, and
// book lists that are lists where they are given.
const Value* userObject(const Value& data) {
  const Value* user = nullptr;
  if (data.is_object()) user = &data;
  if (data.is_array() && !data.empty() && data[0].is_object()) user = &data[0];
  if (!user) return nullptr;
  const Value* nickname = foundation::find(*user, "nickname");
  if (!nickname || !(nickname->is_string() || nickname->is_number())) return nullptr;
  for (const char* key : kListKeys) {
    const Value* list = foundation::find(*user, key);
    if (list && !list->is_null() && !list->is_array()) return nullptr;
  }
  return user;
}

// The model as the server would send it.
Value writtenBack(const PersonalModel& model) {
  Value user{{"nickname", model.nickname},
             {"head", model.head},
             {"is_concern", model.is_concern},
             {"user_lv_title", {{"exp_lv_id", model.exp_lv_id}}}};
  for (std::size_t list = 0; list < PersonalModel::kListCount; ++list) {
    user[kListKeys[list]] = Value::array();
    for (const Value& book : model.dataArray[list]) user[kListKeys[list]].push_back(book);
  }
  return user;
}

bool sameModel(const PersonalModel& left, const PersonalModel& right) {
  return left.nickname == right.nickname && left.head == right.head && left.is_concern == right.is_concern &&
         left.exp_lv_id == right.exp_lv_id && left.dataArray == right.dataArray;
}

void readHomePage(const Value& reply) {
  const Value data = foundation::hasKey(reply, "data") ? reply["data"] : Value();
  const auto model = PersonalModel::fromReplyData(data);
  const Value* user = userObject(data);
  if (model.has_value() != (user != nullptr)) std::abort();
  if (!model) return;

  fuzz::checkServedText(model->nickname, *user, "nickname");
  fuzz::checkServedText(model->head, *user, "head");
  fuzz::checkServedText(model->is_concern, *user, "is_concern");
  fuzz::checkServedText(model->exp_lv_id, foundation::dictValue(*user, "user_lv_title"), "exp_lv_id");
  for (std::size_t list = 0; list < PersonalModel::kListCount; ++list) {
    const Value& served = foundation::arrayValue(*user, kListKeys[list]);
    if (model->dataArray[list].size() != served.size()) std::abort();
    for (std::size_t i = 0; i < served.size(); ++i) {
      for (const char* key : kBookKeys) {
        fuzz::checkServedText(foundation::stringValue(model->dataArray[list][i], key), served[i], key);
      }
    }
  }

  const Value back = writtenBack(*model);
  for (const Value& again : {back, Value::array({back, Value::object()})}) {
    const auto reread = PersonalModel::fromReplyData(again);
    if (!reread || !sameModel(*model, *reread)) std::abort();
  }
}

// A page that is not the last gives, as text, a start the next request can
// send that is not the first page again.
void checkPageEnd(const Value& data) {
  const Value end = foundation::hasKey(data, "end") ? data["end"] : Value();
  if (!MHXfrReply::isLastPage(end) && MHXfrReply::isLastPage(foundation::stringValue(end))) std::abort();
}

void readFans(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    const FansModel fan = FansModel::initWithDataDic(item);
    fuzz::checkServedText(fan.picURL, item, "head");
    fuzz::checkServedText(fan.nameString, item, "nickname");
    fuzz::checkServedText(fan.postNum, item, "work_num");
    fuzz::checkServedText(fan.ids, item, "id");
    fuzz::checkServedText(fan.userid, item, "userid");
  }
  checkPageEnd(data);
}

void readFollowing(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const std::string cdn = foundation::stringValue(data, "cdn");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    const AttentionDashenModel user = AttentionDashenModel::initWithDic(item, cdn);
    fuzz::checkServedText(user.id, item, "id");
    fuzz::checkServedText(user.nickname, item, "nickname");
    fuzz::checkServedText(user.head, item, "head");
    fuzz::checkServedText(user.userid, item, "userid");
    fuzz::checkServedText(user.work_num, item, "work_num");
    fuzz::checkServedText(user.attr, item, "attr");
    fuzz::checkServedText(user.concern_time, item, "concern_time");
    fuzz::checkServedText(user.concern_id, item, "concern_id");
    if (user.cdn != cdn) std::abort();
  }
  checkPageEnd(data);
}

}  // namespace

void fuzz::personalReply(std::string_view bytes) {
  const ReaderChoice choice = chooseReader(bytes, 3);
  const Value reply = replyObject(choice.rest);
  MHXfrReply::isCodeZero(reply);
  switch (choice.reader) {
    case 0:
      readHomePage(reply);
      break;
    case 1:
      readFans(reply);
      break;
    default:
      readFollowing(reply);
      break;
  }
}
