/*
 * Sorts a reply pair into the fields that the work records share. Praises and shares become
 * numbers so that they can be counted up and down, and the rest goes through the text table. A
 * derived record calls this first and tries its own keys when the answer is false.
 */
#include "app/Shared/Plaza/Model/PlazaWorkRecord.h"

#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

bool PlazaWorkRecord::setWorkValueForKey(const foundation::Value& value, std::string_view key) {
  if (key == "praise") {
    praise = PlazaCount::read(value);
    return true;
  }
  if (key == "share_count") {
    share_count = PlazaCount::read(value);
    return true;
  }
  // Only notes that the key came; the table below stores the text and gives the result. The table
  // row leaves its comment title unset without this flag.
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

// A count of 999 shows as "999" and 1000 as "999+", while the stored number stays exact.
std::string PlazaWorkRecord::praiseText() const { return PlazaCount::capped(praise); }

std::string PlazaWorkRecord::shareText() const { return PlazaCount::capped(share_count); }
