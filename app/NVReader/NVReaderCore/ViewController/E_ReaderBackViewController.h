// The back side of a reader page for the double-sided page curl: remembers
// the front page it backs; the reader colours its view with the theme.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class E_ReaderBackViewController : public ui::ViewController {
 public:
  static std::shared_ptr<E_ReaderBackViewController> create();

  std::string chapterID;
  long readPage = 0;

 protected:
  E_ReaderBackViewController() = default;
};
