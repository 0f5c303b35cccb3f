/*
 * Makes blocking D-Bus calls and tells an absent service apart from other failures.
 */
#include "idle/bus_call.h"

GVariant* CallOnBus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const GVariantType* reply, GError** failure)
{
    GVariant* result = g_dbus_connection_call_sync(bus, name, path, interface, method, parameters, reply,
                                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusCallTimeoutMs, nullptr,
                                                   failure);
    // Cuts the "GDBus.Error:" prefix and error name off the message; with a null failure there is
    // nothing to strip.
    if (!result && failure && *failure && !NameHasNoOwner(*failure)) g_dbus_error_strip_remote_error(*failure);
    return result;
}

bool NameHasNoOwner(const GError* failure)
{
    // Either error can mean an unowned name, so both count.
    return g_error_matches(failure, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
           g_error_matches(failure, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN);
}
