#include "platform/sys/formats.h"
