// One page of a novel chapter, what the page view draws.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"

struct PageModel {
  enum Type : unsigned { text = 0, image = 1 };
  using Range = foundation::text::Range;

  Type type = text;
  // A text page: the whole text of its block (one string shared by the
  // block's pages); a picture page: the picture's file name inside the
  // chapter folder.
  const std::string& value() const { return _value ? *_value : emptyValue(); }
  void setValue(std::string value) { _value = std::make_shared<const std::string>(std::move(value)); }
  void setValue(std::shared_ptr<const std::string> value) { _value = std::move(value); }
  // The block's title, only on the first page of a block that has one.
  std::optional<std::string> title;
  // A text page: the text paragraphs that begin on it; (0, 0) on a picture page.
  Range originalParagraphRange;
  // A text page: its UTF-16 characters of value; (0, 0) on a picture page.
  Range range;

 private:
  static const std::string& emptyValue() {
    static const std::string kEmpty;
    return kEmpty;
  }
  std::shared_ptr<const std::string> _value;
};
