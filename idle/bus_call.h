// A method call on the session bus as the watcher makes each one: waiting
// for the answer, never starting a service that is not running.
#pragma once

#include <gio/gio.h>

// Long enough for a loaded machine; a call is answered in milliseconds.
constexpr int kBusCallTimeoutMs = 10000;

// The answer, of the type reply (any, when null); null when the call
// failed, with why in failure where it is given, in the service's own
// words.
GVariant* CallOnBus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const GVariantType* reply, GError** failure);

// True when a call failed because no one owns the name.
bool NameHasNoOwner(const GError* failure);
