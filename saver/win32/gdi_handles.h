// Small owners of GDI and USER handles, one type per way a handle is given
// back: DeleteDC for a memory device context, DeleteObject for bitmaps,
// ReleaseDC for a borrowed window or screen context, EndPaint for a
// paint's context, and SelectObject of the earlier object for a selection.
// Each factory is named after the call it wraps and gives an empty owner
// when that call fails.
#pragma once

#include <windows.h>

namespace gdi {

// Owns one handle and gives it back with Traits::Close.
template <typename Traits>
class Unique {
public:
    using Handle = typename Traits::Handle;

    Unique() noexcept = default;
    explicit Unique(Handle handle) noexcept : handle_(handle) {}
    Unique(Unique&& other) noexcept : handle_(other.Detach()) {}
    Unique& operator=(Unique&& other) noexcept
    {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    ~Unique() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

    Handle Detach() noexcept
    {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

    void Reset(Handle handle = nullptr) noexcept
    {
        if (handle_) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

struct MemoryDCTraits {
    using Handle = HDC;
    static void Close(HDC dc) noexcept { ::DeleteDC(dc); }
};

template <typename H>
struct GdiObjectTraits {
    using Handle = H;
    static void Close(H object) noexcept { ::DeleteObject(object); }
};

using MemoryDC = Unique<MemoryDCTraits>;
using Bitmap = Unique<GdiObjectTraits<HBITMAP>>;

inline MemoryDC CreateCompatibleDC(HDC dc) { return MemoryDC(::CreateCompatibleDC(dc)); }

inline Bitmap CreateCompatibleBitmap(HDC dc, int width, int height)
{
    return Bitmap(::CreateCompatibleBitmap(dc, width, height));
}

// A device context borrowed from a window, or from the whole screen when the
// window is null; given back with ReleaseDC.
class WindowDC {
public:
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC()
    {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }

    HDC Get() const noexcept { return dc_; }

private:
    explicit WindowDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    friend WindowDC GetDC(HWND hwnd);

    HWND hwnd_;
    HDC dc_;
};

inline WindowDC GetDC(HWND hwnd) { return WindowDC(hwnd); }

// The device context of one paint of a window; EndPaint when it goes.
class PaintDC {
public:
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC()
    {
        if (dc_) ::EndPaint(hwnd_, &paint_);
    }

    HDC Get() const noexcept { return dc_; }

private:
    explicit PaintDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &paint_)) {}
    friend PaintDC BeginPaint(HWND hwnd);

    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

inline PaintDC BeginPaint(HWND hwnd) { return PaintDC(hwnd); }

// An object selected into a device context for as long as the guard lives;
// the object it replaced is selected back at the end.
class Selection {
public:
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection()
    {
        if (previous_) ::SelectObject(dc_, previous_);
    }

private:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {}
    friend Selection SelectObject(HDC dc, HGDIOBJ object);

    HDC dc_;
    HGDIOBJ previous_;
};

inline Selection SelectObject(HDC dc, HGDIOBJ object) { return Selection(dc, object); }

}  // namespace gdi
