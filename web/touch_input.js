// Typing on a tablet or a phone: a tap on the screen puts the focus in a
// hidden text field, so that the on-screen keyboard comes up, and what that
// keyboard types (single characters, words it composed or corrected,
// Backspace, Enter) reaches the program as keys. The field always holds one
// placeholder character, so that Backspace has something to delete, and
// is put back to it after every change.

const PLACEHOLDER = ' ';

// The key codes for text an on-screen keyboard put in: line ends as Enter,
// characters the code page lacks left out.
export function keys_for_text(text, to_cp865) {
  const keys = [];
  for (const ch of text.replace(/\r\n?/g, '\n')) {
    if (ch === '\n') keys.push(13);
    else if (ch === '\t') keys.push(9);
    else {
      const code = to_cp865(ch.codePointAt(0));
      if (code >= 32) keys.push(code);
    }
  }
  return keys;
}

// Whether the device is touched rather than pointed at.
export function is_touch_device() {
  return (navigator.maxTouchPoints || 0) > 0 || (window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
}

// `field`: the hidden text field; `surface`: the element a tap lands on
// (the screen); `type(key)` hands a key to the program; `to_cp865` maps a
// code point to its byte or -1; `key_for_event` maps a keydown (from a
// hardware keyboard on the tablet) to a key or null.
export function install_touch_input(field, surface, type, to_cp865, key_for_event) {
  const reset = () => {
    field.value = PLACEHOLDER;
    field.setSelectionRange(PLACEHOLDER.length, PLACEHOLDER.length);
  };
  reset();
  let composing = false;

  // At the click, after the browser moved the focus for the tap itself.
  let pointer = 'mouse';
  surface.addEventListener('pointerdown', e => { pointer = e.pointerType; });
  surface.addEventListener('click', () => {
    if (pointer !== 'mouse') field.focus({ preventScroll: true });
  });
  field.addEventListener('focus', reset);

  // A keyboard with real keys sends them as keydown: taken as on the screen,
  // and the browser puts nothing in the field. On-screen keyboards send
  // "Unidentified" or "Process" here and the text comes as input.
  field.addEventListener('keydown', e => {
    if (composing || e.isComposing || e.key === 'Unidentified' || e.key === 'Process') return;
    const key = key_for_event(e);
    if (key === null) return;
    e.preventDefault();
    e.stopPropagation();
    type(key);
  });

  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', e => {
    composing = false;
    for (const key of keys_for_text(e.data || '', to_cp865)) type(key);
    reset();
  });

  // What changed in the field is what was typed: text after the
  // placeholder, or the placeholder deleted (Backspace). Browsers and
  // on-screen keyboards differ in the input events they send, not in this.
  field.addEventListener('input', e => {
    if (composing || e.isComposing) return;  // the word is taken at compositionend
    const value = field.value;
    if (value === PLACEHOLDER) return;
    if (value.length < PLACEHOLDER.length) type(8);
    else {
      const text = value.startsWith(PLACEHOLDER) ? value.slice(PLACEHOLDER.length) : value;
      for (const key of keys_for_text(text, to_cp865)) type(key);
    }
    reset();
  });
}
