#include "platform/sys/settings.h"
