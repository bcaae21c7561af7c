// The page as a student meets it on a touch screen: readable at every width (screenshots of
// 320, 360, 412 and 768 pixels go to SIXBYTE_ARTEFACTS as width-WIDTH.png, and one of a
// root that a tap found as phone-found-root.png), gestures on the
// graph and the terminal, input as phone keyboards type it, breaks at any moment, manual
// pages, the graph's legend and marks, hints, the release in the header, and accessibility
// (axe-core: no serious or critical violation).
//
//     node --test web/test/      (after scripts/web.sh --build-only, or with SIXBYTE_SITE)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../serve.mjs';
import {
  artefacts,
  clearScreen,
  enter,
  goldenCase,
  lastExitCode,
  launch,
  paste,
  phonePage,
  prompt,
  root,
  rowsOf,
  run,
  screen,
  shown,
  site,
  slowCommand,
  touchDrag,
  typed,
} from './terminal.mjs';

let server;
let address;
let browser;

before(async () => {
  ({ server } = await serve(site, 0));
  address = `http://localhost:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const PHONE = { width: 360, height: 740 };

// The terminal's font (CSS pixels), its cell's width and the columns that show unpanned.
const terminalMetrics = (page) =>
  page.evaluate(() => {
    const region = document.getElementById('terminal');
    const screenBox = document.querySelector('.xterm-screen').getBoundingClientRect();
    const cell = screenBox.width / 80;
    const style = getComputedStyle(region);
    const inner =
      region.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return {
      font: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
      cell,
      visible: Math.floor(inner / cell),
      pans: region.scrollWidth > region.clientWidth,
      pageWidth: document.documentElement.scrollWidth,
    };
  });

// Waits until the graph shows the command's plot.
const graphOf = (page, command) =>
  page.waitForFunction(
    (expected) => document.getElementById('graph').dataset.command === expected,
    command,
  );

// The graph's scale: x to the page's pixels, and the zero line's y in the page.
async function graphScale(page) {
  const scale = await page.evaluate(() => {
    const svg = document.querySelector('#graph svg');
    const box = svg.getBoundingClientRect();
    return { ...svg.dataset, boxLeft: box.left, boxTop: box.top };
  });
  const number = (key) => Number(scale[key]);
  return {
    pageX: (x) =>
      scale.boxLeft +
      number('left') +
      ((x - number('x0')) / (number('x1') - number('x0'))) * (number('right') - number('left')),
    pageY: (y) =>
      scale.boxTop +
      number('bottom') -
      ((y - number('y0')) / (number('y1') - number('y0'))) * (number('bottom') - number('top')),
  };
}

describe('readable at every width', () => {
  const example = goldenCase('curveplot/example');
  for (const width of [320, 360, 412, 768]) {
    test(`${width} px: 12 px or more, help fits, curveplot keeps its columns`, async () => {
      const page = await phonePage(browser, address, { width, height: 800 });
      try {
        const metrics = await terminalMetrics(page);
        assert.ok(metrics.font >= 12, `a font of ${metrics.font} px`);
        assert.ok(metrics.pageWidth <= width, `the page is ${metrics.pageWidth} wide`);
        // Where 80 columns fit (768 px), nothing pans, as on a desktop.
        assert.equal(metrics.pans, metrics.visible < 80);
        assert.equal(width >= 768, !metrics.pans);
        // The page's own texts wrap within the columns that show.
        const help = await run(page, 'help');
        assert.ok(help.includes('  man zerofind'), help.join('\n'));
        for (const row of help) {
          assert.ok(row.length < metrics.visible, `help's row wider than the screen: ${row}`);
        }
        // The program's rows are its own, 80 columns each, never broken: the rows that show
        // are the last ones of the golden screen.
        const command = "curveplot 'x^2-7*x+5' 0 10 10 5";
        await clearScreen(page);
        await enter(page, command);
        await prompt(page);
        await graphOf(page, command);
        const rows = (await screen(page)).slice(0, -1);
        const expected = rowsOf(example.text).slice(0, -1);
        assert.ok(rows.length >= 15, `${rows.length} rows show`);
        assert.deepEqual(rows.slice(-15), expected.slice(-15));
        mkdirSync(artefacts, { recursive: true });
        await page.screenshot({ path: join(artefacts, `width-${width}.png`) });
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('on a touch screen of 360x740', () => {
  let page;
  before(async () => {
    page = await phonePage(browser, address, PHONE);
  });
  after(() => page.context().close());

  // Runs a command on a cleared screen and waits for the prompt after it.
  const runLong = async (command) => {
    await clearScreen(page);
    await enter(page, command);
    await prompt(page);
  };

  test('a sideways swipe pans the terminal, and back', async () => {
    await runLong("curveplot 'x^2-7*x+5' 0 10");
    const box = await page.evaluate(() =>
      document.getElementById('terminal').getBoundingClientRect().toJSON(),
    );
    const scrollLeft = () => page.evaluate(() => document.getElementById('terminal').scrollLeft);
    const y = box.top + box.height / 3;
    await touchDrag(page, { x: 300, y }, { x: 100, y });
    const panned = await scrollLeft();
    assert.ok(Math.abs(panned - 200) <= 2, `panned by ${panned}`);
    await touchDrag(page, { x: 100, y }, { x: 340, y });
    assert.equal(await scrollLeft(), 0);
  });

  test('the first touch drag after a plot plots the part; the readout keeps its size', async () => {
    for (const command of ["curveplot 'sin(x)' 0 10 10 3", "curveplot 'x^2-2' -2 2 8 3"]) {
      await clearScreen(page);
      await enter(page, command);
      await graphOf(page, command);
      const readout = () =>
        page.evaluate(() => document.querySelector('.graph-readout').offsetHeight);
      const before = await readout();
      const scale = await graphScale(page);
      const y = scale.pageY(0) - 20;
      const [from, to] = command.includes('sin') ? [2, 5] : [0, 1];
      await touchDrag(page, { x: scale.pageX(from), y }, { x: scale.pageX(to), y });
      await page.waitForFunction(
        (old) => document.getElementById('graph').dataset.command !== old,
        command,
      );
      const zoomed = await page.evaluate(() => document.getElementById('graph').dataset.command);
      const match = /^curveplot '[^']+' (\S+) (\S+) \d+ 3$/.exec(zoomed);
      assert.ok(match, zoomed);
      // Within two pixels of where the drag began and ended.
      const pixel = 2 * Math.abs(1 / (scale.pageX(1) - scale.pageX(0)));
      assert.ok(Math.abs(Number(match[1]) - from) <= pixel, `${zoomed} from ${from}`);
      assert.ok(Math.abs(Number(match[2]) - to) <= pixel, `${zoomed} to ${to}`);
      assert.equal(await readout(), before);
    }
  });

  test('a tap on any row of a command that wraps runs the whole command', async () => {
    // A formula long enough that curveplot's command, on a line of its own, runs over 80
    // columns: the terminal wraps it onto a second row.
    // (57 characters: the typed curveplot command still fits one row).
    const formula = 'x^2-7*x+5+0.000000000000000*x+0.000000000000000*x+0*x+0*x';
    await runLong(`curveplot '${formula}' 0 10`);
    const target = await page.evaluate(() => {
      const rows = [...document.querySelectorAll('.xterm-rows > div')];
      // The first command is the root at 0.807's (the list runs in x order).
      const at = rows.findIndex((row) => row.textContent.includes('zerofind'));
      const next = rows[at + 1].getBoundingClientRect();
      const screenBox = document.querySelector('.xterm-screen').getBoundingClientRect();
      const cell = screenBox.width / 80;
      return {
        first: rows[at].textContent.replace(/\u00a0/g, ' '),
        second: rows[at + 1].textContent.replace(/\u00a0/g, ' ').trimEnd(),
        x: screenBox.left + 0.5 * cell, // the second row holds the command's last characters
        y: next.top + next.height / 2,
      };
    });
    assert.equal(target.first.length, 80);
    const command = `${target.first.slice(target.first.indexOf('zerofind'))}${target.second}`;
    assert.equal(command, `zerofind '${formula.toUpperCase()}' 0.807 0.808`);
    await page.touchscreen.tap(target.x, target.y);
    await shown(page, `$ ${command.slice(0, 78)}`);
    await prompt(page);
    const rows = await screen(page);
    assert.ok(rows.includes('X = 0.80742'), rows.join('\n'));
  });

  test('curled quotes and long dashes, typed or pasted, run as plain ones', async () => {
    await clearScreen(page);
    await page.keyboard.insertText('zerofind \u2018x^2\u20132\u2019 0 2');
    await shown(page, "$ zerofind 'x^2-2' 0 2");
    await page.keyboard.press('Enter');
    await prompt(page);
    assert.ok((await screen(page)).includes('X = 1.41421'));
    await clearScreen(page);
    await paste(page, 'zerofind \u201cx^2\u22122\u201d 0 2\n');
    await prompt(page);
    const rows = await screen(page);
    assert.equal(rows[0], '$ zerofind "x^2-2" 0 2');
    assert.ok(rows.includes('X = 1.41421'));
  });

  test('Stop 0, 1, 5 or 20 ms after Enter: 255 while the run is live, else nothing', async () => {
    const outcomes = [];
    for (const command of [slowCommand, "areacalc 'x+ln(x)' 1 2.7182818 10000 5"]) {
      for (let round = 0; round < 4; round++) {
        for (const delay of [0, 1, 5, 20]) {
          await clearScreen(page);
          await typed(page, command);
          // Pressed in the page itself: Enter, then Stop after the delay; whether the run was
          // live then (the Run button says Continue while a program runs).
          const live = await page.evaluate(
            (stopAfter) =>
              new Promise((pressed) => {
                const input = document.querySelector('.xterm-helper-textarea');
                input.dispatchEvent(
                  new KeyboardEvent('keydown', { bubbles: true, key: 'Enter', keyCode: 13 }),
                );
                setTimeout(() => {
                  const running = document
                    .querySelector('#keys [data-action=enter]')
                    .textContent.startsWith('Continue');
                  document.querySelector('#keys [data-action=stop]').click();
                  pressed(running);
                }, stopAfter);
              }),
            delay,
          );
          await prompt(page);
          const rows = await screen(page);
          const code = await lastExitCode(page);
          outcomes.push(`${delay} ms: ${live ? 'live' : 'ended'} ${code}`);
          if (live) {
            assert.equal(code, 255, outcomes.join(', '));
          } else {
            assert.equal(code, 0, outcomes.join(', '));
            assert.ok(rows.includes('result = 4.19453'));
          }
        }
      }
    }
    assert.ok(outcomes.some((outcome) => outcome.includes('live')), outcomes.join(', '));
  });

  test('man shows the manual page, its top in view', async () => {
    await clearScreen(page);
    await enter(page, 'man zerofind');
    await shown(page, 'ZEROFIND(1)  sixbyte manual  ZEROFIND(1)');
    // groff's page for the narrow screen, without its bold and underline.
    const manual = execFileSync(
      'groff',
      ['-Tutf8', '-man', '-rLL=40n', join(root, 'man', 'zerofind.1')],
      { encoding: 'utf8' },
    )
      .replace(/.\x08/g, '')
      .split('\n')
      .map((row) => row.trimEnd());
    const rows = await screen(page);
    const top = rows.indexOf(manual[0]);
    assert.ok(top >= 0 && top <= 1, rows.join('\n'));
    const shownRows = rows.slice(top, top + 20);
    assert.deepEqual(shownRows, manual.slice(0, shownRows.length));
    // A key brings back the prompt below the page.
    await page.keyboard.type('e');
    await shown(page, '$ e');
    await page.keyboard.press('Backspace');
    assert.equal(await lastExitCode(page), 0);
    assert.deepEqual(await run(page, 'man nothing'), [
      'man: no manual page for nothing (there are:',
      'zerofind, areacalc, linpair, curveplot)',
    ]);
  });

  test('the graph: a legend, marks labelled with bracket and status, the root found', async () => {
    const command = "curveplot 'sin(x)' 0 10";
    await clearScreen(page);
    await enter(page, command);
    await graphOf(page, command);
    const legend = await page.$$eval('#graph .graph-legend li', (items) =>
      items.map((item) => item.textContent),
    );
    assert.deepEqual(legend, [
      'proven root',
      'root seen in six-byte values only',
      "zerofind's root",
    ]);
    const labels = await page.$$eval('#graph .graph-root', (marks) =>
      marks.map((mark) => mark.getAttribute('aria-label')),
    );
    assert.equal(labels.length, 4);
    assert.match(labels[0], /^root between 0 and 0\.002: proven, exactly one root here/);
    assert.match(labels[1], /^root between 3\.14 and 3\.142: proven, exactly one root here/);
    await page.tap(`#graph .graph-root[data-command="zerofind 'SIN(X)' 3.14 3.142"] circle`);
    await page.waitForSelector('#graph .graph-found');
    const found = await page.evaluate(() => {
      const node = document.querySelector('#graph .graph-found');
      const box = node.getBoundingClientRect();
      return {
        label: node.getAttribute('aria-label'),
        x: box.left + box.width / 2,
        y: box.top + box.height / 2,
      };
    });
    mkdirSync(artefacts, { recursive: true });
    await page.screenshot({ path: join(artefacts, 'phone-found-root.png') });
    assert.equal(found.label, 'root found by zerofind: x = 3.14159');
    const scale = await graphScale(page);
    assert.ok(Math.abs(found.x - scale.pageX(Math.PI)) < 1, `at ${found.x}`);
    assert.ok(Math.abs(found.y - scale.pageY(0)) < 1, `at ${found.y}`);
  });

  test("a dim hint follows the program's output where a trap shows, and only there", async () => {
    const cases = [
      ["areacalc 'ep(-x^2)' 0 1", 'result = 1.46265', "'ep(0-x^2)'"],
      ["zerofind 'sin(-x)' -1 1", '     ^', "'sin(0-x)'"],
      ["zerofind 'x-1e' 0 2", 'NUMBER OF ITERATIONS = 0', 'number 1e'],
      ["areacalc '1/x' -1 1", 'result = 27595585952.00000', 'pole'],
      ["zerofind 'x^2-2' 0 2", 'NUMBER OF ITERATIONS = 36', null],
    ];
    for (const [command, lastLine, says] of cases) {
      const rows = await run(page, command);
      const hint = rows.findIndex((row) => row.startsWith('hint: '));
      if (says === null) {
        assert.equal(hint, -1, rows.join('\n'));
        continue;
      }
      assert.equal(rows[hint - 1], lastLine, rows.join('\n'));
      assert.ok(rows.slice(hint).join(' ').includes(says), rows.slice(hint).join('\n'));
      const colour = await page.evaluate(() => {
        const row = [...document.querySelectorAll('.xterm-rows > div')].find((div) =>
          div.textContent.startsWith('hint: '),
        );
        return getComputedStyle(row.querySelector('span')).color;
      });
      assert.equal(colour, 'rgb(150, 162, 176)');
    }
  });

  test('the header shows the release from CMakeLists.txt, then the digest', async () => {
    const release = /^project\(sixbyte VERSION ([0-9.]+)/m.exec(
      readFileSync(join(root, 'CMakeLists.txt'), 'utf8'),
    )[1];
    const digest = readFileSync(join(site, 'version.txt'), 'utf8').trim();
    await page.waitForFunction(
      (text) => document.getElementById('version').textContent === text,
      `version ${release} (${digest})`,
    );
  });

  test('axe: no serious or critical violation; the output reaches a screen reader', async () => {
    const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    const command = "curveplot 'sin(x)' 0 10";
    await clearScreen(page);
    await enter(page, command);
    await graphOf(page, command);
    await page.addScriptTag({ path: axe });
    const violations = await page.evaluate(async () => {
      const results = await window.axe.run(document);
      return results.violations
        .filter(({ impact }) => impact === 'serious' || impact === 'critical')
        .map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(' ')}`);
    });
    assert.deepEqual(violations, []);
    await run(page, 'linpair 5 5 400 200 300 2100 5');
    // The log (role log: a screen reader reads what is added) has the command and its output.
    const log = await page.evaluate(
      () => document.querySelector('[role=log]').lastElementChild.textContent,
    );
    assert.match(log, /^\$ linpair 5 5 400 200 300 2100 5\n/);
    assert.ok(log.includes('X1 = 219.00000'), log);
  });
});
