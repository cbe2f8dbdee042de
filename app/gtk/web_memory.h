// How much memory the web processes of the window keep: one document, no
// page cache, caches handed back early.
#pragma once

#include <webkit2/webkit2.h>

namespace nerova {

// The page's script engine, as the web process reads it from the
// environment it inherits: call before the first web process starts and
// while the program has one thread; a JSC_* option the user set wins.
// - No JIT: a small interface that mostly waits for the next poll gains
//   nothing felt from compiled code, and the code and the compilers' memory
//   cost the web process ~14 MiB.
// - Without the JIT every collection goes over the whole heap (2-5 ms for
//   the interface's). Through a burst of calls the collection timer would
//   run one every ~200 ms, allowed up to 5 % of the time; at 0.2 % the heap's
//   growth limit still bounds the garbage kept.
void configure_page_script_engine();

// Limits for the network process; call before the first website data
// manager is made, as WebKit reads them once.
void limit_network_process_memory();

// A context for a program that shows one document from its own files: no
// page or memory cache between documents, and a web process that frees its
// caches once it holds more than a window of this size needs. A new
// reference, or null.
WebKitWebContext* new_single_document_context(WebKitWebsiteDataManager* data);

}  // namespace nerova
