// Opening a collected or read novel straight in the reader, with the
// catalogue behind it: the book's info dictionary (the kept book's
// NVNovelInfo.plist, or a new one) with "title" and "thumb", and the start
// position (the stored reading position, else the first chapter listed in
// the info dictionary, else only the book id).
//
// The catalogue and the reader belong to the novel reader area, which sets
// `opener` when it is built; until then the novel detail page opens instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Shared/NovelReading/E_Mark.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

struct NVReaderOpening {
  std::string bookID;
  std::string bookName;
  // The kept book's info dictionary; null when the book is not kept.
  foundation::Value novelInfoPlistDic;
  // What the reader gets: the info dictionary or a new one, with "title"
  // and "thumb".
  foundation::Value readerInfoDic;
  std::shared_ptr<E_Mark> mark;

  static NVReaderOpening forBook(const std::string& bookID, const foundation::Value& title,
                                 const foundation::Value& thumb);

  // Pushes the catalogue (hidden, without animation) and the reader over it
  // on the navigation stack of from.
  using Opener = std::function<bool(const NVReaderOpening& opening, const std::shared_ptr<ui::ViewController>& from)>;
  static Opener& opener();
  static bool open(const NVReaderOpening& opening, const std::shared_ptr<ui::ViewController>& from);
};
