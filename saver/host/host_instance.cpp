// The module's instance handle, apart from the process entry so that
// programs with an entry of their own (the tests) can link what uses it.
#include "saver/host/host.h"

HINSTANCE hMainInstance = nullptr;
