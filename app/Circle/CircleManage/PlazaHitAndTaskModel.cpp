#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
