// The program's imports (page_imports.h), handed on to the page object
// that the page gives the module as `page` (web/page.js). The functions
// that wait suspend the program through ASYNCIFY.

mergeInto(LibraryManager.library, {
  zirpo_page_attach: function(cells) { Module['page'].attach(HEAPU8, cells); },
  zirpo_page_present: function(column, row, visible) { Module['page'].present(column, row, visible); },
  zirpo_page_bell: function() { Module['page'].bell(); },
  zirpo_page_display_kind: function() { return Module['page'].display_kind(); },

  zirpo_page_take_key: function() { return Module['page'].take_key(); },
  zirpo_page_wait_key__deps: ['$Asyncify'],
  zirpo_page_wait_key: function() { return Asyncify.handleAsync(() => Module['page'].wait_key()); },
  zirpo_page_wait_key_for__deps: ['$Asyncify'],
  zirpo_page_wait_key_for: function(ms) { return Asyncify.handleAsync(() => Module['page'].wait_key_for(ms)); },
  zirpo_page_yield__deps: ['$Asyncify'],
  zirpo_page_yield: function() { return Asyncify.handleAsync(() => Module['page'].yield_turn()); },

  zirpo_page_read_glyph: function(code, rows) {
    Module['page'].read_glyph(code, HEAPU16.subarray(rows >> 1, (rows >> 1) + 16));
  },
  zirpo_page_define_glyph: function(code, rows) {
    Module['page'].define_glyph(code, HEAPU16.subarray(rows >> 1, (rows >> 1) + 16));
  },

  zirpo_page_load_files__deps: ['$Asyncify'],
  zirpo_page_load_files: function(root) {
    const path = UTF8ToString(root);
    return Asyncify.handleAsync(async () => (await Module['page'].load_files(path)) ? 1 : 0);
  },
  zirpo_page_store_files__deps: ['$Asyncify'],
  zirpo_page_store_files: function() {
    return Asyncify.handleAsync(async () => (await Module['page'].store_files()) ? 1 : 0);
  },
  zirpo_page_sync_files__deps: ['$Asyncify'],
  zirpo_page_sync_files: function() {
    return Asyncify.handleAsync(() => Module['page'].sync_files());
  },

  zirpo_page_print_ready: function() { return Module['page'].print_ready() ? 1 : 0; },
  zirpo_page_print: function(bytes, length) {
    return Module['page'].print(HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
  },

  zirpo_page_ended: function(code) { Module['page'].ended(code); },
  zirpo_page_wait_restart__deps: ['$Asyncify'],
  zirpo_page_wait_restart: function() { return Asyncify.handleAsync(() => Module['page'].wait_restart()); },
});
