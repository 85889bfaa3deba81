/*
 * A collection view that serves as its own data source and delegate. Its owner supplies the tags,
 * the picture host and a reload block; cells and taps then look tags up in the shared array by
 * item index. Filling the array does not redraw the grid by itself. A tap finds the controller
 * that holds the grid and pushes the tag's comic list on its navigation stack, while a tap on the
 * error picture goes back to the owner through the reload block.
 */
#include "app/Ranking/Class/ClassificationViewController.h"

#include "app/General/Categorys/UIViewViewController.h"
#include "app/Ranking/Class/ClassificationCell.h"
#include "app/Ranking/Class/KPClassficationController.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

ClassificationViewController::ClassificationViewController(const ui::Rect& frame) : ui::CollectionView(frame, nullptr) {}

// The order matters: setup() asks for sharedView(), so it runs here, after the shared pointer
// exists, and not in the constructor.
std::shared_ptr<ClassificationViewController> ClassificationViewController::create(const ui::Rect& frame) {
  auto grid = std::shared_ptr<ClassificationViewController>(new ClassificationViewController(frame));
  const double width = RankingRows::screenWidth();
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize(ClassificationCell::tileSize(width));
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // The right inset is the part of the width that tileSide leaves out, so three tiles fit a line
  // with zero spacing: for W = 720 they take 698 and the inset 22.
  layout->setSectionInset({0, 0, 22 * width / 720, 22 * width / 720});
  // The layout takes the grid once the grid is owned.
  grid->setCollectionViewLayout(layout);
  grid->setup();
  return grid;
}

// The grid refers to itself weakly as data source and delegate; a strong reference would keep it
// alive forever.
void ClassificationViewController::setup() {
  registerClass<ClassificationCell>(kCellIdentifier);
  auto self = std::static_pointer_cast<ClassificationViewController>(sharedView());
  setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

long ClassificationViewController::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> ClassificationViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<ClassificationCell>(collectionView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  // An index beyond the array returns the dequeued cell without filling it. The cast to an
  // unsigned type makes a negative item fail the same test.
  if (index >= _dataArray.size()) return cell;
  const Value& tag = _dataArray[index];
  // The host is joined to the tag's path when the cell is filled, so src_host has to be set before
  // the grid loads its cells.
  net::ImageViewLoader::setImageWithURL(cell->imageViewBack(), KPClassficationController::pictureURL(_src_host, tag),
                                        graphics::Image::named("icon_cover"));
  cell->labelTitle()->setText(foundation::stringValue(tag, "labelname"));
  return cell;
}

// Opens the list of the tapped tag; without an owning controller or a navigation controller
// nothing is pushed, and touches come back on all the same.
void ClassificationViewController::didSelectItemAtIndexPath(ui::CollectionView& /*collectionView*/,
                                                            const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  const Value& tag = _dataArray[index];
  // Holds the grid until the method ends, since the push may release its other owners and the last
  // line still uses it.
  auto protector = sharedView();
  // Touches are off just for the length of this call, so that a second tap handled during the push
  // cannot open a second list.
  setUserInteractionEnabled(false);
  auto list = SeacherListViewController::create();
  list->setTagWayStr("2");
  list->setNameStr(foundation::stringValue(tag, "labelname"));
  list->setTagNumber(foundation::integerValue(tag, "label_id"));
  auto owner = viewController();
  if (auto navigation = owner ? owner->navigationController() : nullptr) navigation->pushViewController(list, true);
  setUserInteractionEnabled(true);
}

std::shared_ptr<ui::ViewController> ClassificationViewController::viewController() const {
  return UIViewViewController::getVC(*this);
}

// The view tree owns the picture and the member only watches it, so once the picture is removed
// and released the next call builds a new, hidden one.
std::shared_ptr<ui::ImageView> ClassificationViewController::errorImageView() {
  if (auto existing = _errorImageView.lock()) return existing;
  const double width = RankingRows::screenWidth();
  auto picture = ui::ImageView::create({0, 0, width, RankingRows::screenHeight() - 49});
  picture->setImage(graphics::Image::named("no_net_small_new.png"));
  picture->setAccessibilityIdentifier("classGridErrorImage");
  picture->setUserInteractionEnabled(true);
  picture->setHidden(true);
  auto label = ui::Label::create({0, 0, width, 30});
  // Centres the text at three quarters of the picture's height: on a screen 649 high the picture
  // is 600 high and the text's centre is at y = 450.
  label->setCenter({picture->bounds().width() / 2, picture->bounds().height() * 3 / 4});
  label->setText(kErrorText);
  label->setFont(graphics::Font::systemFont(15));
  label->setTextColor(graphics::Color::rgb255(120, 120, 120));
  label->setTextAlignment(graphics::TextAlignment::center);
  picture->addSubview(label);
  // The grid owns the picture and the picture its recognizer, so a strong capture here would close
  // an ownership cycle.
  std::weak_ptr<ClassificationViewController> weakSelf =
      std::static_pointer_cast<ClassificationViewController>(sharedView());
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = weakSelf.lock()) self->downloadDatas();
  }));
  addSubview(picture);
  _errorImageView = picture;
  return picture;
}

// Does nothing until the owner has set a reload block.
void ClassificationViewController::downloadDatas() {
  if (_downloadData) _downloadData();
}
