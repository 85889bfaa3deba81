// One block of a novel chapter: consecutive title and text items joined by
// line breaks, cut into pages, or one picture with a page of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/NovelReading/PageModel.h"

struct ParagraphModel {
  using Range = foundation::text::Range;

  static constexpr const char* kTextType = "text";
  static constexpr const char* kImageType = "image";

  std::string type;  // "text" or "image"
  // The block text (title included), or the picture's file name.
  std::string value;
  std::optional<std::string> title;
  // A text block's pages in order.
  std::vector<std::shared_ptr<PageModel>> pages;
  // A picture block's page.
  std::shared_ptr<PageModel> imageModel;
  // The block's pages in the chapter's numbering: first page and count.
  Range range;
  // A text block's paragraphs: first index and count (the title not counted).
  Range originalParagraphRange;

  bool isText() const { return type == kTextType; }
  bool isImage() const { return type == kImageType; }
};
