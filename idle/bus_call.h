// A method call on the session bus as the watcher makes each one: waiting
// for the answer, never starting a service that is not running.
#pragma once

#include <gio/gio.h>

#include <string>

// Long enough for a loaded machine; a call is answered in milliseconds.
constexpr int kBusCallTimeoutMs = 10000;

// The answer, of the type reply (any, when null); null when the call
// failed, with the service's own words in error where error is given.
GVariant* CallOnBus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const GVariantType* reply, std::string* error);
