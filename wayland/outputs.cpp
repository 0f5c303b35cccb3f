#include "wayland/outputs.h"

#include "wayland/view.h"

#include <wayland-client.h>

#include <algorithm>
#include <memory>
#include <vector>

bool g_coverOutputs = true;

namespace {

struct OutputRecord {
    std::uint32_t name = 0;  // the registry's name of the global
    wl_output* output = nullptr;
    int scale = 1;
    int width = 0;         // the current mode's device pixels, as the mode gives them
    int height = 0;
    bool turned = false;   // a quarter or three quarters turn: the view gets the mode's sides swapped
    std::unique_ptr<View> view;  // full screen on it, once its first done event came
};

std::vector<std::unique_ptr<OutputRecord>> g_outputs;  // one per output; written by the registry's events

void OnGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                int32_t transform)
{
    static_cast<OutputRecord*>(data)->turned = transform % 2 == 1;
}

void OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    OutputRecord* record = static_cast<OutputRecord*>(data);
    record->width = width;
    record->height = height;
}

// The end of a batch of the output's properties: the first one opens its
// view; every one carries the scale and size to it.
void OnDone(void* data, wl_output*)
{
    OutputRecord* record = static_cast<OutputRecord*>(data);
    if (!record->view && g_coverOutputs) record->view = OpenView(record->output);
    if (!record->view) return;
    SetCoveredOutput(*record->view, record->scale, record->turned ? record->height : record->width,
                     record->turned ? record->width : record->height);
}

void OnScale(void* data, wl_output*, int32_t factor)
{
    static_cast<OutputRecord*>(data)->scale = std::max(1, factor);
}

// name and description come only from version 4 on.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone, OnScale, nullptr, nullptr};

// The output's buffer scale as the compositor last gave it; 1 for an
// output the saver does not know.
int OutputScale(const wl_output* output)
{
    for (const auto& record : g_outputs)
        if (record->output == output) return record->scale;
    return 1;
}

void FreeRecord(OutputRecord& record)
{
    CloseView(record.view);
    ForgetOutput(record.output);
    wl_output_destroy(record.output);
}

}  // namespace

void AddOutput(std::uint32_t name, wl_output* output)
{
    auto record = std::make_unique<OutputRecord>();
    record->name = name;
    record->output = output;
    wl_output_add_listener(output, &kOutputListener, record.get());
    g_outputs.push_back(std::move(record));
}

void RemoveOutput(std::uint32_t name)
{
    for (auto it = g_outputs.begin(); it != g_outputs.end(); ++it) {
        if ((*it)->name != name) continue;
        FreeRecord(**it);
        g_outputs.erase(it);
        return;
    }
}

void RemoveAllOutputs()
{
    for (auto& record : g_outputs) FreeRecord(*record);
    g_outputs.clear();
}

void ScaleWindows()
{
    for (View* view : g_views) {
        if (!view->window) continue;
        int scale = 1;
        for (wl_output* output : view->entered) scale = std::max(scale, OutputScale(output));
        SetWindowScale(*view, scale);
    }
}
