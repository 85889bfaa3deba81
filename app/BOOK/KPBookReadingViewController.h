// The paged comic reader. For now the reader base's plain screen named for
// the chapter.
#pragma once

#include <memory>

#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"

class KPBookReadingViewController : public KPBaseReadingViewController {
 public:
  static std::shared_ptr<KPBookReadingViewController> create();

 protected:
  KPBookReadingViewController() = default;
};
