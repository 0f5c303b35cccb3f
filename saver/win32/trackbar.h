// A borrowed trackbar control: attached to a dialog's control for a moment
// and detached again. It never owns the window, so it never destroys it.
#pragma once

#include <windows.h>
#include <commctrl.h>

class Trackbar {
public:
    Trackbar() noexcept = default;
    Trackbar(const Trackbar&) = delete;
    Trackbar& operator=(const Trackbar&) = delete;
    ~Trackbar() noexcept = default;

    void Attach(HWND control) noexcept { control_ = control; }
    HWND Detach() noexcept
    {
        HWND control = control_;
        control_ = nullptr;
        return control;
    }

    // Minimum first, never redrawn; the maximum redraws if asked.
    void SetRange(int minimum, int maximum, bool redraw) const
    {
        SendMessageA(control_, TBM_SETRANGEMIN, FALSE, minimum);
        SendMessageA(control_, TBM_SETRANGEMAX, redraw, maximum);
    }

    void SetPos(int position) const { SendMessageA(control_, TBM_SETPOS, TRUE, position); }

    // The thumb's position as the control reports it, within the range set.
    int GetPos() const { return static_cast<int>(SendMessageA(control_, TBM_GETPOS, 0, 0)); }

private:
    HWND control_ = nullptr;
};
