/*
 * Builds the settings window and turns what the user does in it into changed settings, saves and
 * restarts of the preview. Its handlers share g_settings, which holds the values being edited, and
 * one Window, which they get as signal data. A slider writes its setting first, because the
 * preview and the save both read it from g_settings. Setting a control from code fires the same
 * signals as a user's change, so the filling flag marks those moments and the handlers then return
 * at once.
 */
#include "settings/settings_window.h"

#include "posix/idle_delay.h"
#include "posix/own_folder.h"
#include "saver/logic/settings.h"
#include "settings/settings_file.h"
#include "settings/start_when_idle.h"

#include <adwaita.h>
#include <glib/gi18n.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const int kSecondsPerMinute = 60;

// The sliders' names, in the settings table's order: the page's, in the
// same three languages.
const char* const kSliderNames[kSettingCount] = {
    N_("_Deformation speed"), N_("_Color speed"), N_("_Grid cells"), N_("Gradient _extent"), N_("Gradient r_otation"),
};

// Made by OpenSettingsWindow and deleted with the top-level window. The widget pointers are
// borrowed: the widgets belong to the window's tree.
struct Window {
    GtkWidget* preview = nullptr;
    GtkWidget* sliders[kSettingCount] = {};
    GtkWidget* wait = nullptr;
    GtkWidget* startWhenIdle = nullptr;
    GtkWidget* message = nullptr;  // what failed, hidden while nothing has
    bool waitChanged = false;      // the wait is the user's, to be saved
    bool filling = false;          // the controls are being set from the settings
};

// Rounds to the nearest minute, a half upwards, and never below the spin button's minimum of 1: 89
// seconds give 1, 90 give 2, and 10 give 0, raised to 1.
int WaitMinutes(int delaySeconds)
{
    return std::max(1, (delaySeconds + kSecondsPerMinute / 2) / kSecondsPerMinute);
}

// An empty text hides the label, which is how a success clears an earlier failure.
void ShowMessage(Window* window, const std::string& text)
{
    gtk_label_set_text(GTK_LABEL(window->message), text.c_str());
    gtk_widget_set_visible(window->message, !text.empty());
}

// Gives nothing until the wait has been changed, so that rounding for display does not reach the
// file: a delay of 100 seconds shows as 2 minutes, and saving that after a mere slider change
// would turn it into 120.
std::optional<int> WaitSeconds(Window* window)
{
    if (!window->waitChanged) return std::nullopt;
    return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(window->wait)) * kSecondsPerMinute;
}

// Saves everything the window holds; a failure leaves it all in the window
// for the next save.
bool Save(Window* window)
{
    std::string error;
    if (!SaveUserSettings(WaitSeconds(window), error)) {
        ShowMessage(window, _("Cannot save the settings: ") + error);
        return false;
    }
    ShowMessage(window, "");
    return true;
}

void OnSliderChanged(GtkRange* slider, Window* window)
{
    if (window->filling) return;
    // One handler serves all the sliders; the index where the pointer matches is also the
    // setting's row in g_settings.
    for (int i = 0; i < kSettingCount; ++i)
        if (window->sliders[i] == GTK_WIDGET(slider))
            *g_settings[i].value = static_cast<int>(gtk_range_get_value(slider));
    RestartClothPreview(window->preview);
    Save(window);
}

void OnWaitChanged(GtkSpinButton*, Window* window)
{
    if (window->filling) return;
    // Never cleared again, so each later save writes the wait too, also after a save that failed.
    window->waitChanged = true;
    // A running watcher read the delay when it started.
    if (Save(window) && gtk_switch_get_active(GTK_SWITCH(window->startWhenIdle))) RestartIdleWatcher();
}

// The switch has already moved when this runs, so a failure has to move it back.
void OnStartWhenIdle(GtkSwitch* control, GParamSpec*, Window* window)
{
    if (window->filling) return;
    const bool on = gtk_switch_get_active(control);
    std::string error;
    if (on ? TurnOnStartWhenIdle(error) : TurnOffStartWhenIdle(error)) {
        ShowMessage(window, "");
        return;
    }
    ShowMessage(window, _("Cannot change Start when idle: ") + error);
    // Setting the switch fires notify::active again; without the flag that nested call would try
    // the opposite change and, if it worked, wipe the message just shown.
    window->filling = true;
    gtk_switch_set_active(control, StartsWhenIdle());
    window->filling = false;
}

// The controls set from the settings as they stand, with no save.
void Fill(Window* window, int delaySeconds)
{
    // The signals run inside the set calls, so the flag can drop right after them. Without it,
    // opening the window would save the file, and the rounded wait would count as the user's.
    window->filling = true;
    for (int i = 0; i < kSettingCount; ++i) gtk_range_set_value(GTK_RANGE(window->sliders[i]), *g_settings[i].value);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(window->wait), WaitMinutes(delaySeconds));
    window->filling = false;
}

// Fill keeps the handlers quiet, so their work is done here, once for all the controls. The wait
// is marked as changed so that the default delay is written as well.
void OnDefaults(GtkButton*, Window* window)
{
    ResetSettings();
    Fill(window, kDefaultDelay);
    window->waitChanged = true;
    RestartClothPreview(window->preview);
    if (Save(window) && gtk_switch_get_active(GTK_SWITCH(window->startWhenIdle))) RestartIdleWatcher();
}

// The saver full screen with the window's settings, apart from this
// program; input ends it, as always.
void OnPreview(GtkButton*, Window*)
{
    // The values come from memory, not from the file, so the saver gets what the sliders show even
    // when the last save failed.
    const std::string program = ProgramBeside("corvaplexine-wayland");
    std::vector<std::string> args = {program};
    for (const SettingInfo& setting : g_settings) {
        args.push_back(setting.option);
        args.push_back(std::to_string(*setting.value));
    }
    // These pointers borrow the strings' buffers, so they are taken only once args is complete: a
    // later push_back could move the strings and leave them dangling.
    std::vector<gchar*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    GError* failure = nullptr;
    // Returns without waiting for the saver. A failure to start goes to the log, not to the
    // window's message.
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &failure)) {
        g_warning("cannot start %s: %s", program.c_str(), failure->message);
        g_error_free(failure);
    }
}

// A row of a grid: the label, tied to its control for the keyboard's
// mnemonic and for screen readers, then the control.
void AddRow(GtkGrid* grid, int row, const char* label, GtkWidget* control)
{
    GtkWidget* name = gtk_label_new_with_mnemonic(label);
    gtk_label_set_mnemonic_widget(GTK_LABEL(name), control);
    gtk_label_set_xalign(GTK_LABEL(name), 0);
    gtk_grid_attach(grid, name, 0, row, 1, 1);
    gtk_grid_attach(grid, control, 1, row, 1, 1);
}

GtkWidget* NewGrid()
{
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 18);
    return grid;
}

GtkWidget* NewHeading(const char* text)
{
    GtkWidget* heading = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(heading), 0);
    gtk_widget_add_css_class(heading, "heading");
    return heading;
}

GtkWidget* SliderGrid(Window* window)
{
    GtkWidget* grid = NewGrid();
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingInfo& setting = g_settings[i];
        GtkWidget* slider = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, setting.minimum, setting.maximum, 1);
        gtk_scale_set_draw_value(GTK_SCALE(slider), TRUE);
        gtk_scale_set_value_pos(GTK_SCALE(slider), GTK_POS_RIGHT);
        gtk_scale_set_digits(GTK_SCALE(slider), 0);
        // Dragged values are rounded to whole numbers, so the cast in OnSliderChanged cuts nothing
        // off: 7.6 arrives as 8, not as 7.6 to be cut to 7.
        gtk_range_set_round_digits(GTK_RANGE(slider), 0);
        gtk_widget_set_hexpand(slider, TRUE);
        window->sliders[i] = slider;
        g_signal_connect(slider, "value-changed", G_CALLBACK(OnSliderChanged), window);
        AddRow(GTK_GRID(grid), i, _(kSliderNames[i]), slider);
    }
    return grid;
}

GtkWidget* IdleGrid(Window* window)
{
    GtkWidget* grid = NewGrid();
    window->startWhenIdle = gtk_switch_new();
    gtk_widget_set_halign(window->startWhenIdle, GTK_ALIGN_START);
    // Set before the handler is connected, so that showing the present state does not turn the
    // watcher on again.
    gtk_switch_set_active(GTK_SWITCH(window->startWhenIdle), StartsWhenIdle());
    g_signal_connect(window->startWhenIdle, "notify::active", G_CALLBACK(OnStartWhenIdle), window);
    AddRow(GTK_GRID(grid), 0, _("Start when _idle"), window->startWhenIdle);
    gtk_accessible_update_property(GTK_ACCESSIBLE(window->startWhenIdle), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   _("Starts the saver after the wait, with every session"), -1);

    // The division rounds down, so the chosen minutes times 60 never exceed kLongestDelay; a limit
    // of 150 seconds, say, would allow 2 minutes.
    window->wait = gtk_spin_button_new_with_range(1, kLongestDelay / kSecondsPerMinute, 1);
    gtk_widget_set_halign(window->wait, GTK_ALIGN_START);
    g_signal_connect(window->wait, "value-changed", G_CALLBACK(OnWaitChanged), window);
    AddRow(GTK_GRID(grid), 1, _("_Wait in minutes"), window->wait);
    return grid;
}

// A button whose label is tied to it, as a row's is: screen readers then
// read the label's text alone, without the mnemonic's underscore.
GtkWidget* NewButton(const char* label)
{
    GtkWidget* text = gtk_label_new_with_mnemonic(label);
    GtkWidget* button = gtk_button_new();
    gtk_button_set_child(GTK_BUTTON(button), text);
    gtk_label_set_mnemonic_widget(GTK_LABEL(text), button);
    return button;
}

GtkWidget* ButtonRow(Window* window)
{
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    GtkWidget* defaults = NewButton(_("_Restore defaults"));
    g_signal_connect(defaults, "clicked", G_CALLBACK(OnDefaults), window);
    GtkWidget* preview = NewButton(_("_Preview"));
    gtk_widget_set_tooltip_text(preview, _("Shows the saver full screen; a key or the mouse ends it"));
    gtk_widget_add_css_class(preview, "suggested-action");
    // The button's cell takes the row's spare width while the button keeps its own size at the far
    // end, away from the defaults button.
    gtk_widget_set_hexpand(preview, TRUE);
    gtk_widget_set_halign(preview, GTK_ALIGN_END);
    g_signal_connect(preview, "clicked", G_CALLBACK(OnPreview), window);
    gtk_box_append(GTK_BOX(row), defaults);
    gtk_box_append(GTK_BOX(row), preview);
    return row;
}

}  // namespace

void OpenSettingsWindow(GtkApplication* application, const PreviewOptions& options)
{
    Window* window = new Window;
    int delaySeconds = kDefaultDelay;
    // Comes before the preview is made, since NewClothPreview starts the cloth at once with the
    // settings as they stand.
    LoadUserSettings(delaySeconds);

    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
    gtk_widget_set_margin_top(content, 18);
    gtk_widget_set_margin_bottom(content, 18);
    gtk_widget_set_margin_start(content, 18);
    gtk_widget_set_margin_end(content, 18);

    window->preview = NewClothPreview(options);
    gtk_accessible_update_property(GTK_ACCESSIBLE(window->preview), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   _("The cloth with these settings, moving"), -1);
    gtk_box_append(GTK_BOX(content), window->preview);
    gtk_box_append(GTK_BOX(content), NewHeading(_("Cloth")));
    gtk_box_append(GTK_BOX(content), SliderGrid(window));
    gtk_box_append(GTK_BOX(content), NewHeading(_("Screen saver")));
    gtk_box_append(GTK_BOX(content), IdleGrid(window));
    window->message = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(window->message), TRUE);
    gtk_label_set_xalign(GTK_LABEL(window->message), 0);
    gtk_label_set_selectable(GTK_LABEL(window->message), TRUE);
    gtk_widget_add_css_class(window->message, "error");
    gtk_widget_set_visible(window->message, FALSE);
    gtk_box_append(GTK_BOX(content), window->message);
    gtk_box_append(GTK_BOX(content), ButtonRow(window));
    // Needs every slider and the wait to exist. Until now they stood at the values they were made
    // with, not at the user's.
    Fill(window, delaySeconds);

    GtkWidget* clamp = adw_clamp_new();
    adw_clamp_set_maximum_size(ADW_CLAMP(clamp), 640);
    adw_clamp_set_child(ADW_CLAMP(clamp), content);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    // The content never scrolls sideways; a vertical bar appears only when the window is too low
    // for it.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), clamp);
    gtk_widget_set_vexpand(scrolled, TRUE);

    GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_append(GTK_BOX(page), adw_header_bar_new());
    gtk_box_append(GTK_BOX(page), scrolled);

    GtkWidget* shell = adw_application_window_new(application);
    gtk_window_set_title(GTK_WINDOW(shell), _("Corvaplexine"));
    adw_application_window_set_content(ADW_APPLICATION_WINDOW(shell), page);
    // Ties the state's life to the window, whose controls' handlers hold the bare pointer.
    g_object_set_data_full(G_OBJECT(shell), "corvaplexine-window", window,
                           [](gpointer data) { delete static_cast<Window*>(data); });
    gtk_window_present(GTK_WINDOW(shell));
}
