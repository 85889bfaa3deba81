// A row of book covers with their titles below: up to four comics (covers
// 3:4) or three novels (covers 5:3) of the personal home page, or a row of
// a collection grid. A tap on a cover reports its book.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class PersonalBookRowCell : public ui::TableViewCell {
 public:
  enum class Kind { comic, novel };

  static std::shared_ptr<PersonalBookRowCell> create(Kind kind, std::size_t slots, const std::string& reuseIdentifier);

  // Shows the first books, hides the other slots; an empty list hides the row's background.
  void setValueWithArray(const std::vector<foundation::Value>& books);
  // The row's height for the list: 0 when empty.
  double heightForRowWithArray(const std::vector<foundation::Value>& books) const;

  std::function<void(const foundation::Value& book)> onSelectBook;
  // Each cover's accessibility id is the prefix, a dot and the book's id
  // ("personal.book" unless set), so rows of several lists stay apart.
  void setAccessibilityPrefix(std::string prefix) { _accessibilityPrefix = std::move(prefix); }

  std::size_t visibleCoverCount() const;

 protected:
  PersonalBookRowCell(Kind kind, std::size_t slots, std::string reuseIdentifier);

 private:
  void instance();
  double coverWidth() const;
  double coverHeight() const;
  double bottomInset() const { return _kind == Kind::comic ? 0.5 : 5; }

  Kind _kind;
  std::size_t _slots;
  std::shared_ptr<ui::View> _bgView;
  std::vector<std::shared_ptr<ui::ImageView>> _images;
  std::vector<std::shared_ptr<ui::Label>> _labels;
  std::vector<foundation::Value> _books;
  std::string _accessibilityPrefix = "personal.book";
};
