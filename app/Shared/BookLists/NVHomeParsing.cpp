/*
 * Reads novel API replies into models and keeps whole replies in the novel database. The parser
 * chooses by type code where the item list lies and which factory reads its items, and it holds no
 * state. The cache methods share NVDataBase: storing writes the reply's JSON text and its time as
 * separate values, and reading joins them in one object under "time", which parseDataWithBookid
 * takes out again.
 */
#include "app/Shared/BookLists/NVHomeParsing.h"

#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"

using foundation::Value;

namespace {

// Model is named by the caller while Make is deduced, so a plain factory function and a lambda
// that does extra work both fit. Items that are not an array give an empty list.
template <class Model, class Make>
NVHomeParsing::List<Model> nvHomeParseItems(const Value& items, Make make) {
  NVHomeParsing::List<Model> models;
  if (!items.is_array()) return models;
  for (const Value& item : items) models.push_back(make(item));
  return models;
}

// Returns a reference instead of copying the list, so use it while response is alive.
const Value& nvHomeInnerItems(const Value& response) {
  return foundation::arrayValue(foundation::dictValue(response, "data"), "data");
}

}  // namespace

std::optional<NVHomeParsing::Models> NVHomeParsing::parsingDataWithResponse(const Value& response,
                                                                            std::int32_t type) {
  switch (type) {
    case kLunBoType:
      return nvHomeParseItems<NVHomeLunBoModel>(foundation::arrayValue(response, "data"),
                                                NVHomeLunBoModel::initWithHomeLunBoDic);
    // Code 1 has no named constant but is read just like the recommend sections 2 to 8.
    case 1:
    case kJingPinType:
    case kXinZuoType:
    case kZuiJinType:
    case kZhuanQu1Type:
    case kZhuanQu2Type:
    case kZhuanQu3Type:
    case kZhuanQu4Type:
      return nvHomeParseItems<NVHomeModel>(nvHomeInnerItems(response), NVHomeModel::initWithJingPinDic);
    case kHomeTitleType:
      return nvHomeParseItems<NVHomeTitleModel>(foundation::arrayValue(response, "data"),
                                                NVHomeTitleModel::initWithHomeTitleDic);
    case kHomeRankType: {
      // The host stands once in the reply, beside the item list, while pictureURL needs it in each
      // model.
      const std::string host = foundation::stringValue(foundation::dictValue(response, "data"), "src_host");
      return nvHomeParseItems<NVHomeRankModel>(nvHomeInnerItems(response), [&host](const Value& item) {
        auto model = NVHomeRankModel::initWithHomeRankDic(item);
        // Replaces whatever the factory read from the item, even when the reply's host is empty.
        // With host "H" and pic_url "/5.png", pictureURL gives "H/5.png".
        model->src_host = host;
        return model;
      });
    }
    case kRankListType:
      return nvHomeParseItems<NVRankModel>(nvHomeInnerItems(response), NVRankModel::initWithRankDic);
    case kZheBenType:
      return nvHomeParseItems<NVZheBenModel>(nvHomeInnerItems(response), NVZheBenModel::initWithRankDic);
    // Keeps an unknown type apart from a known type without items, which gives an empty list.
    default:
      return std::nullopt;
  }
}

Value NVHomeParsing::toRequestWithBookid(const std::string& bookid, const std::string& type,
                                         const std::string& version) {
  const Value row = NVDataBase::dataBase().selectNVBookDetailCacheWithBookid(bookid, type, version);
  if (!foundation::hasKey(row, "response")) return Value();
  std::optional<Value> reply = foundation::parseJSON(foundation::stringValue(row, "response"));
  // Only an object can take the "time" key added next, so a stored array or plain value counts as
  // no reply. A "time" of the reply's own is replaced by the row's.
  if (!reply || !reply->is_object()) return Value();
  (*reply)["time"] = foundation::stringValue(row, "time");
  return *reply;
}

Value NVHomeParsing::parseDataWithBookid(const std::string& bookid, const std::string& type,
                                         const std::string& version) {
  Value reply = toRequestWithBookid(bookid, type, version);
  // A null result has nothing to erase and is passed on as it is.
  if (reply.is_object()) reply.erase("time");
  return reply;
}

void NVHomeParsing::addResponseWithBookid(const std::string& bookid, const std::string& type,
                                          const std::string& version, const Value& returnData) {
  const std::string json = foundation::writeJSON(returnData, foundation::JSONStyle::Pretty);
  // "%f" writes six decimals: 1700000000.5 is stored as "1700000000.500000".
  const std::string time = foundation::StringFormat::format("%f", {foundation::RunLoop::main().now()});
  NVDataBase::dataBase().addNVBookDetailCacheWithBookid(bookid, type, json, time, version);
}
