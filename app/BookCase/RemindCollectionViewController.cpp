#include "app/BookCase/RemindCollectionViewController.h"

#include <utility>

#include "app/My/UserManager.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"

namespace {

bool remindBookIsCollected(const std::string& bookID) {
  const std::string userid = UserManager::userid();
  auto& dataBase = DataBase::sharedDataBase();
  const foundation::Value row = foundation::intValue(foundation::Value(userid)) < 1
                                    ? dataBase.selectDataWithItemBid(bookID)
                                    : dataBase.selectDataWithItemBid(bookID, userid);
  return foundation::stringValue(row, "bookid") == bookID;
}

}  // namespace

bool RemindCollectionViewController::remindCollectionViewShouldShowWithBookID(const std::string& bookID,
                                                                              const std::string& view_type,
                                                                              const foundation::Value& /*infoDict*/) {
  if (bookID.empty() || remindBookIsCollected(bookID)) return false;
  auto& dataBase = DataBase::sharedDataBase();
  const auto read = static_cast<long>(dataBase.selectReadedHistoryDataWithBookid(bookID).size());
  const foundation::Value stages = dataBase.selectRemindCollectionTableDataWithBookid(bookID, view_type);
  const bool smallerShown = foundation::stringValue(stages, "smallerNumber") == "1";
  const bool greaterShown = foundation::stringValue(stages, "greaterNumber") == "1";
  if (read >= kGreaterChapterCount && !greaterShown) {
    dataBase.addDataInRemindCollectionTableWithBookid(bookID, view_type, "1", "1");
    return true;
  }
  if (read >= kSmallerChapterCount && read < kGreaterChapterCount && !smallerShown) {
    dataBase.addDataInRemindCollectionTableWithBookid(bookID, view_type, "1", greaterShown ? "1" : "0");
    return true;
  }
  return false;
}

std::shared_ptr<RemindCollectionViewController> RemindCollectionViewController::showRemindCollectionViewOnVC(
    const std::shared_ptr<ui::ViewController>& screen, long /*orientation*/, std::optional<std::string> mainTitle,
    std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
    std::optional<std::string> confirmText, std::function<void()> compelte, std::function<void()> cancel) {
  std::shared_ptr<RemindCollectionViewController> prompt(new RemindCollectionViewController());
  prompt->setTexts({mainTitle.value_or(kDefaultMainTitle), secondaryTitle.value_or(kDefaultSecondaryTitle),
                    cancelText.value_or(kDefaultCancelText), confirmText.value_or(kDefaultConfirmText)});
  prompt->setBlocks(std::move(compelte), std::move(cancel));
  prompt->presentOver(screen);
  return prompt;
}
