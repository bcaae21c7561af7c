// Builds the page into a folder of static files:
//
//     node web/build.mjs MODULES-FOLDER SITE-FOLDER
//
// The programs are those of cmake/programs.cmake; MODULES-FOLDER holds each one's
// NAME.wasm and graph.wasm (web/graph/graph.cpp), all built for WASI. SITE-FOLDER gets
// index.html, the bundled script, worker and style (esbuild, from the packages in
// node_modules), the service worker, the app manifest and icons, the modules in modules/ and
// the manual pages in man/ as HTML (groff -Thtml) and as text for the terminal (groff -Tutf8,
// at two widths). The page learns each program's purpose
// from its manual page's NAME line and its example from its golden case whose comment begins
// "The usage example". The service worker's cache is named by a digest of every other file,
// so that each release has a cache of its own.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

import { build } from 'esbuild';

import { programList } from './programs.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const [modules, site] = process.argv.slice(2);
if (!modules || !site) {
  console.error('usage: node web/build.mjs MODULES-FOLDER SITE-FOLDER');
  process.exit(2);
}

const programs = programList(join(web, '..'));

// The release's number: project(sixbyte VERSION x.y.z) in CMakeLists.txt.
const release = /^project\(sixbyte\s+VERSION\s+([0-9.]+)/m.exec(
  readFileSync(join(web, '..', 'CMakeLists.txt'), 'utf8'),
)?.[1];
if (!release) {
  throw new Error('CMakeLists.txt has no project(sixbyte VERSION ...)');
}

// The manual page as the terminal shows it: groff's text for a width, its overstruck
// characters (bold: X backspace X, underlined: _ backspace X) as the terminal's bold and
// underline.
function manualText(name, width) {
  const text = execFileSync(
    'groff',
    ['-Tutf8', '-man', `-rLL=${width}n`, join(web, '..', 'man', `${name}.1`)],
    { encoding: 'utf8' },
  );
  return text
    .replace(/_\x08(.)/gu, '\x1b[4m$1\x1b[24m')
    .replace(/(.)\x08\1/gu, '\x1b[1m$1\x1b[22m')
    .replace(/\x1b\[24m\x1b\[4m|\x1b\[22m\x1b\[1m/g, '')
    .replace(/\n/g, '\r\n');
}

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, 'modules'), { recursive: true });
mkdirSync(join(site, 'man'), { recursive: true });
mkdirSync(join(site, 'icons'), { recursive: true });

// The manual pages as text for the terminal: for its 80 columns, and for a phone's narrow
// view of them (main.js picks one by the columns that show).
const MANUAL_WIDTHS = [
  ['', 78],
  ['-narrow', 40],
];

const bundle = (entryPoints, define = {}) =>
  build({
    entryPoints,
    outdir: site,
    bundle: true,
    format: 'esm',
    target: 'es2022',
    minify: true,
    legalComments: 'linked',
    logLevel: 'warning',
    define,
  });

await bundle(
  [
    { in: join(web, 'src/main.js'), out: 'app' },
    { in: join(web, 'src/style.css'), out: 'app' },
    { in: join(web, 'src/worker.js'), out: 'worker' },
  ],
  { SIXBYTE_PROGRAMS: JSON.stringify(programs), SIXBYTE_RELEASE: JSON.stringify(release) },
);
for (const file of ['index.html', 'manifest.webmanifest']) {
  copyFileSync(join(web, file), join(site, file));
}
for (const icon of readdirSync(join(web, 'icons')).filter((file) => /\.(png|svg)$/.test(file))) {
  copyFileSync(join(web, 'icons', icon), join(site, 'icons', icon));
}
copyFileSync(join(modules, 'graph.wasm'), join(site, 'modules', 'graph.wasm'));
for (const { name } of programs) {
  copyFileSync(join(modules, `${name}.wasm`), join(site, 'modules', `${name}.wasm`));
  // The same page gives the same file: groff's line with the time of rendering goes.
  const html = execFileSync('groff', ['-Thtml', '-man', join(web, '..', 'man', `${name}.1`)], {
    encoding: 'utf8',
  }).replace(/^<!-- CreationDate: .*-->\n/m, '');
  writeFileSync(join(site, 'man', `${name}.html`), html);
  for (const [suffix, width] of MANUAL_WIDTHS) {
    writeFileSync(join(site, 'man', `${name}${suffix}.txt`), manualText(name, width));
  }
}

// The service worker last: it keeps the files above, and its cache's name is their digest.
const files = [];
const collect = (folder) => {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) {
      collect(path);
    } else {
      files.push(relative(site, path));
    }
  }
};
collect(site);
files.sort();
const digest = createHash('sha256');
for (const file of files) {
  digest.update(`${file}\0`).update(readFileSync(join(site, file)));
}
const version = digest.digest('hex').slice(0, 16);
writeFileSync(join(site, 'version.txt'), `${version}\n`);
await bundle([{ in: join(web, 'src/sw.js'), out: 'sw' }], {
  SIXBYTE_VERSION: JSON.stringify(version),
  SIXBYTE_FILES: JSON.stringify(['./', ...files, 'version.txt']),
});
console.log(`page built in ${site} (version ${release}, digest ${version})`);
