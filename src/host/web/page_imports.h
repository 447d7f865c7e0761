#pragma once
// What the page offers the program (src/host/web/page_imports.js): the
// functions marked "suspends" give the browser its event loop back until
// their answer is there (ASYNCIFY).

#include <cstdint>

extern "C" {

// The screen: 2000 cells of {code page 865 byte, attribute} at `cells`.
void zirpo_page_attach(const void* cells);
void zirpo_page_present(int cursor_column, int cursor_row, int cursor_visible);
void zirpo_page_bell();
int zirpo_page_display_kind();

// Keys: ch | scan << 8, or -1 when none is waiting.
int zirpo_page_take_key();
int zirpo_page_wait_key();  // suspends until a key comes
int zirpo_page_yield();     // suspends for one turn of the event loop; keys waiting after it
// Suspends until a key is waiting or the milliseconds have passed; keys waiting after it.
int zirpo_page_wait_key_for(double milliseconds);

// Glyph rows as 16-bit words, bit 15 the leftmost pixel.
void zirpo_page_read_glyph(int code, std::uint16_t* rows16);
void zirpo_page_define_glyph(int code, const std::uint16_t* rows16);

// The browser's storage behind drive C: (the directory `root`).
int zirpo_page_load_files(const char* root);  // suspends; 1 when the stored files are there
int zirpo_page_store_files();                 // suspends; 1 when stored durably
// Makes the directory what is stored now, with what other tabs of the same
// site have saved since.
void zirpo_page_sync_files();                 // suspends

// Printing through the browser's print dialog.
int zirpo_page_print_ready();
int zirpo_page_print(const char* cp865_bytes, int length);

// The program has ended with this exit code; then waits for the restart button.
void zirpo_page_ended(int exit_code);
void zirpo_page_wait_restart();  // suspends
}
