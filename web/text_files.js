// Text files between drive C: and other programs. Drive C: holds programs
// as the classroom's old machines wrote them: code page 865, CR LF after
// every line. A text from an ordinary computer of today (UTF-8 or UTF-16,
// LF or CR line ends) is converted on its way in; one that is code page
// 865 with CR LF already, and any file that is no text, is kept byte for
// byte. On its way out a file can be had as UTF-8 for other programs.

const CR = 13;
const LF = 10;
const CTRL_Z = 26;

// Bytes no text file holds: the control codes other than TAB, LF, FF, CR
// and Ctrl-Z (the old end-of-file mark).
function looks_binary(bytes) {
  for (const b of bytes) {
    if (b < 32 && b !== 9 && b !== LF && b !== 12 && b !== CR && b !== CTRL_Z) return true;
  }
  return false;
}

function has_high_bytes(bytes) {
  for (const b of bytes) if (b >= 128) return true;
  return false;
}

function starts_with(bytes, prefix) {
  return prefix.every((b, i) => bytes[i] === b);
}

// The text of a file written by a program of today, or null when the file
// is neither UTF-16 with its byte-order mark nor valid UTF-8 with a
// character outside ASCII (or a byte-order mark).
function decode_unicode(bytes) {
  if (starts_with(bytes, [0xFF, 0xFE])) return { text: new TextDecoder('utf-16le').decode(bytes), from: 'UTF-16' };
  if (starts_with(bytes, [0xFE, 0xFF])) return { text: new TextDecoder('utf-16be').decode(bytes), from: 'UTF-16' };
  const bom = starts_with(bytes, [0xEF, 0xBB, 0xBF]);
  if (!bom && (!has_high_bytes(bytes) || looks_binary(bytes))) return null;
  try {
    // The decoder drops a leading byte-order mark itself.
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), from: 'UTF-8' };
  } catch (e) {
    return null;  // not UTF-8: an old code page 865 file
  }
}

// A character as the page names it: itself, or its code where it would
// not show.
export function character_name(ch) {
  const code = ch.codePointAt(0);
  if (code < 32 || (code >= 0x7F && code < 0xA0) || /\p{White_Space}|\p{Cf}|\p{M}/u.test(ch)) {
    return `U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
  }
  return ch;
}

// Unicode text as code page 865 bytes; `missing` gets each character the
// code page lacks (it becomes "?").
function encode_cp865(text, to_cp865, missing) {
  const out = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    const byte = code < 32 ? code : to_cp865(code);
    if (byte >= 0) {
      out.push(byte);
    } else {
      out.push(63);
      missing.add(ch);
    }
  }
  return out;
}

// Every line end as CR LF: a lone LF (Unix, macOS) or a lone CR (old Mac)
// becomes CR LF. Nothing after a Ctrl-Z is touched: the file ends there.
function crlf_line_ends(bytes) {
  const out = [];
  let changed = false;
  let i = 0;
  for (; i < bytes.length && bytes[i] !== CTRL_Z; i++) {
    const b = bytes[i];
    if (b === CR) {
      out.push(CR, LF);
      if (bytes[i + 1] === LF) i++;
      else changed = true;
    } else if (b === LF) {
      out.push(CR, LF);
      changed = true;
    } else {
      out.push(b);
    }
  }
  for (; i < bytes.length; i++) out.push(bytes[i]);
  return { bytes: out, changed };
}

// What an uploaded file becomes on drive C:, and what was done to it:
// `from` the character set it was converted from (or null), `line_ends`
// true when line ends became CR LF, `missing` the characters that became
// "?" (each once).
export function to_drive_bytes(data, to_cp865) {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
  const decoded = decode_unicode(bytes);
  if (!decoded && looks_binary(bytes)) return { bytes, from: null, line_ends: false, missing: [] };
  const missing = new Set();
  // Composed first: macOS may write Å as A and a combining ring, which code page 865 has as one letter.
  const text_bytes = decoded ? encode_cp865(decoded.text.normalize('NFC'), to_cp865, missing) : bytes;
  const ends = crlf_line_ends(text_bytes);
  if (!decoded && !ends.changed) return { bytes, from: null, line_ends: false, missing: [] };
  return { bytes: Uint8Array.from(ends.bytes), from: decoded ? decoded.from : null, line_ends: ends.changed, missing: [...missing] };
}

// A stored file as UTF-8 text for other programs: the characters as the
// screen shows them, up to a Ctrl-Z, with `line_end` after each line.
export function to_utf8_bytes(bytes, from_cp865, line_end = '\n') {
  let text = '';
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (b === CTRL_Z) break;
    if (b === CR && bytes[i + 1] === LF) {
      text += line_end;
      i++;
    } else if (b === 9 || b === LF || b === CR) {
      text += String.fromCharCode(b);
    } else {
      text += String.fromCodePoint(from_cp865[b]);
    }
  }
  return new TextEncoder().encode(text);
}

// The line end a text for this computer's own programs should have.
export function local_line_end(navigator_ = globalThis.navigator) {
  const platform = (navigator_ && ((navigator_.userAgentData && navigator_.userAgentData.platform) || navigator_.platform)) || '';
  return /^win/i.test(platform) ? '\r\n' : '\n';
}

// The page's words for what the conversion did to one file, or '' when it
// was stored as it came.
export function describe_conversion(result) {
  const parts = [];
  if (result.from) parts.push(`omsat fra ${result.from} til tegntabel 865`);
  if (result.line_ends) parts.push('linjeskift gjort til CR LF');
  if (result.missing.length) {
    const shown = result.missing.slice(0, 12).map(ch => `"${character_name(ch)}"`).join(' ');
    const more = result.missing.length > 12 ? ` og ${result.missing.length - 12} andre` : '';
    parts.push(`${shown}${more} findes ikke i tegntabel 865 og er blevet til "?"`);
  }
  return parts.join(', ');
}
