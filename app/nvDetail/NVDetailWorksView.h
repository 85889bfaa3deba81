// A strip of books on the novel detail page: the author's other books
// ("该作者的其他作品", every book; with more than 4 the title leads to the
// full list) or similar books ("同类小说", at most 4, always two rows high).
// A strip without books is 0 high. The page adds it to its scroll view; its
// top is set by NVDetailAuthorCommentView::placeBelowComments.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class CollectionView;
}

class NVDetailWorksView : public ui::View,
                          public ui::CollectionViewDataSource,
                          public ui::CollectionViewDelegate {
 public:
  enum class Kind { sameAuthor, similar };
  static constexpr int kSameAuthorTag = 200;
  static constexpr int kSimilarTag = 300;
  static constexpr std::size_t kSimilarShown = 4;

  // Books: dictionaries with "bookid", "thumb" and "title".
  static std::shared_ptr<NVDetailWorksView> create(double width, Kind kind, std::vector<foundation::Value> books);

  // Item width b = (W - 30) / 2 and height c = b * 203 / 333 + 30.
  static double itemWidth(double width) { return (width - 30) / 2; }
  static double itemHeight(double width) { return itemWidth(width) * 203 / 333 + 30; }
  // The strip's height: 0 without books; the same-author strip 2c + 73 with
  // more than 2 books, else c + 58; the similar strip 2c + 73.
  static double stripHeight(double width, Kind kind, std::size_t count);

  Kind kind() const { return _kind; }
  const std::vector<foundation::Value>& books() const { return _books; }
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }

  // A tapped book; "seeMoreSameAuthorWorks" of the title.
  std::function<void(const foundation::Value& book)> onSelectBook;
  std::function<void()> onSeeMore;

  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  NVDetailWorksView(double width, Kind kind, std::vector<foundation::Value> books);

 private:
  void build();

  Kind _kind;
  std::vector<foundation::Value> _books;
  std::weak_ptr<ui::CollectionView> _collectionView;
};
