// One chapter of a vertical comic as the chapter list sends it, with its
// lock state. The detail page fills it in this order: cdn, every key of the
// chapter record (setValuesForKeysWithDictionary), then isLimitFree. The
// vertical download picker and the comment screens take it too.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/foundation/Value.h"

class TMBookChapterModel : public KPUnlockProtocol, public KPChapterProtocol {
 public:
  static std::shared_ptr<TMBookChapterModel> create();

  // "thumb" is kept with "_s" before its extension, "comment_nums" above
  // 99999 as whole ten-thousands with "万", "lock_type" as lockStatus; other
  // keys of the fields below are kept as sent, unknown keys ignored.
  void setValueForKey(std::string_view key, const foundation::Value& value);
  void setValuesForKeysWithDictionary(const foundation::Value& record);

  std::string cid;
  std::string catid;
  std::string l_size;
  std::string n_size;
  std::string name;
  std::string page;
  std::string size;
  std::string thumb;
  std::string time;
  std::string total;
  std::string vip;
  std::string buy_lock;
  std::string cdn;
  std::string comment_nums;
  std::string unlock_schedule;
  // The whole book is limited free.
  bool isLimitFree = false;

  // KPUnlockProtocol
  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override { _lockStatus = lockStatus; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }

  // KPChapterProtocol: cid, name and catid.
  std::string chapterID() const override { return cid; }
  void setChapterID(std::string chapterID) override { cid = std::move(chapterID); }
  std::string chapterTitle() const override { return name; }
  void setChapterTitle(std::string chapterTitle) override { name = std::move(chapterTitle); }
  std::string bookID() const override { return catid; }
  void setBookID(std::string bookID) override { catid = std::move(bookID); }

 protected:
  TMBookChapterModel() = default;

 private:
  unsigned _lockStatus = 0;
  std::string _price;
};
