#include "idle/bus_call.h"

GVariant* CallOnBus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const GVariantType* reply, std::string* error)
{
    g_autoptr(GError) failure = nullptr;
    GVariant* result = g_dbus_connection_call_sync(bus, name, path, interface, method, parameters, reply,
                                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusCallTimeoutMs, nullptr,
                                                   &failure);
    if (!result && error) {
        g_dbus_error_strip_remote_error(failure);
        *error = failure->message;
    }
    return result;
}
