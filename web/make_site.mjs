// The last step of the site's build, run by node in the site folder:
// - service_worker.js with the site's version (a hash of all its files)
//   and the list of files the worker keeps for visits without the network;
// - the self-contained pages for use from a disk (file://): each page of
//   SINGLE_FILES with its style, its scripts (the page's modules bundled
//   into one) and what it would fetch (WebAssembly, the font, a worker's
//   script) inlined, and the font's notice and licence text in the page
//   itself where the page shows the font.
//
//   node make_site.mjs SOURCE_DIR SITE_DIR

import { readFileSync, writeFileSync, readdirSync, statSync } from 'node:fs';
import { createHash } from 'node:crypto';
import path from 'node:path';

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error('usage: node make_site.mjs SOURCE_DIR SITE_DIR');
  process.exit(2);
}
const read = name => readFileSync(path.join(site, name), 'utf8');
const base64 = name => readFileSync(path.join(site, name)).toString('base64');

// A page of the site, its self-contained file, and the script that gives
// the page what it would otherwise fetch (run before the page's scripts).
// Another page goes in as a row of its own.
const SINGLE_FILES = [
  {
    page: 'index.html', file: 'zirpo.html',
    // The files page_files.js reads, as base64.
    inline: () => `window.zirpo_inline_files = ${JSON.stringify({ 'zirpo.wasm': base64('zirpo.wasm'), 'cp865-8x16.psf': base64('cp865-8x16.psf') })};`,
  },
  {
    page: 'check.html', file: 'zirpo-check.html',
    // The worker's scripts and the checker's WebAssembly, as check_page.js takes them.
    inline: () => `window.zirpo_inline_check = { core_js: ${JSON.stringify(read('zirpo_check.js'))}, ` +
      `worker_js: ${JSON.stringify(read('check_worker.js'))}, ` +
      `wasm: Uint8Array.from(atob('${base64('zirpo_check.wasm')}'), c => c.charCodeAt(0)) };`,
  },
];
// What the build writes here, and what only the disk's copy needs.
const NOT_KEPT_OFFLINE = new Set(['service_worker.js', ...SINGLE_FILES.map(single => single.file)]);

function site_files(dir = '') {
  const files = [];
  for (const name of readdirSync(path.join(site, dir)).sort()) {
    const relative = dir ? `${dir}/${name}` : name;
    if (statSync(path.join(site, relative)).isDirectory()) files.push(...site_files(relative));
    else if (!NOT_KEPT_OFFLINE.has(relative)) files.push(relative);
  }
  return files;
}

function write_service_worker() {
  const files = site_files();
  const hash = createHash('sha256');
  for (const file of files) hash.update(file).update('\0').update(readFileSync(path.join(site, file)));
  hash.update(readFileSync(path.join(source, 'service_worker.js')));
  const worker = readFileSync(path.join(source, 'service_worker.js'), 'utf8')
    .replace('@ZIRPO_SITE_VERSION@', hash.digest('hex').slice(0, 16))
    .replace('@ZIRPO_SITE_FILES@', files.map(f => JSON.stringify(f)).join(', '));
  writeFileSync(path.join(site, 'service_worker.js'), worker);
}

// ---- Bundling the page's modules: each module becomes a function that
// returns its exports; an import becomes a destructuring of them. The
// modules use only `import { a, b as c } from './x.js'` and `export`
// before a function, class, const or let.
const IMPORT = /^import\s*\{([^}]*)\}\s*from\s*'\.\/([\w.-]+)';?[ \t]*$/gm;
const EXPORT = /^export\s+(?:async\s+)?(?:function\*?|class|const|let)\s+([A-Za-z_$][\w$]*)/gm;

function bundle(entry) {
  const order = [];
  const seen = new Set();
  const visit = (name, chain) => {
    if (chain.includes(name)) throw new Error(`import cycle: ${[...chain, name].join(' -> ')}`);
    if (seen.has(name)) return;
    const code = read(name);
    for (const [, , dependency] of code.matchAll(IMPORT)) visit(dependency, [...chain, name]);
    seen.add(name);
    order.push(name);
  };
  visit(entry, []);
  const variable = name => `module_${name.replace(/\W/g, '_')}`;
  const parts = [];
  for (const name of order) {
    let code = read(name);
    const exported = [...code.matchAll(EXPORT)].map(m => m[1]);
    code = code.replace(IMPORT, (_, names, dependency) => {
      const fields = names.split(',').map(n => n.trim()).filter(Boolean)
        .map(n => n.replace(/^([\w$]+)\s+as\s+([\w$]+)$/, '$1: $2'));
      return `const { ${fields.join(', ')} } = ${variable(dependency)};`;
    });
    code = code.replace(/^export\s+/gm, '');
    if (/^\s*(import|export)\b/m.test(code)) throw new Error(`${name}: an import or export the bundler does not know`);
    parts.push(`// ---- ${name}\nconst ${variable(name)} = (() => {\n${code}\nreturn { ${exported.join(', ')} };\n})();`);
  }
  return parts.join('\n');
}

// Text inside a <script> element must not close it.
const script_text = code => code.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const html_text = text => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function replace_once(html, pattern, replacement, what) {
  let found = 0;
  const result = html.replace(pattern, (...match) => {
    found++;
    return typeof replacement === 'function' ? replacement(...match) : replacement;
  });
  if (found !== 1) throw new Error(`${what}: found ${found} times, expected once`);
  return result;
}

function single_file({ page, inline }) {
  let html = read(page);
  html = replace_once(html, /<link rel="stylesheet" href="([\w.-]+)">/g,
    (_, css) => `<style>\n${read(css)}</style>`, 'the style sheet');
  // Nothing to fetch: no preload, no manifest (an app is installed from the served site).
  html = html.replace(/<link rel="(preload|manifest)"[^>]*>\n?/g, '');
  html = html.replace(/<link rel="icon" href="([\w./-]+\.png)">/g,
    (_, icon) => `<link rel="icon" href="data:image/png;base64,${readFileSync(path.join(site, icon)).toString('base64')}">`);
  html = html.replace(/<script id="file-check">[\s\S]*?<\/script>\n?/, '');
  // Pages of the site that this file does not carry are not linked.
  html = html.replace(/<p id="teacher">[\s\S]*?<\/p>\n?/, '');
  html = replace_once(html, /<script src="([\w.-]+)"><\/script>/g,
    (_, script) => `<script>${script_text(inline())}</script>\n<script>\n${script_text(read(script))}\n</script>`,
    'the program\'s script');
  html = replace_once(html, /<script type="module" src="([\w.-]+)"><\/script>/g,
    (_, entry) => `<script type="module">\n${script_text(bundle(entry))}\n</script>`, 'the page\'s module');
  if (!html.includes('<a href="FONT-NOTICE.txt"')) return html;
  // The font's notice and its licence travel inside the file.
  html = replace_once(html, /<a href="FONT-NOTICE.txt"/g, '<a href="#font-licence"', 'the link to the font\'s notice');
  html = replace_once(html, /<\/main>/g, '</main>\n<footer id="font-licence">\n' +
    `<h2>Skrifttypen cp865-8x16</h2>\n<pre>${html_text(read('FONT-NOTICE.txt'))}</pre>\n` +
    '<p>I denne ene fil ligger skrifttypen uændret som data (base64) ved siden af ZIRPO\'s kode, ' +
    'stadig under GPL-2 som ovenfor; ZIRPO\'s egen kode er MIT-licenseret.</p>\n' +
    `<details><summary>GNU General Public License, version 2</summary>\n<pre>${html_text(read('GPL-2.txt'))}</pre></details>\n` +
    '</footer>', 'the end of the page\'s main part');
  return html;
}

write_service_worker();
for (const single of SINGLE_FILES) writeFileSync(path.join(site, single.file), single_file(single));
