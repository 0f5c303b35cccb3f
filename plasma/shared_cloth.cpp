#include "plasma/shared_cloth.h"

#include "saver/logic/animation.h"
#include "saver/logic/pixel_cloth.h"

#include <algorithm>
#include <cstring>

const PixelFormat kClothPixelFormat = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};

bool (*g_startClothPixels)(int width, int height, unsigned seed, const PixelFormat& format) = StartPixelCloth;

namespace {

ClothView* g_views = nullptr;  // the listed views, newest first
ClothRequest g_request = {{}, -1, 0};  // the next start's; set by RequestCloth
bool g_requested = false;  // some item has asked

// What the cloth was last started, or tried, with.
ClothRequest g_started = {{}, -1, 0};
int g_startedWidth = 0;
int g_startedHeight = 0;

int g_ticksSinceStart = 0;
long g_ticks = 0;
long g_frame = 0;

bool SameRequest(const ClothRequest& a, const ClothRequest& b)
{
    return std::memcmp(a.values, b.values, sizeof a.values) == 0 && a.seed == b.seed && a.frames == b.frames;
}

// The largest view's size, each side on its own and at most kMaxFrameSide;
// 0 x 0 when no view has a size.
void WantedSize(int& width, int& height)
{
    width = height = 0;
    for (const ClothView* view = g_views; view; view = view->next) {
        if (view->width < 1 || view->height < 1) continue;
        width = std::max(width, FrameSide(view->width));
        height = std::max(height, FrameSide(view->height));
    }
}

}  // namespace

void AddClothView(ClothView& view)
{
    view.next = g_views;
    g_views = &view;
}

void RemoveClothView(ClothView& view)
{
    for (ClothView** link = &g_views; *link; link = &(*link)->next) {
        if (*link != &view) continue;
        *link = view.next;
        break;
    }
    view.next = nullptr;
    if (!g_views) {
        ReleasePixelCloth();
        g_startedWidth = g_startedHeight = 0;
    }
}

void RequestCloth(const ClothRequest& request)
{
    g_request = request;
    g_requested = true;
}

void FitSharedCloth()
{
    int width = 0, height = 0;
    WantedSize(width, height);
    if (!g_requested || (width == g_startedWidth && height == g_startedHeight && SameRequest(g_request, g_started)))
        return;
    g_started = g_request;
    g_startedWidth = width;
    g_startedHeight = height;
    g_ticksSinceStart = 0;
    ++g_frame;
    if (width == 0) {
        ReleasePixelCloth();
        return;
    }
    for (int i = 0; i < kSettingCount; ++i)
        *g_settings[i].value = ClampSetting(g_settings[i], g_request.values[i]);
    const unsigned seed = g_request.seed < 0 ? ClockSeed() : static_cast<unsigned>(g_request.seed);
    // A refusal leaves no cloth (g_clothPixels null), which the views show
    // as nothing.
    if (!g_startClothPixels(width, height, seed, kClothPixelFormat)) ReleasePixelCloth();
}

bool SharedClothAdvances()
{
    if (!g_clothPixels || (g_started.frames > 0 && g_ticksSinceStart >= g_started.frames)) return false;
    for (const ClothView* view = g_views; view; view = view->next)
        if (view->seen) return true;
    return false;
}

bool TickSharedCloth()
{
    if (!SharedClothAdvances()) return false;
    TickPixelCloth();
    ++g_ticksSinceStart;
    ++g_ticks;
    ++g_frame;
    return true;
}

long SharedClothFrame()
{
    return g_frame;
}

long SharedClothTicks()
{
    return g_ticks;
}
