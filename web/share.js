// Programs by link: the program's bytes (code page 865, CR LF, as Save
// writes them) and its name in the address's fragment, which the browser
// never sends to a server. The bytes are compressed (deflate) and written
// in base64url; a browser without CompressionStream writes them
// uncompressed.
//
//   #navn=OPG1.ZPA&z=<deflate-raw, base64url>     or     #navn=OPG1.ZPA&b=<base64url>

// A link never opens more than Load would read.
export const MAX_SHARED_BYTES = 1 << 20;

export function to_base64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function from_base64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, ch => ch.charCodeAt(0));
}

// All of a stream's bytes, at most `limit` of them.
async function read_all(stream, limit) {
  const reader = stream.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > limit) {
      await reader.cancel();
      throw new Error('too long');
    }
    chunks.push(value);
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

function through(bytes, transform, limit) {
  return read_all(new Blob([bytes]).stream().pipeThrough(transform), limit);
}

// The fragment (without "#") that holds the program.
export async function share_fragment(name, bytes, global = globalThis) {
  const fields = new URLSearchParams();
  if (name) fields.set('navn', name);
  if (typeof global.CompressionStream === 'function') {
    fields.set('z', to_base64url(await through(bytes, new global.CompressionStream('deflate-raw'), Infinity)));
  } else {
    fields.set('b', to_base64url(bytes));
  }
  return fields.toString();
}

// Whether an address's fragment holds a program.
export function holds_program(hash) {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  return fields.has('z') || fields.has('b');
}

// The program in an address's fragment: { name, bytes }, or null when the
// fragment holds none. Throws, with the page's words, when it cannot be read.
export async function read_fragment(hash, global = globalThis) {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  const name = fields.get('navn') || '';
  try {
    if (fields.has('b')) {
      const bytes = from_base64url(fields.get('b'));
      if (bytes.length > MAX_SHARED_BYTES) throw new Error('too long');
      return { name, bytes };
    }
    if (!fields.has('z')) return null;
  } catch (e) {
    throw new Error('Linket er ødelagt: programmet i det kan ikke læses');
  }
  if (typeof global.DecompressionStream !== 'function') {
    throw new Error('Denne browser kan ikke pakke programmet i linket ud: brug en nyere browser');
  }
  try {
    const packed = from_base64url(fields.get('z'));
    return { name, bytes: await through(packed, new global.DecompressionStream('deflate-raw'), MAX_SHARED_BYTES) };
  } catch (e) {
    throw new Error('Linket er ødelagt: programmet i det kan ikke læses');
  }
}
