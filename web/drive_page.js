// The page's controls for drive C: beside the screen: Upload (files or a
// whole folder), a new folder, Download (as stored, or as UTF-8 for other
// programs), a link that shares the program, and the note that Download
// keeps a copy where the browser will not promise to keep its storage.

import { upload_files, upload_report, safe_name_part } from './upload.js';
import { to_utf8_bytes, local_line_end } from './text_files.js';
import { share_fragment, read_fragment, holds_program } from './share.js';
import { keep_storage } from './storage.js';

// `page` gives: module() and drive() (null before the program has started),
// to_cp865(code), from_cp865 (a table), say(text), focus_screen().
export function drive_controls(page, document_ = document, window_ = window) {
  const $ = id => document_.getElementById(id);
  const say = page.say;

  function started() {
    if (page.module() && page.drive()) return true;
    say('ZIRPO er ikke startet endnu');
    return false;
  }

  // A code page 865 text of the program as page text.
  function unicode(bytes) {
    return [...bytes].map(b => String.fromCodePoint(page.from_cp865[b])).join('');
  }

  function answer_bytes(pointer) {
    const module_ = page.module();
    const length = module_._zirpo_web_answer_length();
    return module_.HEAPU8.slice(pointer, pointer + length);
  }

  function current_directory() {
    const module_ = page.module();
    return module_.UTF8ToString(module_._zirpo_web_current_directory_path());
  }

  function dos_directory(path) {
    const rest = path.slice(page.drive().root.length).replace(/\//g, '\\');
    return `C:${rest || '\\'}`;
  }

  // ---- Upload.
  function replace_question(names) {
    const question = names.length === 1
      ? `${names[0]} findes allerede. Overskriv?`
      : `Disse filer findes allerede: ${names.join(', ')}. Overskriv dem?`;
    return window_.confirm(question);
  }

  async function upload(files) {
    if (!started()) return;
    const directory = current_directory();
    const result = await upload_files({
      FS: page.module().FS, drive: page.drive(), directory, files, to_cp865: page.to_cp865, confirm: replace_question,
    });
    say(upload_report(result, dos_directory(directory)));
    if (result.ok && result.stored.length) lasting_storage();
  }

  for (const [button, input] of [['upload', 'upload-files'], ['upload-folder', 'upload-folder-files']]) {
    const picker = $(input);
    $(button).addEventListener('click', () => picker.click());
    picker.addEventListener('change', async () => {
      const files = [...picker.files];
      picker.value = '';
      page.focus_screen();
      if (files.length) await upload(files);
    });
  }

  // ---- A new folder in the current directory.
  async function new_folder() {
    if (!started()) return;
    const directory = current_directory();
    const where = dos_directory(directory);
    const typed = window_.prompt(`Navn på den nye mappe i ${where}:`, '');
    if (typed === null || typed.trim() === '') return;
    const name = safe_name_part(typed.trim().toUpperCase(), page.to_cp865);
    if (!name) {
      say(`"${typed}" kan ikke være navnet på en mappe`);
      return;
    }
    const drive = page.drive();
    await drive.sync();
    const FS = page.module().FS;
    if (FS.readdir(directory).some(n => n.toUpperCase() === name.toUpperCase())) {
      say(`Der er allerede noget, der hedder ${name}, i ${where}`);
      return;
    }
    FS.mkdir(`${directory}/${name}`);
    if (await drive.store()) {
      say(`Mappen ${name} er lavet i ${where}: ChangeDir går derind`);
      lasting_storage();
    } else {
      say('Mappen kunne ikke gemmes i browseren');
    }
  }
  $('new-folder').addEventListener('click', async () => {
    await new_folder();
    page.focus_screen();
  });

  // ---- Download: the file last loaded or saved, as it is stored now.
  async function download(as_utf8) {
    const module_ = started() ? page.module() : null;
    const drive = module_ ? page.drive() : null;
    let path = module_ ? module_.UTF8ToString(module_._zirpo_web_current_file_path()) : '';
    // After a Save the browser refused to store, that file.
    if (!path && drive && drive.last_unstored) path = `${drive.root}/${drive.last_unstored}`;
    if (!path) {
      if (module_) say('Ingen fil endnu: brug Load eller Save først');
      return;
    }
    await drive.sync();
    let data;
    try {
      data = module_.FS.readFile(path);
    } catch (e) {
      // The bytes the refused Save would have stored.
      data = path.startsWith(`${drive.root}/`) ? drive.unstored.get(path.slice(drive.root.length + 1)) : undefined;
      if (!data) {
        say('Filen findes ikke længere');
        return;
      }
    }
    const name = path.slice(path.lastIndexOf('/') + 1);
    const blob = as_utf8
      ? new Blob([to_utf8_bytes(data, page.from_cp865, local_line_end(window_.navigator))], { type: 'text/plain;charset=utf-8' })
      : new Blob([data], { type: 'application/octet-stream' });
    const link = document_.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document_.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  $('download').addEventListener('click', async () => {
    page.focus_screen();
    await download(false);
  });
  $('download-utf8').addEventListener('click', async () => {
    page.focus_screen();
    await download(true);
  });

  // ---- Share: a link with the program in it.
  async function share() {
    if (!started()) return;
    const module_ = page.module();
    const bytes = answer_bytes(module_._zirpo_web_program_text());
    const name = unicode(answer_bytes(module_._zirpo_web_current_file_name()));
    if (bytes.every(b => b === 32 || b === 13 || b === 10)) {
      say('Der er intet program at dele: skriv det i Edit først');
      return;
    }
    // The page's address without the sharer's own settings (?mono).
    const address = window_.location.href.split('#')[0].split('?')[0];
    const url = `${address}#${await share_fragment(name, bytes, window_)}`;
    const field = $('share-link');
    field.value = url;
    $('share').hidden = false;
    let copied = false;
    try {
      await window_.navigator.clipboard.writeText(url);
      copied = true;
    } catch (e) {
      copied = false;
    }
    const what = name ? `Linket til ${name}` : 'Linket til programmet';
    // A page opened from a disk makes a link to that file on this computer.
    const file = window_.location.protocol === 'file:' ? decodeURIComponent(window_.location.pathname.split('/').pop()) : null;
    const where = file ? `; det åbner kun programmet, hvor ${file} ligger samme sted som her`
      : (copied ? ': sæt det ind, hvor det skal deles' : '');
    say(`${what} (${url.length} tegn) ${copied ? 'er kopieret' : 'står i feltet: kopier det derfra'}${where}`);
  }
  $('share-button').addEventListener('click', async () => {
    await share();
    page.focus_screen();
  });

  // A link opened in this tab while ZIRPO runs: only a fresh start takes it.
  window_.addEventListener('hashchange', () => {
    if (holds_program(window_.location.hash)) say('Linket har et program: genindlæs siden for at åbne det');
  });

  // The program of the address's link, handed to the program before it
  // starts; the link leaves the address so that a reload starts as usual.
  async function take_shared_program() {
    if (!holds_program(window_.location.hash)) return;
    let shared;
    try {
      shared = await read_fragment(window_.location.hash, window_);
    } catch (e) {
      say(e.message);
      return;
    }
    const module_ = page.module();
    const name_text = shared.name.split(/[\\/]/).pop();
    const name = safe_name_part(name_text, page.to_cp865);
    const name_bytes = [...name].map(ch => page.to_cp865(ch.codePointAt(0)));
    const memory = module_._malloc(name_bytes.length + shared.bytes.length + 1);
    module_.HEAPU8.set(name_bytes, memory);
    module_.HEAPU8.set(shared.bytes, memory + name_bytes.length);
    module_._zirpo_web_set_start_text(memory, name_bytes.length, memory + name_bytes.length, shared.bytes.length);
    module_._free(memory);
    window_.history.replaceState(null, '', window_.location.href.split('#')[0]);
    const what = name ? `Programmet ${name}` : 'Programmet';
    say(`${what} fra linket står i editoren, men er ikke gemt: brug Save`);
  }

  // ---- Lasting storage: asked at the first Save; where the browser will
  // not promise it, the page says once that Download keeps a copy.
  let told = false;
  async function lasting_storage() {
    const kept = await keep_storage(window_.navigator.storage);
    if (kept === false && !told) {
      told = true;
      $('storage-note').hidden = false;
    }
  }

  return {
    take_shared_program,
    lasting_storage,
  };
}
