/*
 * Runs the native chooser over the program's window and turns its outcome into an optional path.
 * The call blocks until the dialog closes, while a nested main loop keeps handling the window's
 * events.
 */
#include <gtk/gtk.h>

#include "app/gtk/file_chooser.h"
#include "base/glib_owner.h"

namespace nerova {
namespace {

// The first visible toplevel, or null, which leaves the chooser without a parent. Only the list is
// freed: the windows in it stay GTK's.
GtkWindow* active_window() {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_widget_get_visible(GTK_WIDGET(window))) found = window;
    }
    g_list_free(windows);
    return found;
}

// The filter is returned floating; the chooser takes ownership when it is added.
GtkFileFilter* game_filter() {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "Applications (exécutables, *.exe)");
    gtk_file_filter_add_mime_type(filter, "application/x-executable");
    gtk_file_filter_add_mime_type(filter, "application/x-pie-executable");
    gtk_file_filter_add_mime_type(filter, "application/x-sharedlib");
    gtk_file_filter_add_mime_type(filter, "application/x-shellscript");
    gtk_file_filter_add_mime_type(filter, "application/x-ms-dos-executable");
    // Patterns match case-sensitively; a portal understands patterns, not code.
    gtk_file_filter_add_pattern(filter, "*.[eE][xX][eE]");
    return filter;
}

}  // namespace

std::optional<std::string> choose_game_file() {
    const GObjectOwner<GtkFileChooserNative> chooser(gtk_file_chooser_native_new(
        "Ajouter un jeu", active_window(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Ajouter", "_Annuler"));
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser.get()), game_filter());
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser.get()), FALSE);
    std::optional<std::string> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser.get())) == GTK_RESPONSE_ACCEPT) {
        // The path is null for a file without a local name, which then counts as a cancel.
        const GTextOwner path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser.get())));
        if (path.valid()) chosen = path.get();
    }
    // Destroying closes the dialog but keeps the reference held by chooser, which goes at the end
    // of the scope.
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser.get()));
    return chosen;
}

}  // namespace nerova
