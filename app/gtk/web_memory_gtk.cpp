// WebKit's defaults suit a browser: its memory limit is the machine's, so on
// a desktop it never asks a page to give anything back. A window that shows
// one page of its own gets a limit near its real needs instead; the kill
// threshold stays off, pressure only ever frees caches.

#include "app/gtk/web_memory.h"

namespace nerova {
namespace {

constexpr guint kMemoryLimitMiB = 256;
constexpr double kConservativeThreshold = 0.3;  // caches freed above ~77 MiB
constexpr double kStrictThreshold = 0.6;        // and harder above ~154 MiB

WebKitMemoryPressureSettings* new_pressure_settings() {
    WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(settings, kMemoryLimitMiB);
    webkit_memory_pressure_settings_set_conservative_threshold(settings, kConservativeThreshold);
    webkit_memory_pressure_settings_set_strict_threshold(settings, kStrictThreshold);
    return settings;
}

}  // namespace

void configure_page_script_engine() {
    g_setenv("JSC_useJIT", "0", FALSE);
    g_setenv("JSC_collectionTimerMaxPercentCPU", "0.002", FALSE);
}

void limit_network_process_memory() {
    WebKitMemoryPressureSettings* settings = new_pressure_settings();
    webkit_website_data_manager_set_memory_pressure_settings(settings);
    webkit_memory_pressure_settings_free(settings);
}

WebKitWebContext* new_single_document_context(WebKitWebsiteDataManager* data) {
    WebKitMemoryPressureSettings* settings = new_pressure_settings();
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                    "memory-pressure-settings", settings, nullptr));
    webkit_memory_pressure_settings_free(settings);
    if (context) webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

}  // namespace nerova
