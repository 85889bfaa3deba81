// Feeds any bytes as a reply of the wallet side, its "data" read as the
// screens read it: coin and point bills, the coin packs of the recharge
// screen, a book's rewards, the snatch chest and a circle's hit list and
// task progress. Each record holds the item's text under its key; a chest
// item counting down stops at zero.
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/My/Recharge/RechargeCollectionViewModel.h"
#include "app/My/TokenBillModel.h"
#include "app/Rewards/KPSnatchListDataModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

void checkText(const std::string& field, const Value& item, const char* key) {
  if (field != foundation::stringValue(item, key)) std::abort();
}

void readBills(const Value& item) {
  const auto coins = TokenBillModel::initWithDataDic(item);
  checkText(coins->coin, item, "coin");
  checkText(coins->order_sn, item, "order_sn");
  checkText(coins->descriptionStr, item, "description");
  const auto points = PointModel::initWithDataDic(item);
  checkText(points->score, item, "score");
  checkText(points->ids, item, "id");
}

void readPack(const Value& item) {
  const auto pack = RechargeCollectionViewModel::modelWithDictionary(item);
  checkText(pack->price, item, "price");
  checkText(pack->goods_id, item, "goods_id");
  checkText(pack->product, item, "product");
  checkText(pack->second_descriptionStr, item, "new_description");
  if (pack->isSelect) std::abort();
}

void readReward(const Value& item) {
  const auto reward = AwardListModel::modelWithDictionary(item);
  checkText(reward->ID, item, "id");
  checkText(reward->goods_count, item, "goods_count");
  checkText(reward->createtime, item, "createtime");
}

void readChest(const Value& item) {
  const auto chest = KPSnatchListDataModel::parseWithDic(item);
  checkText(chest->indexID, item, "id");
  if (chest->isCountingDown() != (chest->countDown > 0)) std::abort();
  if (chest->countDown > 0 && chest->countDown <= 3) {
    int ticks = 0;
    chest->addCountDownhandler([&ticks] { ++ticks; });
    const long start = chest->countDown;
    while (chest->isCountingDown()) chest->countDownReduce();
    if (chest->countDown != 0 || ticks != start) std::abort();
  }
}

}  // namespace

void fuzz::walletReply(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();
  MHXfrReply::isCodeZero(reply);
  foundation::stringValue(reply, "msg");
  const Value& data = foundation::dictValue(reply, "data");
  foundation::stringValue(data, "coin");
  foundation::integerValue(data, "score");

  for (const Value& item : foundation::arrayValue(data, "data")) {
    readBills(item);
    readPack(item);
    readReward(item);
    readChest(item);
  }

  const auto hits = PlazaHitAndTaskModel::initDataWithDic(data);
  checkText(hits->userTicket, data, "user_ticket");
  checkText(hits->rankId, data, "rank_num");
  checkText(hits->count, data, "count");
}
