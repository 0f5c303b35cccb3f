// The tests' keyboard under KWin: a key pressed and released through KWin's
// fake input, which KWin grants to tests started with its permission
// checks off. The key goes to the surface with the keyboard focus.
//   press_key
// Exit codes: 0 when KWin has handled both; 1 without a compositor or its
// fake input.
#include "tests/wayland/fake-input-client-protocol.h"
#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstring>

namespace {

org_kde_kwin_fake_input* g_fakeInput = nullptr;  // bound by OnGlobal

// Version 4 brings keys.
void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        g_fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "press_key: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, nullptr);
    if (wl_display_roundtrip(display) < 0 || !g_fakeInput) {
        std::fprintf(stderr, "press_key: the compositor offers no fake input with keys\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(g_fakeInput, "corvaplexine tests", "a key for the saver under test");
    org_kde_kwin_fake_input_keyboard_key(g_fakeInput, KEY_X, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(g_fakeInput, KEY_X, WL_KEYBOARD_KEY_STATE_RELEASED);
    const int code = wl_display_roundtrip(display) < 0 ? 1 : 0;
    org_kde_kwin_fake_input_destroy(g_fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return code;
}
