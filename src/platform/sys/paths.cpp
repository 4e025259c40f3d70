#include "platform/sys/paths.h"
