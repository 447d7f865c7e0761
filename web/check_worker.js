// A web worker of the check page: its own instance of the check's core,
// the cases file's bytes given once, then one pupil's file after the other. Each
// result goes back as the bytes of cli/result_codec.h.

// In the offline single file the core's script comes before this one in
// the worker's own source, and its WebAssembly with the first message.
if (typeof createZirpoCheck === 'undefined') importScripts('zirpo_check.js');

let core = null;
let started = null;
const ready = new Promise(resolve => { started = resolve; })
  .then(wasm => createZirpoCheck(wasm ? { wasmBinary: wasm } : {}))
  .then(m => { core = m; });

function c_string(text) {
  const size = core.lengthBytesUTF8(text) + 1;
  const at = core._malloc(size);
  core.stringToUTF8(text, at, size);
  return at;
}

function with_bytes(bytes, use) {
  const at = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, at);
  try {
    return use(at, bytes.length);
  } finally {
    core._free(at);
  }
}

onmessage = async ({ data }) => {
  if (data.kind === 'start') {
    started(data.wasm);
    return;
  }
  await ready;
  if (data.kind === 'cases') {
    with_bytes(new Uint8Array(data.bytes), (at, n) => core._zirpo_check_set_cases(at, n));
    return;
  }
  const shown = c_string(data.shown);
  let length;
  try {
    length = data.bytes
      ? with_bytes(new Uint8Array(data.bytes), (at, n) => core._zirpo_check_file(shown, at, n, data.max_steps))
      : core._zirpo_check_unreadable(shown);
  } finally {
    core._free(shown);
  }
  const at = core._zirpo_check_data();
  const result = core.HEAPU8.slice(at, at + length);
  postMessage({ index: data.index, result }, [result.buffer]);
};
