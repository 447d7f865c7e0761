// Print in the browser: one listing (code page 865 bytes, CR LF line ends,
// exactly as Print sends them to a printer) as monospaced text in a frame
// of its own, handed to the browser's print dialog.

// The listing as text: bytes through the code page, CR LF as line ends.
export function listing_text(bytes, cp865_to_unicode) {
  let text = '';
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (b === 13) continue;
    text += b === 10 ? '\n' : String.fromCodePoint(cp865_to_unicode[b]);
  }
  return text;
}

function escape_html(text) {
  return text.replace(/[&<>]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' }[c]));
}

export function can_print(window_) {
  return typeof window_.print === 'function';
}

// Shows the listing in the print dialog; the frame stays until the next
// listing replaces it. `done` runs once the dialog is closed, to take the
// keyboard back from the frame.
export function print_listing(document_, text, done = () => {}) {
  const old = document_.getElementById('listing');
  if (old) old.remove();
  const frame = document_.createElement('iframe');
  frame.id = 'listing';
  frame.title = 'Udskrift';
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  frame.style.cssText = 'position:fixed;left:-10000px;top:0;width:800px;height:600px;border:0;';
  // The parser drops one line end right after <pre>: the listing's own first one must stay.
  frame.srcdoc = '<!doctype html><html lang="da"><head><meta charset="utf-8"><title>ZIRPO</title>' +
    '<style>@page{margin:15mm}body{margin:0}' +
    'pre{margin:0;font-family:"DejaVu Sans Mono","Liberation Mono","Courier New",monospace;font-size:10pt;line-height:1.25}' +
    '</style></head><body><pre>\n' + escape_html(text) + '</pre></body></html>';
  frame.addEventListener('load', () => {
    frame.contentWindow.focus();
    frame.contentWindow.print();  // returns when the dialog is closed
    done();
  }, { once: true });
  document_.body.appendChild(frame);
}
