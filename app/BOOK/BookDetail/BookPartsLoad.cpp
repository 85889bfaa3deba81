/*
 * Clears the arrived part's flag first, then ends a shown failure at most once.
 */
#include "app/BOOK/BookDetail/BookPartsLoad.h"

bool BookPartsLoad::partArrived(Part part) {
  failed(part) = false;
  if (_informationFailed || _chaptersFailed || !_failureShown) return false;
  _failureShown = false;
  return true;
}
