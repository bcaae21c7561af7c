// The page on a phone's screen (headless chromium emulating touch screens of 360x740 and
// 400x800), the drawn graph, links, long pastes, updates and the app manifest.
//
//     node --test web/test/      (after scripts/web.sh --build-only, or with SIXBYTE_SITE)
//
// Each phone size leaves its screenshot (the greeting, curveplot's example and its graph) in
// SIXBYTE_ARTEFACTS (build-web/artefacts) as phone-WIDTHxHEIGHT.png; the timings go to
// phone-timings.json there.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../serve.mjs';
import {
  artefacts,
  breakTheSum,
  clearScreen,
  enter,
  goldenCase,
  keepTimings,
  lastExitCode,
  launch,
  paste as pasteInto,
  phonePage as phonePageOf,
  prompt,
  root,
  rowsOf,
  run,
  screen,
  shown,
  showing,
  site,
  typed,
} from './terminal.mjs';

const PHONES = [
  { width: 360, height: 740 },
  { width: 400, height: 800 },
];

let server;
let address;
let browser;
const timings = {};

before(async () => {
  ({ server } = await serve(site, 0));
  address = `http://localhost:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  keepTimings('phone-timings.json', timings);
  await browser?.close();
  server?.close();
});

// A page in a phone's context: touch, a small screen, the clipboard allowed.
const phonePage = (size, url = address, ready = prompt) =>
  phonePageOf(browser, url, size, ready);

// Waits until check() (in this process) holds, for up to 15 s.
async function until(check, what) {
  for (let waited = 0; waited < 15000; waited += 100) {
    if (await check()) {
      return;
    }
    await new Promise((wait) => setTimeout(wait, 100));
  }
  assert.fail(`waited in vain for ${what}`);
}

const tap = (page, action) => page.tap(`#keys [data-action=${action}]`);

for (const phone of PHONES) {
  describe(`on a phone of ${phone.width}x${phone.height}`, () => {
    let page;
    before(async () => {
      page = await phonePage(phone);
      timings[`promptAfterMs${phone.width}`] = Math.round(
        await page.evaluate(() => performance.now()),
      );
    });
    after(() => page.context().close());

    test('the page never scrolls sideways; the terminal pans its 80 columns at 12 px', async () => {
      await clearScreen(page);
      // A prompt row of 80 characters: the cursor at its end stays in view.
      const row = `$ echo ${'0123456789'.repeat(8).slice(0, 73)}`;
      await typed(page, row.slice(2));
      const box = await page.evaluate((text) => {
        const div = [...document.querySelectorAll('.xterm-rows > div')].find(
          (candidate) => candidate.textContent.replace(/\u00a0/g, ' ') === text,
        );
        const range = document.createRange();
        range.selectNodeContents(div);
        const region = document.getElementById('terminal');
        const cursor = document.querySelector('.xterm-cursor').getBoundingClientRect();
        return {
          rowWidth: range.getBoundingClientRect().width,
          font: parseFloat(getComputedStyle(div).fontSize),
          regionScroll: region.scrollWidth,
          scrollLeft: region.scrollLeft,
          cursor: [cursor.left, cursor.right],
          width: innerWidth,
          scrollWidth: document.documentElement.scrollWidth,
          bodyWidth: document.body.scrollWidth,
        };
      }, row);
      await page.keyboard.press('Control+U');
      await page.keyboard.press('Control+C');
      await prompt(page);
      assert.ok(box.font >= 12, `the font is ${box.font} px`);
      assert.ok(box.rowWidth <= box.regionScroll, `${box.rowWidth} in ${box.regionScroll}`);
      assert.ok(box.scrollLeft > 0, 'the region did not pan to the cursor');
      assert.ok(box.cursor[0] >= 0 && box.cursor[1] <= box.width, `the cursor at ${box.cursor}`);
      assert.equal(await page.evaluate(() => document.getElementById('terminal').scrollLeft), 0);
      assert.ok(box.scrollWidth <= box.width, `the page is ${box.scrollWidth} wide`);
      assert.ok(box.bodyWidth <= box.width, `the body is ${box.bodyWidth} wide`);
    });

    test('help breaks no word across rows', async () => {
      const rows = await run(page, 'help');
      assert.ok(rows.length > 10);
      rows.forEach((row, index) => {
        const next = rows[index + 1] ?? '';
        assert.ok(
          !(row.length === 80 && row[79] !== ' ' && /^\S/.test(next)),
          `a word broken: ${row}|${next}`,
        );
      });
    });

    test('a tap on the terminal gives it the keyboard', async () => {
      await page.evaluate(() => document.activeElement.blur());
      await page.tap('.xterm-screen');
      assert.equal(
        await page.evaluate(() => document.activeElement.className),
        'xterm-helper-textarea',
      );
    });

    test('the continue button answers the pause, the stop button breaks it', async () => {
      const { text, code } = goldenCase('zerofind/instructions_read_one_line');
      await clearScreen(page);
      await enter(page, "zerofind '?'");
      await showing(page, 'TO CONTINUE: PRESS');
      await tap(page, 'enter');
      await prompt(page);
      const pause = text.indexOf('«═╝ ') + '«═╝ '.length;
      const expected = rowsOf(`${text.slice(0, pause)}\n${text.slice(pause)}`).slice(0, -1);
      // The rows that show: the last ones of the output (a screen at 12 px holds fewer).
      const shownRows = (await screen(page)).slice(0, -1);
      assert.ok(shownRows.length > 20);
      assert.deepEqual(shownRows.slice(-20), expected.slice(-20));
      assert.equal(await lastExitCode(page), code);

      const broken = goldenCase('areacalc/instructions_break_at_pause');
      await clearScreen(page);
      await enter(page, 'areacalc ?');
      await showing(page, 'TO CONTINUE: PRESS');
      await tap(page, 'stop');
      await prompt(page);
      assert.deepEqual((await screen(page)).slice(1, -1), rowsOf(`${broken.text}^C`));
      assert.equal(await lastExitCode(page), 255);
    });

    test('the stop button ends a 10000-interval areacalc with 255', async () => {
      await breakTheSum(page, (stopAfter) => {
        const input = document.querySelector('.xterm-helper-textarea');
        input.dispatchEvent(
          new KeyboardEvent('keydown', {
            bubbles: true,
            cancelable: true,
            key: 'Enter',
            code: 'Enter',
            keyCode: 13,
          }),
        );
        setTimeout(() => document.querySelector('#keys [data-action=stop]').click(), stopAfter);
      });
    });

    test('the history buttons bring back earlier commands', async () => {
      await run(page, 'echo first');
      await run(page, 'echo second');
      await clearScreen(page);
      await tap(page, 'up');
      await tap(page, 'up');
      await tap(page, 'up');
      await tap(page, 'down');
      await shown(page, '$ echo second');
      await tap(page, 'stop');
      await prompt(page);
    });

    test('a picture of the page with the graph', async () => {
      await clearScreen(page);
      const command = "curveplot 'x^2-7*x+5' 0 10";
      await enter(page, command);
      await page.waitForFunction(
        (expected) => document.getElementById('graph').dataset.command === expected,
        command,
      );
      mkdirSync(artefacts, { recursive: true });
      await page.screenshot({ path: join(artefacts, `phone-${phone.width}x${phone.height}.png`) });
      const graph = await page.evaluate(() =>
        document.querySelector('#graph svg').getBoundingClientRect().toJSON(),
      );
      assert.ok(
        graph.left >= 0 && graph.right <= phone.width,
        `the graph spans ${graph.left} to ${graph.right}`,
      );
      await tap(page, 'graph');
      assert.equal(await page.isVisible('#graph svg'), false);
      await tap(page, 'graph');
      assert.equal(await page.isVisible('#graph svg'), true);
    });
  });
}

describe('the graph', () => {
  // A touch screen tall enough for curveplot's table and the graph below it.
  let page;
  before(async () => {
    page = await phonePage({ width: 1000, height: 1500 });
  });
  after(() => page.context().close());

  // Runs curveplot and waits for its graph; gives the graph's scale and the curve's pieces
  // (each a list of [x, y] in the page's pixels).
  async function plot(command) {
    await clearScreen(page);
    await enter(page, command);
    await prompt(page);
    const rows = await screen(page);
    await page.waitForFunction(
      (expected) => document.getElementById('graph').dataset.command === expected,
      command,
    );
    const drawn = await page.evaluate(() => {
      const svg = document.querySelector('#graph svg');
      const box = svg.getBoundingClientRect();
      const scale = Object.fromEntries(
        ['x0', 'x1', 'y0', 'y1', 'left', 'right', 'top', 'bottom'].map((key) => [
          key,
          Number(svg.dataset[key]),
        ]),
      );
      return {
        scale,
        box: { left: box.left, top: box.top },
        d: svg.querySelector('.graph-curve').getAttribute('d'),
      };
    });
    const { scale } = drawn;
    const pieces = drawn.d
      .split('M')
      .filter((piece) => piece !== '')
      .map((piece) => piece.split('L').map((point) => point.split(',').map(Number)));
    return {
      rows,
      pieces,
      toX: (x) =>
        scale.left + ((x - scale.x0) / (scale.x1 - scale.x0)) * (scale.right - scale.left),
      toY: (y) =>
        scale.bottom - ((y - scale.y0) / (scale.y1 - scale.y0)) * (scale.bottom - scale.top),
      fromX: (px) =>
        scale.x0 + ((px - scale.left) / (scale.right - scale.left)) * (scale.x1 - scale.x0),
      page: (x, y) => ({ x: drawn.box.left + x, y: drawn.box.top + y }),
    };
  }

  // The readout after the pointer rests at pixel x of the graph.
  async function readoutAt(graph, px) {
    const at = graph.page(px, 40);
    await page.mouse.move(at.x, at.y);
    return page.textContent('#graph .graph-readout');
  }

  test("the drawn values at the table's x are the table's values", async () => {
    const graph = await plot("curveplot 'sin(x)' 0 10");
    const table = graph.rows
      .map((row) => /^ +(-?[0-9.]+) +(-?[0-9.]+)$/.exec(row))
      .filter(Boolean)
      .map(([, x, value]) => [x, value]);
    assert.equal(table.length, 11);
    const vertices = graph.pieces.flat();
    for (const [x, value] of table) {
      const px = graph.toX(Number(x));
      assert.equal(await readoutAt(graph, px), `x = ${x}   f(x) = ${value}`);
      const py = graph.toY(Number(value));
      assert.ok(
        vertices.some(([vx, vy]) => Math.abs(vx - px) < 0.01 && Math.abs(vy - py) < 0.5),
        `no point of the curve at (${x}, ${value})`,
      );
    }
  });

  test('where f has no value, and across poles and jumps, the curve has a gap', async () => {
    const sqrt = await plot("curveplot 'sqrt(x)' -1 1");
    assert.equal(sqrt.pieces.length, 1);
    assert.ok(Math.abs(sqrt.pieces[0][0][0] - sqrt.toX(0)) < 0.01, 'the curve starts at x = 0');
    assert.equal(await readoutAt(sqrt, sqrt.toX(-0.5)), 'x = -0.50000   f(x) = no value');

    // A piece that spans x: one of its steps joins values on both sides of it.
    const spans = (graph, x) =>
      graph.pieces.some(
        (piece) => piece[0][0] < graph.toX(x) && piece[piece.length - 1][0] > graph.toX(x),
      );
    const jumps = await plot("curveplot 'int(x)-0.5' 0 2 1");
    assert.ok(!spans(jumps, 1), 'a jump at 1 is joined');
    assert.ok(spans(jumps, 0.5) && spans(jumps, 1.5));
    const pole = await plot("curveplot '1/(x-1.4)' 0 3 3");
    assert.ok(!spans(pole, 1.4), 'the pole at 1.4 is joined');
    assert.ok(spans(pole, 1) && spans(pole, 2));
  });

  test("a click on a root's mark runs its zerofind command", async () => {
    await plot("curveplot 'sin(x)' 0 10");
    const marks = await page.$$eval('#graph .graph-root', (nodes) =>
      nodes.map((node) => node.dataset.command),
    );
    // curveplot's four proven roots: the exact one at 0 and three brackets.
    assert.deepEqual(marks, [
      "zerofind 'SIN(X)' 0 0.002",
      "zerofind 'SIN(X)' 3.14 3.142",
      "zerofind 'SIN(X)' 6.283 6.284",
      "zerofind 'SIN(X)' 9.424 9.425",
    ]);
    const proven = await page.$$eval('#graph .graph-root-proven', (nodes) => nodes.length);
    assert.equal(proven, 4);
    const command = "zerofind 'SIN(X)' 3.14 3.142";
    await page.tap(`#graph .graph-root[data-command="${command}"] .graph-root-dot`);
    await shown(page, `$ ${command}`);
    await prompt(page);
    const rows = await screen(page);
    assert.ok(rows.slice(rows.lastIndexOf(`$ ${command}`)).includes('X = 3.14159'));
  });

  test('a drag over a part runs curveplot over that part', async () => {
    const graph = await plot("curveplot 'sin(x)' 0 10 10 3");
    const from = graph.page(graph.toX(2), 60);
    const to = graph.page(graph.toX(5), 60);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, from.y, { steps: 4 });
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(
      () => !document.getElementById('graph').dataset.command?.includes(' 0 10 '),
    );
    const command = await page.evaluate(() => document.getElementById('graph').dataset.command);
    const match = /^curveplot 'sin\(x\)' (\S+) (\S+) 10 3$/.exec(command);
    assert.ok(match, command);
    // Within a pixel of where the drag began and ended.
    const pixel = graph.fromX(graph.toX(0) + 1);
    assert.ok(Math.abs(Number(match[1]) - 2) <= pixel, match[1]);
    assert.ok(Math.abs(Number(match[2]) - 5) <= pixel, match[2]);
    assert.ok((await screen(page)).includes(`$ ${command}`));
  });

  test('timings: Enter to the last line of output', async () => {
    // Measured in the page from the key's event to the change that completes the screen:
    // zerofind's example up to its prompt, curveplot's up to its drawn graph.
    const measure = async (command, done) => {
      await clearScreen(page);
      await typed(page, command);
      await page.evaluate((isGraph) => {
        const rows = document.querySelector('.xterm-rows');
        const graph = document.getElementById('graph');
        window.sixbyteTiming = new Promise((resolve) => {
          let entered = 0;
          const finished = () =>
            isGraph
              ? graph.dataset.command && !graph.dataset.measuredBefore
              : [...rows.children].some((row) => row.textContent.startsWith('X = ')) &&
                rows.textContent.trimEnd().endsWith('$');
          document.addEventListener(
            'keydown',
            () => {
              entered = performance.now();
            },
            { capture: true, once: true },
          );
          new MutationObserver((changes, observer) => {
            if (entered && finished()) {
              observer.disconnect();
              resolve(performance.now() - entered);
            }
          }).observe(isGraph ? graph : rows, {
            subtree: true,
            childList: true,
            characterData: true,
            attributes: true,
          });
        });
      }, done === 'graph');
      if (done === 'graph') {
        await page.evaluate(() => {
          delete document.getElementById('graph').dataset.command;
        });
      }
      await page.keyboard.press('Enter');
      return Math.round(await page.evaluate(() => window.sixbyteTiming));
    };
    timings.zerofindExampleAfterEnterMs = await measure("zerofind 'x^2-7*x+5' 0 5 5", 'prompt');
    await prompt(page);
    timings.curveplotGraphAfterEnterMs = await measure("curveplot 'x^2-7*x+5' 0 10", 'graph');
    await prompt(page);
  });
});

describe('long input', () => {
  let page;
  before(async () => {
    page = await phonePage(PHONES[0]);
  });
  after(() => page.context().close());

  const paste = (text) => pasteInto(page, text);

  test('a 400,000-character paste is refused at once, and the next command runs', async () => {
    await clearScreen(page);
    const formula = `x${'+x'.repeat(200000)}`;
    const line = `zerofind '${formula}' 0 1`;
    assert.ok(line.length > 400000);
    await paste(line);
    await showing(page, 'Nothing was added.');
    await prompt(page);
    const rows = await screen(page);
    assert.ok(rows.join(' ').includes(`would have ${line.length}.`), rows.join('\n'));
    const after = await run(page, 'linpair 5 5 400 200 300 2100 5');
    assert.ok(after.includes('X1 = 219.00000'));
  });

  test("a 20,000-character command line gets the program's own answer", async () => {
    await clearScreen(page);
    const formula = `x${'+x'.repeat(10000)}`;
    // What the same module writes for it under Node's WASI, as rows of 80 columns.
    const output = execFileSync(
      'node',
      [
        '--no-warnings',
        join(root, 'tests', 'golden', 'wasi_run.mjs'),
        join(site, 'modules', 'zerofind.wasm'),
        formula,
        '0',
        '1',
      ],
      { maxBuffer: 1 << 24 },
    );
    const text = execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8'], {
      input: output,
    }).toString();
    assert.match(text, /^INVALID EXPRESSION\r?$/m);
    const expected = rowsOf(text).flatMap((row) =>
      row === ''
        ? ['']
        : Array.from({ length: Math.ceil(row.length / 80) }, (_, i) =>
            row.slice(80 * i, 80 * i + 80).trimEnd(),
          ),
    );
    await paste(`zerofind '${formula}' 0 1\n`);
    await prompt(page);
    const rows = (await screen(page)).slice(0, -1);
    assert.ok(rows.length > 20);
    // The screen's rows above the prompt are the output's last rows.
    assert.deepEqual(rows.slice(-20), expected.slice(0, -1).slice(-20));
    assert.equal(await lastExitCode(page), 0);
    const after = await run(page, 'linpair 5 5 400 200 300 2100 5');
    assert.ok(after.includes('X1 = 219.00000'));
  });
});

describe('links', () => {
  test('an address with a command opens with it at the prompt, not run', async () => {
    const command = "zerofind 'x^2-2' 0 2 5";
    const page = await phonePage(PHONES[0], `${address}#${encodeURIComponent(command)}`, (opened) =>
      shown(opened, `$ ${command}`),
    );
    try {
      await shown(page, `$ ${command}`);
      await page.waitForTimeout(500);
      const rows = await screen(page);
      assert.equal(rows[rows.length - 1], `$ ${command}`);
      assert.ok(!rows.some((row) => row.startsWith('Root by bisection')), 'the command ran');
      await tap(page, 'enter');
      await prompt(page);
      assert.ok((await screen(page)).includes('X = 1.41421'));
    } finally {
      await page.context().close();
    }
  });

  test('copy link gives the address of the command at the prompt, or of the last one', async () => {
    const page = await phonePage(PHONES[0]);
    try {
      await typed(page, 'linpair 1 1 2 1 -1 0');
      await tap(page, 'link');
      const link = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(link, `${address}#linpair%201%201%202%201%20-1%200`);
      await tap(page, 'enter');
      await prompt(page);
      await page.evaluate(() => navigator.clipboard.writeText(''));
      await tap(page, 'link');
      await until(
        async () => (await page.evaluate(() => navigator.clipboard.readText())) !== '',
        'a link',
      );
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    } finally {
      await page.context().close();
    }
  });
});

describe('releases and offline use', () => {
  test('a visitor gets the next release at the next load, and the page works offline', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'sixbyte-release-'));
    const release = { server: null };
    try {
      cpSync(site, folder, { recursive: true });
      const versionA = readFileSync(join(site, 'version.txt'), 'utf8').trim();
      const number = /^project\(sixbyte VERSION ([0-9.]+)/m.exec(
        readFileSync(join(root, 'CMakeLists.txt'), 'utf8'),
      )[1];
      ({ server: release.server } = await serve(folder, 0));
      const url = `http://localhost:${release.server.address().port}/`;
      const page = await phonePage(PHONES[0], url);
      const cacheNames = () => page.evaluate(() => caches.keys());
      await until(
        async () => (await cacheNames()).includes(`sixbyte-${versionA}`),
        'the cache of A',
      );
      await page.waitForFunction(
        (text) => document.getElementById('version').textContent === text,
        `version ${number} (${versionA})`,
      );

      // Release B: another page text, another digest, so another service worker.
      const versionB = 'b'.repeat(16);
      const index = readFileSync(join(folder, 'index.html'), 'utf8');
      writeFileSync(
        join(folder, 'index.html'),
        index.replace('<h1>sixbyte</h1>', '<h1>sixbyte B</h1>'),
      );
      const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
      assert.ok(worker.includes(versionA));
      writeFileSync(join(folder, 'sw.js'), worker.replaceAll(versionA, versionB));
      writeFileSync(join(folder, 'version.txt'), `${versionB}\n`);

      await page.reload();
      await prompt(page);
      assert.equal(await page.textContent('h1'), 'sixbyte B');
      await page.waitForFunction(
        (text) => document.getElementById('version').textContent === text,
        `version ${number} (${versionB})`,
      );
      await until(
        async () => JSON.stringify(await cacheNames()) === JSON.stringify([`sixbyte-${versionB}`]),
        'the cache of B alone',
      );

      // Offline: the server is gone; the page, its modules and its manifest come from the cache.
      await new Promise((closed) => release.server.close(closed));
      release.server = null;
      await page.reload();
      await prompt(page);
      assert.equal(await page.textContent('h1'), 'sixbyte B');
      const rows = await run(page, 'linpair 5 5 400 200 300 2100 5');
      assert.ok(rows.includes('X1 = 219.00000'));
      assert.equal(await page.evaluate(async () => (await fetch('manifest.webmanifest')).ok), true);
      await page.context().close();
    } finally {
      release.server?.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('the manifest names the page, its start and its icons, which are there at their sizes', async () => {
    const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.display, 'standalone');
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'));
    for (const icon of manifest.icons) {
      const png = readFileSync(join(site, icon.src));
      // The PNG's header chunk: width and height, big-endian, at bytes 16 and 20.
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    const page = await phonePage(PHONES[0]);
    try {
      assert.equal(await page.getAttribute('link[rel=manifest]', 'href'), 'manifest.webmanifest');
    } finally {
      await page.context().close();
    }
  });
});
