// Upload: files, or a whole folder, from the computer into the current
// directory of drive C:. Only the last part of a file's name counts (a
// name never reaches outside the current directory); a folder keeps its
// files' places below it. Texts are converted as text_files.js says.

import { to_drive_bytes, describe_conversion } from './text_files.js';

// Load reads at most 1 MiB of a file: a larger one (a film, a disk image in
// a folder) would only fill the browser's storage.
export const MAX_UPLOAD_BYTES = 1 << 20;

// A name part as drive C: can hold it: "\", "/" and ":" (which separate
// DOS paths), control codes and characters code page 865 lacks become "_";
// blanks and dots at the end go, as DOS drops them. Empty when nothing
// usable is left, or when only dots were there ("." and "..").
export function safe_name_part(part, to_cp865) {
  let out = '';
  for (const ch of part.normalize('NFC')) {  // macOS names hold Å as A and a combining ring
    const code = ch.codePointAt(0);
    const bad = code < 32 || (code >= 0x7F && code < 0xA0) || '\\/:'.includes(ch) || to_cp865(code) < 0;
    out += bad ? '_' : ch;
  }
  out = out.replace(/[. ]+$/, '');
  if (/^[. ]*$/.test(out)) return '';
  // Load's name field holds 80 characters: a longer name keeps its end.
  const chars = [...out];
  if (chars.length > 80) {
    const dot = out.lastIndexOf('.');
    const extension = dot > 0 && out.length - dot <= 5 ? out.slice(dot) : '';
    out = chars.slice(0, 80 - [...extension].length).join('') + extension;
  }
  return out;
}

// Where an uploaded file goes, as name parts below the current directory:
// the file's own name reduced to its last part, or, from a folder upload,
// its path in the folder, every part made safe and empty or "."/".." parts
// left out. Empty when the name is unusable.
export function upload_parts(file, to_cp865) {
  const relative = file.webkitRelativePath || '';
  const path = relative || file.name || '';
  const parts = path.split(/[\\/]/);
  const name = safe_name_part(parts.pop(), to_cp865);
  if (!name) return [];
  const folders = relative ? parts.map(p => safe_name_part(p, to_cp865)).filter(p => p) : [];
  return [...folders, name];
}

// The entry of `directory` that `name` names, in any case, or the name itself.
function entry_name(FS, directory, name) {
  const wanted = name.toUpperCase();
  return FS.readdir(directory).find(n => n !== '.' && n !== '..' && n.toUpperCase() === wanted) || name;
}

function kind(FS, path) {
  try {
    return FS.isDir(FS.stat(path).mode) ? 'directory' : 'file';
  } catch (e) {
    return null;
  }
}

// Puts the files below `directory` (a path of the in-memory file system)
// and stores them. `confirm(names)` is asked once about the files that
// would be replaced; those are left as they are on no. Returns what
// happened, for upload_report.
export async function upload_files({ FS, drive, directory, files, to_cp865, confirm }) {
  await drive.sync();  // what every tab has stored
  const planned = [];
  const problems = [];
  for (const file of files) {
    const parts = upload_parts(file, to_cp865);
    const shown = (file.webkitRelativePath || file.name || '').replace(/\//g, '\\');
    if (parts.length === 0) {
      problems.push(`"${shown}" er ikke et navn, en fil kan have`);
      continue;
    }
    if (file.size > MAX_UPLOAD_BYTES) {
      problems.push(`${shown} er over 1 MB og er ikke lagt i drev C:`);
      continue;
    }
    // The folders on the way, matched in any case as the program matches names.
    let path = directory;
    const names = [];
    let blocked = false;
    for (const part of parts.slice(0, -1)) {
      const name = entry_name(FS, path, part);
      path = `${path}/${name}`;
      names.push(name);
      if (kind(FS, path) === 'file') {
        problems.push(`${names.join('\\')} er en fil, ikke en mappe`);
        blocked = true;
        break;
      }
      if (kind(FS, path) === null) FS.mkdir(path);
    }
    if (blocked) continue;
    const name = entry_name(FS, path, parts[parts.length - 1]);
    names.push(name);
    const target = `${path}/${name}`;
    const existing = kind(FS, target);
    if (existing === 'directory') {
      problems.push(`der er en mappe med navnet ${names.join('\\')}`);
      continue;
    }
    planned.push({ file, target, shown: names.join('\\'), replaces: existing === 'file' });
  }

  const replaced = planned.filter(p => p.replaces).map(p => p.shown);
  const keep_old = replaced.length > 0 && !confirm(replaced);
  const stored = [];
  const notes = [];
  for (const item of planned) {
    if (item.replaces && keep_old) continue;
    const result = to_drive_bytes(new Uint8Array(await item.file.arrayBuffer()), to_cp865);
    FS.writeFile(item.target, result.bytes);
    stored.push(item.shown);
    const note = describe_conversion(result);
    if (note) notes.push(`${item.shown}: ${note}`);
  }
  const ok = await drive.store();
  return { ok, stored, notes, problems };
}

// At most `most` of the items, and how many more there are.
function some_of(items, most, more) {
  if (items.length <= most) return items;
  return [...items.slice(0, most), more(items.length - most)];
}

// The status line after an Upload; a long list is cut short.
export function upload_report({ ok, stored, notes, problems }, where) {
  const parts = [];
  if (stored.length && ok) {
    const names = stored.length > 12 ? `${stored.slice(0, 12).join(', ')} og ${stored.length - 12} filer mere` : stored.join(', ');
    parts.push(`Lagt i ${where}: ${names}`);
  } else if (stored.length) {
    parts.push('Filerne kunne ikke gemmes i browseren');
  }
  if (ok) parts.push(...some_of(notes, 8, n => `${n} filer mere er omsat`));
  parts.push(...some_of(problems, 8, n => `${n} filer mere er ikke lagt i drev C:`));
  if (parts.length === 0) return 'Intet lagt i drev C:';
  return parts.join('. ');
}
