// The recommendation page of the comic home: its sections (KPHomeParsing::
// recommendSections), each up to six books in rows of three under a head
// with "更多". At load it shows every cached section at once and requests
// only the sections without a fresh cached reply; a pull requests them all.
// A book opens its detail page, "更多" the section's MoreComicViewController.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/BookLists/KPHomeParsing.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class HomeRecommendPageController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr std::size_t kBooksPerSection = 6;

  static std::shared_ptr<HomeRecommendPageController> create();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  void setScrollViewToTop(bool scrollsToTop);

  // Requests every section again (the pull does this).
  void refreshAll();
  // The books a section shows now.
  std::vector<foundation::Value> booksOfSection(int tag) const;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, long section) override;

 protected:
  HomeRecommendPageController() = default;

 private:
  struct SectionState {
    KPHomeParsing::Section section;
    std::vector<foundation::Value> books;
    // The section's last request failed: the server's words ("" for none).
    std::optional<std::string> failure;
  };

  void replayCache(std::vector<std::size_t>& staleSections);
  void request(const std::vector<std::size_t>& sections);
  void sectionAnswered(std::size_t index, bool ok, const foundation::Value& reply);
  void batchFinished();
  // Asks again for the section of the tag.
  void retrySection(int tag);
  void openMore(const KPHomeParsing::Section& section);
  void openBook(const foundation::Value& book);
  // Sections with books, in page order.
  std::vector<const SectionState*> shownSections() const;
  bool showsAnything() const;

  std::string _userid;
  std::vector<SectionState> _sections;
  std::shared_ptr<ui::TableView> _tableView;
  bool _scrollViewToTop = false;
  // Replies still awaited in the current batch, and whether one was good.
  std::size_t _pending = 0;
  bool _batchGotReply = false;
  // The words of the batch's last failed section.
  std::string _failureMessage;
  unsigned _batch = 0;
};
