// How much memory the web processes of the window keep: one document, no
// page cache, caches handed back early.
#pragma once

#include <webkit2/webkit2.h>

namespace nerova {

// Limits for the network process; call before the first website data
// manager is made, as WebKit reads them once.
void limit_network_process_memory();

// A context for a program that shows one document from its own files: no
// page or memory cache between documents, and a web process that frees its
// caches once it holds more than a window of this size needs. A new
// reference, or null.
WebKitWebContext* new_single_document_context(WebKitWebsiteDataManager* data);

}  // namespace nerova
