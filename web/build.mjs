// Builds the page into a folder of static files:
//
//     node web/build.mjs MODULES-FOLDER SITE-FOLDER
//
// MODULES-FOLDER holds zerofind.wasm, areacalc.wasm, linpair.wasm and curveplot.wasm (a
// build with cmake/wasm32-wasi.cmake); SITE-FOLDER gets index.html, the bundled script,
// worker and style (esbuild, from the packages in node_modules), the service worker, the
// modules in modules/ and the manual pages as HTML in man/ (groff -Thtml).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { build } from 'esbuild';

const PROGRAMS = ['zerofind', 'areacalc', 'linpair', 'curveplot'];
const web = dirname(fileURLToPath(import.meta.url));
const [modules, site] = process.argv.slice(2);
if (!modules || !site) {
  console.error('usage: node web/build.mjs MODULES-FOLDER SITE-FOLDER');
  process.exit(2);
}

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, 'modules'), { recursive: true });
mkdirSync(join(site, 'man'), { recursive: true });

await build({
  entryPoints: [
    { in: join(web, 'src/main.js'), out: 'app' },
    { in: join(web, 'src/style.css'), out: 'app' },
    { in: join(web, 'src/worker.js'), out: 'worker' },
    { in: join(web, 'src/sw.js'), out: 'sw' },
  ],
  outdir: site,
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  legalComments: 'linked',
  logLevel: 'warning',
});
copyFileSync(join(web, 'index.html'), join(site, 'index.html'));

for (const name of PROGRAMS) {
  copyFileSync(join(modules, `${name}.wasm`), join(site, 'modules', `${name}.wasm`));
  // The same page gives the same file: groff's line with the time of rendering goes.
  const html = execFileSync('groff', ['-Thtml', '-man', join(web, '..', 'man', `${name}.1`)], {
    encoding: 'utf8',
  }).replace(/^<!-- CreationDate: .*-->\n/m, '');
  writeFileSync(join(site, 'man', `${name}.html`), html);
}
console.log(`page built in ${site}`);
