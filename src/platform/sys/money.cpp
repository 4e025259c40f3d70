#include "platform/sys/money.h"
