/*
 * Compares the times as integers: 100 against 200 gives kOrderedDescending, and the swapped call
 * gives kOrderedSame.
 */
#include "app/General/Categorys/NSDictionaryCompare.h"

int NSDictionaryCompare::compare(const foundation::Value& record, const foundation::Value& other) {
  const bool earlier = foundation::integerValue(record, "creat_at") < foundation::integerValue(other, "creat_at");
  return earlier ? kOrderedDescending : kOrderedSame;
}
