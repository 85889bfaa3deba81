#include "app/BookCase/RemindCollectionViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/UserManager.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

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
  prompt->_mainTitle = mainTitle.value_or(kDefaultMainTitle);
  prompt->_secondaryTitle = secondaryTitle.value_or(kDefaultSecondaryTitle);
  prompt->_cancelText = cancelText.value_or(kDefaultCancelText);
  prompt->_confirmText = confirmText.value_or(kDefaultConfirmText);
  prompt->_complete = std::move(compelte);
  prompt->_cancel = std::move(cancel);
  if (screen) {
    screen->addChildViewController(prompt);
    prompt->view()->setFrame(screen->view()->bounds());
    screen->view()->addSubview(prompt->view());
  }
  return prompt;
}

void RemindCollectionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.4));
  auto card = ui::View::create(ui::Rect{37.5, 200, 300, 160});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(6);
  view()->addSubview(card);
  auto title = ui::Label::create(ui::Rect{0, 25, 300, 22});
  title->setFont(graphics::Font::boldSystemFont(17));
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setText(_mainTitle);
  card->addSubview(title);
  auto detail = ui::Label::create(ui::Rect{0, 55, 300, 20});
  detail->setFont(graphics::Font::systemFont(13));
  detail->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  detail->setTextAlignment(graphics::TextAlignment::center);
  detail->setText(_secondaryTitle);
  card->addSubview(detail);
  std::weak_ptr<ui::Responder> weakSelf = weak_from_this();
  const std::pair<std::string, bool> buttons[] = {{_cancelText, false}, {_confirmText, true}};
  for (std::size_t i = 0; i < 2; ++i) {
    auto button = ui::Button::create(ui::Rect{20 + 140.0 * static_cast<double>(i), 100, 120, 38});
    button->setTitle(buttons[i].first);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB(i == 0 ? "666666" : "695415"));
    button->setBackgroundColor(UIColorUtilitys::changeColorToRGB(i == 0 ? "eeeeee" : "ffc107"));
    button->layer()->setCornerRadius(4);
    const bool confirmed = buttons[i].second;
    button->onClick = [weakSelf, confirmed](ui::Control&) {
      if (auto self = std::static_pointer_cast<RemindCollectionViewController>(weakSelf.lock())) {
        self->close(confirmed);
      }
    };
    card->addSubview(button);
  }
}

void RemindCollectionViewController::close(bool confirmed) {
  auto protector = sharedController();
  view()->removeFromSuperview();
  removeFromParentViewController();
  const auto block = confirmed ? _complete : _cancel;
  if (block) block();
}
