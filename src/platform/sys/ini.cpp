#include "platform/sys/ini.h"
