#include "app/Circle/CircleManage/PlazaTicketSpending.h"
