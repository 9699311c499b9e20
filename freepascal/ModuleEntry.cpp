/*
 * Exports the C-linkage module entry returning the address of translate.
 */
#include "freepascal/ModuleEntry.h"

extern "C" __attribute__((visibility("default"))) morvane::fpc::TranslateEntry morvane_fpc_translate_entry() {
  return &morvane::fpc::translate;
}
