#include "wayland/seat_input.h"

#include "wayland/view.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <optional>
#include <vector>

bool g_endOnInput = true;
bool g_inputEnded = false;

namespace {

// How far the pointer may drift, across plus down, in surface pixels.
const int kMoveTolerance = 4;

struct SeatRecord {
    std::uint32_t name = 0;  // the registry's name of the global
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    bool keyboardAtStart = false;       // the keyboard was there before the saver first showed
    std::vector<uint32_t> startKeys;    // keys down at its first enter, not yet released
    wl_pointer* pointer = nullptr;
    wl_touch* touch = nullptr;
    std::optional<wl_fixed_t> enteredX;  // where the pointer entered the view it is on
    wl_fixed_t enteredY = 0;
};

std::vector<std::unique_ptr<SeatRecord>> g_seats;  // one per seat; written by the registry's events

void EndByInput()
{
    if (g_endOnInput) g_inputEnded = true;
}

// Keyboard: any key pressed while the saver shows ends it, and so does a
// key already down when a keyboard or the focus comes later: a keyboard
// plugged in, or one that an on-screen keyboard or a remote desktop makes
// for its first key, sends that key only in the enter event. Only the keys
// down at the focus that comes with the start, such as the one that started
// the saver, are let be, until they are released.
void OnKeymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t)
{
    close(fd);
}

void OnKeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array* keys)
{
    SeatRecord* record = static_cast<SeatRecord*>(data);
    const uint32_t* key = static_cast<const uint32_t*>(keys->data);
    const uint32_t* end = key + keys->size / sizeof *key;
    for (; key != end; ++key) {
        if (std::find(record->startKeys.begin(), record->startKeys.end(), *key) != record->startKeys.end())
            continue;
        if (record->keyboardAtStart)
            record->startKeys.push_back(*key);
        else
            EndByInput();
    }
    record->keyboardAtStart = false;
}

void OnKeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*)
{
}

void OnKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state)
{
    std::vector<uint32_t>& startKeys = static_cast<SeatRecord*>(data)->startKeys;
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED)
        EndByInput();
    else
        startKeys.erase(std::remove(startKeys.begin(), startKeys.end(), key), startKeys.end());
}

void OnModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
}

const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnKeyboardEnter, OnKeyboardLeave, OnKey, OnModifiers,
                                                nullptr};

// Pointer: hidden on entering a view; the place it entered is where a move
// is measured from.
void OnPointerEnter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface*, wl_fixed_t x, wl_fixed_t y)
{
    SeatRecord* record = static_cast<SeatRecord*>(data);
    if (g_endOnInput) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    record->enteredX = x;
    record->enteredY = y;
}

void OnPointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*)
{
    static_cast<SeatRecord*>(data)->enteredX.reset();
}

void OnMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    const SeatRecord* record = static_cast<const SeatRecord*>(data);
    if (!record->enteredX) return;
    const double moved = std::abs(wl_fixed_to_double(x - *record->enteredX)) +
                         std::abs(wl_fixed_to_double(y - record->enteredY));
    if (moved > kMoveTolerance) EndByInput();
}

void OnButton(void*, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state)
{
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) EndByInput();
}

void OnAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t)
{
}

const wl_pointer_listener kPointerListener = {OnPointerEnter, OnPointerLeave, OnMotion, OnButton, OnAxis,
                                              nullptr, nullptr, nullptr, nullptr, nullptr};

// Touch: a finger put down.
void OnTouchDown(void*, wl_touch*, uint32_t, uint32_t, wl_surface*, int32_t, wl_fixed_t, wl_fixed_t)
{
    EndByInput();
}

void OnTouchUp(void*, wl_touch*, uint32_t, uint32_t, int32_t)
{
}

void OnTouchMotion(void*, wl_touch*, uint32_t, int32_t, wl_fixed_t, wl_fixed_t)
{
}

void OnTouchFrame(void*, wl_touch*)
{
}

void OnTouchCancel(void*, wl_touch*)
{
}

}  // namespace

const wl_touch_listener kTouchListener = {OnTouchDown, OnTouchUp, OnTouchMotion, OnTouchFrame, OnTouchCancel,
                                          nullptr, nullptr};

namespace {

void ReleaseDevices(SeatRecord& record, uint32_t keep)
{
    if (record.keyboard && !(keep & WL_SEAT_CAPABILITY_KEYBOARD)) {
        wl_keyboard_destroy(record.keyboard);
        record.keyboard = nullptr;
        record.startKeys.clear();
    }
    if (record.pointer && !(keep & WL_SEAT_CAPABILITY_POINTER)) {
        wl_pointer_destroy(record.pointer);
        record.pointer = nullptr;
        record.enteredX.reset();
    }
    if (record.touch && !(keep & WL_SEAT_CAPABILITY_TOUCH)) {
        wl_touch_destroy(record.touch);
        record.touch = nullptr;
    }
}

// A device plugged in or out: the seat's devices follow its capabilities.
void OnCapabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    SeatRecord* record = static_cast<SeatRecord*>(data);
    ReleaseDevices(*record, capabilities);
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !record->keyboard) {
        record->keyboard = wl_seat_get_keyboard(seat);
        record->keyboardAtStart = std::none_of(g_views.begin(), g_views.end(),
                                               [](const View* view) { return view->configured; });
        wl_keyboard_add_listener(record->keyboard, &kKeyboardListener, record);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !record->pointer) {
        record->pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(record->pointer, &kPointerListener, record);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_TOUCH) && !record->touch) {
        record->touch = wl_seat_get_touch(seat);
        wl_touch_add_listener(record->touch, &kTouchListener, record);
    }
}

const wl_seat_listener kSeatListener = {OnCapabilities, nullptr};

void FreeRecord(SeatRecord& record)
{
    ReleaseDevices(record, 0);
    wl_seat_destroy(record.seat);
}

}  // namespace

void AddSeat(std::uint32_t name, wl_seat* seat)
{
    auto record = std::make_unique<SeatRecord>();
    record->name = name;
    record->seat = seat;
    wl_seat_add_listener(seat, &kSeatListener, record.get());
    g_seats.push_back(std::move(record));
}

void RemoveSeat(std::uint32_t name)
{
    for (auto it = g_seats.begin(); it != g_seats.end(); ++it) {
        if ((*it)->name != name) continue;
        FreeRecord(**it);
        g_seats.erase(it);
        return;
    }
}

void RemoveAllSeats()
{
    for (auto& record : g_seats) FreeRecord(*record);
    g_seats.clear();
}
