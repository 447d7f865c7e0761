// The files the page loads besides its scripts (the font, the program's
// WebAssembly): from the site, or from the page itself when it is the one
// self-contained file, which carries them as base64 in
// `window.zirpo_inline_files`.

function decode_base64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The bytes of an inlined file, or null when the page has none.
export function inline_file(name) {
  const files = window.zirpo_inline_files;
  return files && name in files ? decode_base64(files[name]) : null;
}

// The file's bytes as an ArrayBuffer.
export async function page_file(name) {
  const inlined = inline_file(name);
  if (inlined) return inlined.buffer;
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name} kunne ikke hentes (${response.status})`);
  return response.arrayBuffer();
}
