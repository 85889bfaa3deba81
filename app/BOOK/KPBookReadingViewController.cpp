#include "app/BOOK/KPBookReadingViewController.h"

std::shared_ptr<KPBookReadingViewController> KPBookReadingViewController::create() {
  return std::shared_ptr<KPBookReadingViewController>(new KPBookReadingViewController());
}
