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

    void Attach(HWND control) noexcept { m_control = control; }
    HWND Detach() noexcept
    {
        HWND control = m_control;
        m_control = nullptr;
        return control;
    }

    // Minimum first, never redrawn; the maximum redraws if asked.
    void SetRange(int minimum, int maximum, bool redraw) const
    {
        SendMessageA(m_control, TBM_SETRANGEMIN, FALSE, minimum);
        SendMessageA(m_control, TBM_SETRANGEMAX, redraw, maximum);
    }

    void SetPos(int position) const { SendMessageA(m_control, TBM_SETPOS, TRUE, position); }

    // The thumb's position as the control reports it, within the range set.
    int GetPos() const { return static_cast<int>(SendMessageA(m_control, TBM_GETPOS, 0, 0)); }

private:
    HWND m_control = nullptr;
};
