/*
 * Makes the back page through a factory, since its constructor is protected.
 */
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderBackViewController.h"

std::shared_ptr<E_ReaderBackViewController> E_ReaderBackViewController::create() {
  return std::shared_ptr<E_ReaderBackViewController>(new E_ReaderBackViewController());
}
