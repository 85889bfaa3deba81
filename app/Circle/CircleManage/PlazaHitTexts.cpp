#include "app/Circle/CircleManage/PlazaHitTexts.h"
