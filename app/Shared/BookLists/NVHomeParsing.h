// The novel reply parser and the novel book-detail cache.
//
// parsingDataWithResponse turns a reply of the novel API into a list of
// models by a type code:
//   0      the reply's "data" list          NVHomeLunBoModel  (banners, topics)
//   1-8    "data" -> "data"                 NVHomeModel       (recommend sections)
//   9      the reply's "data" list          NVHomeTitleModel  (zone titles)
//   10     "data" -> "data"                 NVHomeRankModel   (rank boards; src_host
//                                                              from "data" -> "src_host")
//   11     "data" -> "data"                 NVRankModel       (rank lists)
//   12     "data" -> "data"                 NVZheBenModel     (the home's rank strip)
// Any other type gives nothing. Items come in reply order; a missing or
// empty item list gives an empty list.
//
// The detail cache keeps a reply per book, reply type and app version in the
// novel database with its store time (seconds since 1970, "%f"). Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Shared/BookLists/NVHomeLunBoModel.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "app/Shared/BookLists/NVHomeTitleModel.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "app/Shared/BookLists/NVZheBenModel.h"
#include "platform/foundation/Value.h"

class NVHomeParsing {
 public:
  using Value = foundation::Value;
  template <class Model>
  using List = std::vector<std::shared_ptr<Model>>;
  using Models = std::variant<List<NVHomeLunBoModel>, List<NVHomeModel>, List<NVHomeTitleModel>,
                              List<NVHomeRankModel>, List<NVRankModel>, List<NVZheBenModel>>;

  // The type codes.
  static constexpr std::int32_t kLunBoType = 0;
  static constexpr std::int32_t kJingPinType = 2;
  static constexpr std::int32_t kXinZuoType = 3;
  static constexpr std::int32_t kZuiJinType = 4;
  static constexpr std::int32_t kZhuanQu1Type = 5;
  static constexpr std::int32_t kZhuanQu2Type = 6;
  static constexpr std::int32_t kZhuanQu3Type = 7;
  static constexpr std::int32_t kZhuanQu4Type = 8;
  static constexpr std::int32_t kHomeTitleType = 9;
  static constexpr std::int32_t kHomeRankType = 10;
  static constexpr std::int32_t kRankListType = 11;
  static constexpr std::int32_t kZheBenType = 12;

  // The reply types of the novel detail page.
  static constexpr const char* kBookInfoCacheType = "bookInfoCacheType";
  static constexpr const char* kChapterInfoCacheType = "chapterInfoCacheType";
  static constexpr const char* kSameWorksCacheType = "sameWorksCacheType";
  static constexpr const char* kBookPicCacheType = "bookPicCacheType";
  static constexpr const char* kAuthorWorksCacheType = "authorWorksCacheType";

  // The models of the reply by the table above; nullopt for a type outside 0-12.
  static std::optional<Models> parsingDataWithResponse(const Value& response, std::int32_t type);
  // The same list when the type makes that model; else empty.
  template <class Model>
  static List<Model> parsingDataWithResponseAs(const Value& response, std::int32_t type) {
    std::optional<Models> models = parsingDataWithResponse(response, type);
    if (!models) return {};
    if (auto* list = std::get_if<List<Model>>(&*models)) return std::move(*list);
    return {};
  }

  // --- Book-detail cache ---

  // The stored reply of the book, type and version, read as JSON, with the
  // row's store time under "time"; null when there is no row or its text is
  // not a JSON object.
  static Value toRequestWithBookid(const std::string& bookid, const std::string& type, const std::string& version);
  // The same without "time".
  static Value parseDataWithBookid(const std::string& bookid, const std::string& type, const std::string& version);
  // Stores the reply as pretty-printed JSON with the current time of the
  // main run loop's clock.
  static void addResponseWithBookid(const std::string& bookid, const std::string& type, const std::string& version,
                                    const Value& returnData);
};
