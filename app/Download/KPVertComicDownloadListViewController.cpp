#include "app/Download/KPVertComicDownloadListViewController.h"

std::shared_ptr<KPVertComicDownloadListViewController> KPVertComicDownloadListViewController::create() {
  return std::shared_ptr<KPVertComicDownloadListViewController>(new KPVertComicDownloadListViewController());
}

void KPVertComicDownloadListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("选择章节");
}
