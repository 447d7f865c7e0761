// Drive C: kept in the browser: the files under one directory of the
// program's in-memory file system, stored in IndexedDB so that they are
// still there after the tab is closed. `store` writes what changed since
// the last store in one transaction and resolves only when the browser has
// committed it durably; when it fails, the directory is put back to what is
// stored, so nothing the user saw saved is lost and nothing unsaved seems
// stored.
//
// Every tab of the site works on the one stored drive: `sync` makes the
// directory what is stored now, and a store that would replace an entry
// another tab has stored since this tab last looked is refused as a whole,
// so that no tab writes over another's file unasked.

const DATABASE = 'zirpo';
const FILES = 'files';  // key: path under the root; value: { directory } or { data }

function request_done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error || new Error('IndexedDB request failed'));
  });
}

function open_database(indexed_db) {
  if (!indexed_db) return Promise.reject(new Error('no IndexedDB in this browser'));
  let request;
  try {
    request = indexed_db.open(DATABASE, 1);
  } catch (e) {
    return Promise.reject(e);
  }
  request.onupgradeneeded = () => request.result.createObjectStore(FILES);
  return request_done(request);
}

function same_bytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

function same_entry(a, b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  if (a.directory || b.directory) return !!a.directory === !!b.directory;
  return same_bytes(a.data, b.data);
}

// The browser's IndexedDB, or null: some browsers throw on the very
// access for a page opened from the disk or in a private window.
function browser_indexed_db() {
  try {
    return globalThis.indexedDB || null;
  } catch (e) {
    return null;
  }
}

export class DriveStore {
  constructor(FS, root, indexed_db = browser_indexed_db()) {
    this.FS = FS;
    this.root = root;
    this.indexed_db = indexed_db;
    this.database = null;
    this.stored = new Map();  // what IndexedDB holds, path under root -> entry
    this.available = false;
    this.stored_elsewhere = null;  // after a refused store: the path another tab stored meanwhile
    this.queue = Promise.resolve();  // stores run one after the other
    this.unstored = new Map();  // path under root -> the bytes of a file whose store failed
    this.last_unstored = null;
  }

  // Makes the root and puts the stored files into it. False when the
  // browser's storage cannot be used (the files then live only in memory).
  async load() {
    this.FS.mkdirTree(this.root);
    try {
      this.database = await open_database(this.indexed_db);
      const transaction = this.database.transaction(FILES, 'readonly');
      const store = transaction.objectStore(FILES);
      const [keys, values] = await Promise.all([request_done(store.getAllKeys()), request_done(store.getAll())]);
      const entries = keys.map((key, i) => [key, values[i]]).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
      for (const [path, entry] of entries) {
        this.put_local(path, entry);
        this.stored.set(path, entry);
      }
      this.available = true;
    } catch (e) {
      console.warn('ZIRPO: the browser storage cannot be used:', e);
      this.available = false;
    }
    return this.available;
  }

  // Everything stored now, path -> entry.
  async read_stored() {
    const transaction = this.database.transaction(FILES, 'readonly');
    const store = transaction.objectStore(FILES);
    const [keys, values] = await Promise.all([request_done(store.getAllKeys()), request_done(store.getAll())]);
    return new Map(keys.map((key, i) => [key, values[i]]));
  }

  // Makes the directory what is stored now, with what other tabs stored
  // since; entries that are not stored go. True when that could be read.
  sync() {
    if (!this.database) return Promise.resolve(false);
    const run = this.queue.then(() => this.sync_now());
    this.queue = run.catch(() => false);
    return run;
  }

  async sync_now() {
    let stored;
    try {
      stored = await this.read_stored();
    } catch (e) {
      console.warn('ZIRPO: reading the stored files failed:', e);
      return false;
    }
    const local = this.local_entries();
    this.stored = stored;
    this.restore(local);
    return true;
  }

  // Every entry under the root, as it is in memory now.
  local_entries() {
    const entries = new Map();
    const walk = (relative) => {
      const path = relative ? `${this.root}/${relative}` : this.root;
      for (const name of this.FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const child = relative ? `${relative}/${name}` : name;
        const full = `${this.root}/${child}`;
        if (this.FS.isDir(this.FS.stat(full).mode)) {
          entries.set(child, { directory: true });
          walk(child);
        } else {
          entries.set(child, { data: this.FS.readFile(full) });
        }
      }
    };
    walk('');
    return entries;
  }

  put_local(path, entry) {
    const full = `${this.root}/${path}`;
    if (entry.directory) this.FS.mkdirTree(full);
    else this.FS.writeFile(full, entry.data);
  }

  // Puts the directory back to what is stored.
  restore(local) {
    const paths = [...local.keys()].sort().reverse();  // files before their directories
    for (const path of paths) {
      const stored = this.stored.get(path);
      if (same_entry(stored, local.get(path))) continue;
      if (stored && !stored.directory && !local.get(path).directory) continue;  // rewritten below
      const full = `${this.root}/${path}`;
      try {
        if (local.get(path).directory) this.FS.rmdir(full);
        else this.FS.unlink(full);
      } catch (e) {
        console.warn('ZIRPO: could not take back', full, e);
      }
    }
    const stored_paths = [...this.stored.keys()].sort();
    for (const path of stored_paths) {
      if (same_entry(this.stored.get(path), local.get(path))) continue;
      this.put_local(path, this.stored.get(path));
    }
  }

  // Stores what changed; true once it is committed durably.
  store() {
    const run = this.queue.then(() => this.store_now());
    this.queue = run.catch(() => false);
    return run;
  }

  async store_now() {
    this.stored_elsewhere = null;
    const local = this.local_entries();
    const puts = [...local].filter(([path, entry]) => !same_entry(this.stored.get(path), entry));
    const deletes = [...this.stored.keys()].filter(path => !local.has(path));
    if (puts.length === 0 && deletes.length === 0) return true;
    try {
      if (!this.database) throw new Error('no browser storage');
      await new Promise((resolve, reject) => {
        const transaction = this.database.transaction(FILES, 'readwrite', { durability: 'strict' });
        let failure = null;
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(failure || transaction.error || new Error('the transaction was aborted'));
        transaction.onerror = (e) => e.preventDefault();  // the abort that follows reports it
        const give_up = (e) => {
          failure = e;
          try { transaction.abort(); } catch (ignored) { /* already finished */ }
          reject(e);
        };
        try {
          const files = transaction.objectStore(FILES);
          const write = () => {
            try {
              for (const [path, entry] of puts) files.put(entry.directory ? { directory: true } : { data: entry.data }, path);
              for (const path of deletes) files.delete(path);
            } catch (e) {
              give_up(e);
            }
          };
          // Within the transaction, so that no other tab's store comes between.
          let unchecked = puts.length;
          if (unchecked === 0) write();
          for (const [path] of puts) {
            const request = files.get(path);
            request.onsuccess = () => {
              if (failure) return;
              if (!same_entry(request.result, this.stored.get(path))) {
                const conflict = new Error(`${path} was stored meanwhile by another tab`);
                conflict.path = path;
                give_up(conflict);
                return;
              }
              if (--unchecked === 0) write();
            };
          }
        } catch (e) {
          give_up(e);
        }
      });
    } catch (e) {
      console.warn('ZIRPO: storing the files failed:', e);
      if (e.path) this.stored_elsewhere = e.path;
      this.restore(local);
      // What could not be stored can still be downloaded.
      for (const [path, entry] of puts) {
        if (entry.directory) continue;
        this.unstored.set(path, entry.data);
        this.last_unstored = path;
      }
      await this.sync_now();  // and take in what the other tabs stored
      return false;
    }
    for (const [path, entry] of puts) this.stored.set(path, entry);
    for (const path of deletes) this.stored.delete(path);
    return true;
  }
}

// Asks the browser to keep the site's storage when it runs short of room
// (once per page). Resolves to true when the storage is kept, false when
// the browser refused, null when it cannot be asked.
let keep_request = null;
export function keep_storage(storage = globalThis.navigator && globalThis.navigator.storage) {
  if (!keep_request) {
    keep_request = (async () => {
      if (!storage || typeof storage.persist !== 'function') return null;
      try {
        if (typeof storage.persisted === 'function' && await storage.persisted()) return true;
        return await storage.persist();
      } catch (e) {
        console.warn('ZIRPO: asking to keep the storage failed:', e);
        return null;
      }
    })();
  }
  return keep_request;
}
