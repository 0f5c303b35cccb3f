// Drives the settings window as a screen reader does, through its
// accessibility interface (AT-SPI, with libatspi), on the session's
// accessibility bus; run as the session's user. One command a run:
//
//   atspi_driver value NAME          prints the value of the control named NAME
//   atspi_driver set NAME VALUE      sets it, as a screen reader's user would
//   atspi_driver press NAME          does the control's first action (a click)
//   atspi_driver checked NAME        prints 1 for a switch that is on, else 0
//   atspi_driver find TEXT           prints the first name that holds TEXT
//   atspi_driver tree                prints every role and name
//
// Exit code 0, or 1 when the window or the control is not there (yet) or
// the call fails.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

const char kApplication[] = "corvaplexine-settings";

std::string Name(AtspiAccessible* accessible)
{
    gchar* name = atspi_accessible_get_name(accessible, nullptr);
    std::string text = name ? name : "";
    g_free(name);
    return text;
}

std::string RoleName(AtspiAccessible* accessible)
{
    gchar* role = atspi_accessible_get_role_name(accessible, nullptr);
    std::string text = role ? role : "";
    g_free(role);
    return text;
}

AtspiAccessible* FindApplication()
{
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    AtspiAccessible* found = nullptr;
    for (int i = 0; i < count && !found; ++i) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!application) continue;
        if (Name(application) == kApplication) found = application;
        else g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

// Calls visit on every accessible under the root, depth first, until it
// returns true; that accessible, with a reference, or null.
AtspiAccessible* Walk(AtspiAccessible* root, int depth, const std::function<bool(AtspiAccessible*, int)>& visit)
{
    if (visit(root, depth)) return static_cast<AtspiAccessible*>(g_object_ref(root));
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (!child) continue;
        AtspiAccessible* found = Walk(child, depth + 1, visit);
        g_object_unref(child);
        if (found) return found;
    }
    return nullptr;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "atspi_driver: %s\n", message.c_str());
    return 1;
}

}  // namespace

// One command a run, and libatspi's objects and strings are left to the
// process's end: in the sanitizer build, the leak check would fail every
// run on what the library keeps, so it is off for this driver alone.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char* argv[])
{
    if (argc < 2) return Fail("usage: atspi_driver value|set|press|checked|find|tree [NAME [VALUE]]");
    const std::string command = argv[1];
    const std::string name = argc > 2 ? argv[2] : "";
    if (atspi_init() < 0) return Fail("cannot reach the accessibility bus");
    AtspiAccessible* application = FindApplication();
    if (!application) return Fail(std::string("no application ") + kApplication);

    if (command == "tree") {
        Walk(application, 0, [](AtspiAccessible* accessible, int depth) {
            std::printf("%*s%s: %s\n", depth * 2, "", RoleName(accessible).c_str(), Name(accessible).c_str());
            return false;
        });
        return 0;
    }
    if (command == "find") {
        AtspiAccessible* found =
            Walk(application, 0, [&](AtspiAccessible* accessible, int) { return Name(accessible).find(name) != std::string::npos; });
        if (!found) return Fail("no name holds " + name);
        std::printf("%s\n", Name(found).c_str());
        return 0;
    }
    // A control: not a label, whose name is the same text.
    AtspiAccessible* control = Walk(application, 0, [&](AtspiAccessible* accessible, int) {
        const AtspiRole role = atspi_accessible_get_role(accessible, nullptr);
        return role != ATSPI_ROLE_LABEL && Name(accessible) == name;
    });
    if (!control) return Fail("no control named " + name);
    GError* error = nullptr;
    if (command == "value" || command == "set") {
        AtspiValue* value = atspi_accessible_get_value_iface(control);
        if (!value) return Fail(name + " has no value");
        if (command == "set") {
            if (argc < 4) return Fail("set needs a value");
            if (!atspi_value_set_current_value(value, std::atof(argv[3]), &error)) return Fail(error ? error->message : "cannot set");
            return 0;
        }
        const double current = atspi_value_get_current_value(value, &error);
        if (error) return Fail(error->message);
        std::printf("%g\n", current);
        return 0;
    }
    if (command == "press") {
        AtspiAction* action = atspi_accessible_get_action_iface(control);
        if (!action || !atspi_action_do_action(action, 0, &error)) return Fail(name + " cannot be pressed");
        return 0;
    }
    if (command == "checked") {
        AtspiStateSet* states = atspi_accessible_get_state_set(control);
        std::printf("%d\n", atspi_state_set_contains(states, ATSPI_STATE_CHECKED) ? 1 : 0);
        return 0;
    }
    return Fail("unknown command " + command);
}
