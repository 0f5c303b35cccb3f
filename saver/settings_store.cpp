// Placeholder settings store until the real one lands.
#include "settings.h"
