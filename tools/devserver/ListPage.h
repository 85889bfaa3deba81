// One page of a list as the servers page them: the rows [from, to) of a
// list, from an offset "start" (a number or its text; below 0 counts as 0),
// and "end", where the next page starts, 0 on the page that ends the list.
//
// Which page ends a list is each list's own form: the page that brings the
// last rows (EndForm::lastRows), or only the empty page after them
// (EndForm::emptyPage). The setting "listEnd" makes every list end one way:
// "rows" or "empty"; the setting "listPageSize" makes every page hold at
// most that many rows, so that short lists page too, or with "half" at most
// half the list, so that every list of two rows or more pages.
//
// A reply made by reply() carries the page's rows for the servers' log, so
// a test knows every row a list was served and which page ended it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/DevReply.h"

namespace devserver {

class ServerContext;

class ListPage {
 public:
  enum class EndForm { lastRows, emptyPage };
  static constexpr const char* kEndSetting = "listEnd";
  static constexpr const char* kPageSizeSetting = "listPageSize";
  static constexpr const char* kHalfPages = "half";

  static ListPage of(std::size_t total, std::int64_t start, std::size_t pageSize, const ServerContext& context,
                     EndForm form = EndForm::lastRows);
  static ListPage of(std::size_t total, const std::string& start, std::size_t pageSize, const ServerContext& context,
                     EndForm form = EndForm::lastRows);

  std::size_t from() const { return _from; }
  std::size_t to() const { return _to; }
  bool empty() const { return _from == _to; }
  bool ends() const { return _ends; }
  // Where the next page starts: 0 when this page ends the list.
  std::size_t next() const { return _ends ? 0 : _to; }

  // The page's rows out of the whole list.
  foundation::Value rowsOf(const std::vector<foundation::Value>& all) const;
  // {"data": the rows, "start": from, "end": next}, both positions as text.
  foundation::Value data(const std::vector<foundation::Value>& all) const;
  // The reply with data, whose rows are the list under rowsKey.
  DevReply reply(const foundation::Value& data, const char* rowsKey = "data") const;
  // The page as the log keeps it, with these rows.
  ServedPage served(const foundation::Value& rows) const;

 private:
  ListPage(std::size_t from, std::size_t to, bool ends) : _from(from), _to(to), _ends(ends) {}

  std::size_t _from;
  std::size_t _to;
  bool _ends;
};

// A page and the reply's data made for it, for handlers that add to the
// data before they answer.
struct PageData {
  ListPage page;
  foundation::Value data;
  DevReply reply(const char* rowsKey = "data") const { return page.reply(data, rowsKey); }
};

}  // namespace devserver
