#include "DeviceState.h"
