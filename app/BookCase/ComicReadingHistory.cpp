/*
 * Copies the user's stored reading records into new BookCaseItem objects on each call, so an edit
 * state set on earlier rows is not carried over.
 */
#include "app/BookCase/ComicReadingHistory.h"

#include <algorithm>

#include "app/General/User/UserManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"

std::vector<std::shared_ptr<BookCaseItem>> ComicReadingHistory::rows() {
  std::vector<std::shared_ptr<BookCaseItem>> rows;
  for (const BookDetailItem& read : DataBase::sharedDataBase().selectAllReadingHistrotyDataWithUserid(
           UserManager::userid())) {
    auto row = std::make_shared<BookCaseItem>();
    row->bid = read.bookid;
    row->title = read.title;
    row->thumb = read.thumb;
    row->cid = read.carid;
    row->page = read.page;
    row->pPage = read.pPage;
    row->proportion = read.proportion;
    row->view_type = read.view_type;
    row->chapter_title = read.chapter_title;
    rows.push_back(std::move(row));
  }
  // Records selected as A, B, C come out as C, B, A, so newest first relies on the select giving
  // the oldest first.
  std::reverse(rows.begin(), rows.end());
  return rows;
}
