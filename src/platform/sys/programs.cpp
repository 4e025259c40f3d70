#include "platform/sys/programs.h"
