// The teacher's check in the browser: the class folder and the cases file
// chosen here, each pupil's file checked by the check's core in a web
// worker (as many workers as the browser gives cores), the class marked
// and reported on this page exactly as `zirpo check` reports it, and the
// CSV downloaded. Nothing is sent anywhere.

import { entries_from_picker, entries_from_drop, listing } from './check_files.js';

const $ = id => document.getElementById(id);
const say = text => { $('check-message').textContent = text; };

let core = null;        // the page's own instance: choosing the files, marking, reports
let entries = null;     // the class folder's entries
let cases_bytes = null; // the cases file as it is
let last = null;        // the last check: { max_steps, summary }
const test_view = { done: false, summary: '', checks: 0, workers: 0, ms: 0 };
window.zirpo_check_test = test_view;

// Where the core and the workers come from: the site's files, or, in an
// offline single file, what it carries inline as window.zirpo_inline_check
// = { core_js, worker_js, wasm } (the two scripts' texts and the bytes of
// zirpo_check.wasm).
const inline = window.zirpo_inline_check || null;
function new_worker() {
  if (!inline) return new Worker('check_worker.js');
  const source = new Blob([inline.core_js, '\n', inline.worker_js], { type: 'text/javascript' });
  return new Worker(URL.createObjectURL(source));
}

const core_ready = createZirpoCheck(inline ? { wasmBinary: inline.wasm } : {}).then(m => { core = m; update_button(); });

function update_button() { $('check').disabled = !(core && entries && cases_bytes); }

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

function answer_text(length) {
  const at = core._zirpo_check_data();
  return new TextDecoder().decode(core.HEAPU8.subarray(at, at + length));
}

function folder_chosen(list) {
  entries = list;
  const files = list.filter(e => !e.directory).length;
  const top = list.length ? list[0].path.split('/')[0] : '';
  $('folder-info').textContent = list.length ? `${top}: ${files} filer` : 'Mappen er tom';
  update_button();
}

$('folder').addEventListener('change', () => folder_chosen(entries_from_picker($('folder').files)));
const drop = $('drop');
drop.addEventListener('dragover', e => { e.preventDefault(); drop.classList.add('over'); });
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', async e => {
  e.preventDefault();
  drop.classList.remove('over');
  const list = await entries_from_drop(e.dataTransfer);
  if (list) folder_chosen(list);
  else say('Træk én mappe hertil: klassens mappe');
});
$('cases').addEventListener('change', async () => {
  const file = $('cases').files[0];
  cases_bytes = file ? new Uint8Array(await file.arrayBuffer()) : null;
  update_button();
});

// Checks the files on the workers, each taking the next file when done.
async function check_files(count, source_of, shown_of, max_steps, on_result) {
  const workers = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, count));
  test_view.workers = workers;
  let next = 0;
  let done = 0;
  await Promise.all([...Array(workers)].map(() => new Promise((resolve, reject) => {
    const worker = new_worker();
    worker.postMessage({ kind: 'start', wasm: inline ? inline.wasm : null });
    worker.postMessage({ kind: 'cases', bytes: cases_bytes });
    const give = async () => {
      if (next >= count) {
        worker.terminate();
        resolve();
        return;
      }
      const index = next++;
      let bytes = null;
      try {
        bytes = await source_of(index).arrayBuffer();
      } catch (e) {
        bytes = null;  // the worker reports it as unreadable
      }
      worker.postMessage({ kind: 'file', index, shown: shown_of(index), bytes, max_steps }, bytes ? [bytes] : []);
    };
    worker.onmessage = ({ data }) => {
      on_result(data.index, data.result);
      $('progress').value = ++done;
      give();
    };
    worker.onerror = e => reject(new Error(e.message));
    give();
  })));
}

async function check() {
  await core_ready;
  test_view.done = false;
  $('check').disabled = true;
  $('results').hidden = true;
  const started = performance.now();
  try {
    const cases = with_bytes(cases_bytes, (at, n) => core._zirpo_check_set_cases(at, n));
    if (cases < 0) {
      say(`Testfilen har en fejl: ${core.UTF8ToString(core._zirpo_check_text())}`);
      return;
    }
    const per_folder = $('pupils').value === 'folder' ? 1 : 0;
    const name = c_string($('name').value.trim());
    const count = with_bytes(new TextEncoder().encode(listing(entries)),
      (at, n) => core._zirpo_check_select(at, n, per_folder, name));
    core._free(name);
    if (per_folder ? core._zirpo_check_pupils() === 0 : count === 0) {
      say(per_folder ? 'Ingen elevmapper i klassens mappe' : 'Ingen .zpa-filer fundet');
      return;
    }
    const by_path = new Map(entries.filter(e => !e.directory).map(e => [e.path, e.file]));
    const max_steps = Math.max(1, Math.floor(Number($('max-steps').value) || 5000000));
    $('progress').hidden = false;
    $('progress').max = count;
    $('progress').value = 0;
    say(`Retter ${count} filer …`);
    await check_files(count,
      i => by_path.get(core.UTF8ToString(core._zirpo_check_file_source(i))),
      i => core.UTF8ToString(core._zirpo_check_file_shown(i)),
      max_steps,
      (i, result) => with_bytes(result, (at, n) => core._zirpo_check_put_result(i, at, n)));
    const summary = answer_text(core._zirpo_check_report(0, 0, max_steps));
    last = { max_steps };
    $('summary').textContent = summary;
    $('results').hidden = false;
    const all_passed = core._zirpo_check_passed() === 1;
    say(`${count} filer rettet${all_passed ? ': alle bestod' : ''}`);
    test_view.summary = summary;
    test_view.ms = performance.now() - started;
    test_view.checks++;
    test_view.done = true;
  } catch (e) {
    say(`Rettelsen mislykkedes: ${e.message}`);
  } finally {
    $('progress').hidden = true;
    update_button();
  }
}
$('check').addEventListener('click', check);

function download_csv(kind, name) {
  if (!last) return;
  const excel = $('excel').checked ? 1 : 0;
  const length = core._zirpo_check_report(kind, excel, last.max_steps);
  const at = core._zirpo_check_data();
  const bytes = core.HEAPU8.slice(at, at + length);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv;charset=utf-8' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
$('csv').addEventListener('click', () => download_csv(2, 'resultater.csv'));
$('csv-cases').addEventListener('click', () => download_csv(3, 'tilfaelde.csv'));
