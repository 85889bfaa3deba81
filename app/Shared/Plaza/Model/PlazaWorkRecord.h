// The fields every plaza work record has, filled by key from a reply object
// ("id" fills ID). Praises and shares are kept as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"
#include "platform/foundation/Value.h"

class PlazaWorkRecord {
 public:
  // "999+" from 1000 on.
  std::string praiseText() const { return PlazaCount::capped(praise); }
  std::string shareText() const { return PlazaCount::capped(share_count); }

  std::string ID;
  std::string author;
  std::string head;
  std::string content;
  std::string title;
  std::string thumb;
  std::string cdn;
  std::string src_server_id;
  std::string w;
  std::string h;
  std::string page_count;
  std::string comment_num;
  bool hasCommentNum = false;
  std::int64_t praise = 0;
  std::int64_t share_count = 0;
  std::string thid;

 protected:
  // Sets the shared field named key; false when key names none of them.
  bool setWorkValueForKey(const foundation::Value& value, std::string_view key) {
    if (key == "praise") {
      praise = PlazaCount::read(value);
      return true;
    }
    if (key == "share_count") {
      share_count = PlazaCount::read(value);
      return true;
    }
    if (key == "comment_num") hasCommentNum = true;
    return setPlazaTextField({{"id", &ID},
                              {"author", &author},
                              {"head", &head},
                              {"content", &content},
                              {"title", &title},
                              {"thumb", &thumb},
                              {"cdn", &cdn},
                              {"src_server_id", &src_server_id},
                              {"w", &w},
                              {"h", &h},
                              {"page_count", &page_count},
                              {"comment_num", &comment_num},
                              {"thid", &thid}},
                             key, value);
  }
};
