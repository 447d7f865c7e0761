// The pupils' files as the teacher hands them to the check page: a folder
// chosen with the folder picker, or dragged onto the page. Either gives
// the same list: every folder and file under the chosen folder, each path
// starting with the folder's own name, "/" between the parts.

// From the folder picker (<input type="file" webkitdirectory>): files only;
// the folders are those their paths pass through. A folder with nothing in
// it is not there (the browser does not list it).
export function entries_from_picker(file_list) {
  const files = [...file_list].filter(f => f.webkitRelativePath);
  const folders = new Set();
  for (const f of files) {
    const parts = f.webkitRelativePath.split('/');
    for (let i = 1; i < parts.length; i++) folders.add(parts.slice(0, i).join('/'));
  }
  return [
    ...[...folders].map(path => ({ path, directory: true })),
    ...files.map(file => ({ path: file.webkitRelativePath, directory: false, file })),
  ];
}

// From a drop: the folder's entries, empty folders too. Null when the drop
// held no single folder.
export async function entries_from_drop(data_transfer) {
  const items = [...data_transfer.items].filter(i => i.kind === 'file').map(i => i.webkitGetAsEntry && i.webkitGetAsEntry());
  const folders = items.filter(e => e && e.isDirectory);
  if (folders.length !== 1) return null;
  const out = [];
  await walk(folders[0], folders[0].name, out);
  return out;
}

async function walk(directory, path, out) {
  out.push({ path, directory: true });
  const reader = directory.createReader();
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (batch.length === 0) break;  // readEntries gives a folder's entries a batch at a time
    for (const entry of batch) {
      const child = `${path}/${entry.name}`;
      if (entry.isDirectory) await walk(entry, child, out);
      else out.push({ path: child, directory: false, file: await new Promise((r, e) => entry.file(r, e)) });
    }
  }
}

// The list as the check's core reads it: a line per entry, "d " or "f "
// and the path. A name holding a line break cannot be listed and is left out.
export function listing(entries) {
  return entries.filter(e => !e.path.includes('\n')).map(e => `${e.directory ? 'd' : 'f'} ${e.path}\n`).join('');
}
