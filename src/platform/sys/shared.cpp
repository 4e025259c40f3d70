#include "platform/sys/shared.h"
