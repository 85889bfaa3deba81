// A bookmark the user set: a mark with the text shown in the bookmark list
// and the moment it was set.
#pragma once

#include "app/NVReader/NVReaderCore/E_Mark.h"

class BookMark : public E_Mark {
 public:
  // The first paragraph that begins on the marked page, at most 50 characters.
  Text content;
  // The date's standard description, "2017-03-01 08:30:00 +0000".
  Text markTime;

 protected:
  Text* field(std::string_view key) override;
};
