// The page's own texts and what it reads from curveplot: wrapping at blanks, the plotted
// range of a command, the roots' brackets from the graph's engine, and the numbers of a
// dragged range.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { hasTable, plotRequest } from '../src/findings.js';
import { graphEngine } from '../src/graph-engine.js';
import { rangeText } from '../src/graph.js';
import { hintFor } from '../src/hints.js';
import { wrapWords } from '../src/text.js';
import { goldenCase, site } from './terminal.mjs';

test('texts wrap at blanks, no row wider than asked', () => {
  const cases = [
    // [text, width, indent, rows]
    ['a bb ccc', 4, 0, ['a bb', 'ccc']],
    ['a bb ccc', 8, 0, ['a bb ccc']],
    ['a bb ccc', 3, 0, ['a', 'bb', 'ccc']],
    ['  two  blanks ', 20, 0, ['two blanks']],
    [
      'zerofind find a root of f(x)',
      16,
      9,
      ['zerofind find a', '         root of', '         f(x)'],
    ],
    ['unbreakable-word here', 5, 0, ['unbreakable-word', 'here']],
    ['', 10, 0, ['']],
  ];
  for (const [text, width, indent, rows] of cases) {
    assert.deepEqual(wrapWords(text, width, indent), rows, text);
  }
});

test("curveplot's arguments as a plot's range, steps and decimals", () => {
  const cases = [
    [['sin(x)', '0', '10'], { formula: 'sin(x)', from: '0', to: '10', steps: 10, decimals: 5 }],
    [['x', '-1', '1', '20', '-1'], { formula: 'x', from: '-1', to: '1', steps: 20, decimals: -1 }],
    [['x', '0'], null],
    [['x', '0', '1', '2', '3', '4'], null],
    [['x', '0', '1', 'ten'], null],
  ];
  for (const [args, expected] of cases) {
    assert.deepEqual(plotRequest(args), expected && { ...expected, args }, args.join(' '));
  }
});

test("the roots' brackets are curveplot's own findings, from the graph's engine", () => {
  const engine = graphEngine(
    new WebAssembly.Module(readFileSync(join(site, 'modules', 'graph.wasm'))),
  );
  const root = (low, high, command, proven, exact) => ({ low, high, command, proven, exact });
  const cases = [
    [
      'curveplot/example',
      [
        root(0.807, 0.808, "zerofind 'X^2-7*X+5' 0.807 0.808", true, false),
        root(6.192, 6.193, "zerofind 'X^2-7*X+5' 6.192 6.193", true, false),
      ],
    ],
    // A root exactly at 0; the pole is no root's bracket.
    [
      'curveplot/pole_between_points',
      [root(0, 0.0007, "zerofind 'SIN(X)/COS(X)' 0 0.0007", true, true)],
    ],
    // A piece the proof leaves open: not proven, no command.
    ['curveplot/proof_power_without_value', [root(0.3099, 0.3101, '', false, false)]],
  ];
  for (const [name, roots] of cases) {
    const { args, text } = goldenCase(name);
    const { formula, from, to, steps, decimals } = plotRequest(args);
    assert.equal(hasTable(text), true, name);
    assert.equal(engine.prepare(formula), 0, name);
    assert.deepEqual(engine.roots(from, to, steps, decimals), roots, name);
    // Each command is the one on the program's screen.
    for (const { command } of roots.filter((line) => line.command !== '')) {
      assert.ok(
        text.split(/\r?\n/).some((line) => line.endsWith(`: ${command}`)),
        command,
      );
    }
  }
  // No findings where curveplot plots nothing: a fault of f, points that cannot be formed.
  assert.equal(engine.prepare('2sin(x)'), 0);
  assert.equal(engine.roots('0', '1', 10, 5), null);
  assert.equal(engine.prepare('x'), 0);
  assert.equal(engine.roots('-1E38', '1E38', 10, 5), null);
  assert.equal(hasTable(goldenCase('curveplot/range_empty').text), false);
});

test("a dragged range's numbers are rounded to a thousandth of its width", () => {
  const cases = [
    [2.00412, 3, '2.004'],
    [-1.23456, 0.5, '-1.2346'],
    [1234.5678, 2000, '1235'],
    [5, 3, '5'],
    [0.000123456, 0.0001, '0.0001235'],
  ];
  for (const [value, width, text] of cases) {
    assert.equal(rangeText(value, width), text, `${value} over ${width}`);
  }
});

test("hints at the language's traps, with the formula written as meant", () => {
  // The programs' own last lines for these commands (from runs of the modules).
  const fault = 'ERROR IN THE EXPRESSION\r\nSIN(--1.0000000000E+00)\r\n     ^\r\n';
  const cases = [
    // [program, args, output, what the hint must say (null: no hint)]
    ['areacalc', ['ep(-x^2)', '0', '1'], 'result = 1.46265\r\n', "'ep(0-x^2)'"],
    ['zerofind', ['(-x^3)+1', '0', '2'], 'X = 1.00000\r\n', "'(0-x^3)+1'"],
    ['curveplot', ['-X^2', '0', '2'], '', "'0-X^2'"],
    ['zerofind', ['sin(-x)', '-1', '1'], fault, "'sin(0-x)'"],
    ['curveplot', ['sin(-x)', '0', '1'], 'F(X) = SIN(-X)\r\n', null],
    ['zerofind', ['x-1e', '0', '2'], 'X = 0.00000\r\n', 'number 1e'],
    ['zerofind', ['x-2.5E+', '0', '2'], 'X = 0.00000\r\n', 'write 2.5 or 2.5E0'],
    ['zerofind', ['x-1e-3', '0', '2'], 'X = 0.00100\r\n', null],
    ['zerofind', ['x-1e3+ep(x)', '0', '2'], 'X = 0.00100\r\n', null],
    ['areacalc', ['1/x', '-1', '1'], 'result = 27595585952.00000\r\n', "curveplot '1/x' -1 1"],
    ['areacalc', ['x^7', '0', '10'], 'result = 12500000.00000\r\n', null],
    ['areacalc', ['1/x', '1', '2'], 'result = 0.69315\r\n', null],
    ['zerofind', ['x^2-2', '0', '2'], 'X = 1.41421\r\n', null],
    ['linpair', ['-1', '1', '2', '1', '-1', '0'], '', null],
  ];
  for (const [program, args, output, says] of cases) {
    const hint = hintFor(program, args, output);
    const name = `${program} ${args.join(' ')}`;
    if (says === null) {
      assert.equal(hint, null, name);
    } else {
      assert.match(hint ?? '', /^hint: /, name);
      assert.ok(hint.includes(says), `${name}: ${hint}`);
    }
  }
});
