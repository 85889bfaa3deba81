#include "app/Circle/CircleManage/PlazaHitViewController.h"
