// The drawn graph of a curveplot command: f over the command's range in plain SVG, from the
// values of the library's evaluation (graph-engine.js). Where f has no value the curve has a
// gap; a step that holds a pole or a jump is not joined. The roots' brackets are marked and
// run their zerofind command when clicked (the legend below the graph tells the marks
// apart); the root that such a zerofind finds is drawn where the curve crosses zero.
// Hovering or touching shows x and f(x) as the suite writes them; dragging over a part runs
// curveplot over that part.
import { PLOTTING_PROGRAM, plotRequest } from './findings.js';

const SVG = 'http://www.w3.org/2000/svg';
// The curve's samples: about this many over the range, and the table's points among them.
const SAMPLES = 600;
// A step whose ends lie further apart than this on the screen is asked whether it joins.
const STEEP_PIXELS = 2;
// The drawn part of the values: a pole's values beyond this many times the middle part's
// spread are left out of the scale.
const OUTLIER_SPREAD = 8;
const MARGIN = { left: 58, right: 10, top: 10, bottom: 24 };
// A drag narrower than this (pixels) is a click.
const DRAG_PIXELS = 8;
const CLIP_ID = 'graph-clip';
// The readout while no point is touched (two rows at most on the narrowest screen).
const IDLE_READOUT = 'Drag over a part to plot it; tap a root mark to run zerofind on it.';

const element = (name, attributes = {}, parent = null) => {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    node.setAttribute(key, String(value));
  }
  parent?.append(node);
  return node;
};

// About `count` round values from low to high for an axis's ticks.
function ticks(low, high, count) {
  const raw = (high - low) / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((factor) => factor * power).find((size) => size >= raw) ?? raw;
  const values = [];
  for (let value = Math.ceil(low / step) * step; value <= high + step * 1e-9; value += step) {
    values.push(Math.abs(value) < step * 1e-9 ? 0 : value);
  }
  return values;
}

const tickText = (value) => {
  const text = Number(value.toPrecision(6)).toString();
  return text.length > 8 ? value.toExponential(2) : text;
};

// A number for a command's range: rounded to a thousandth of the range's width.
export function rangeText(value, width) {
  const places = Math.max(0, 3 - Math.floor(Math.log10(width)));
  const text = value.toFixed(Math.min(places, 12));
  return text.includes('.') ? text.replace(/\.?0+$/, '') || '0' : text;
}

const shellQuoted = (word) => `'${word.replace(/'/g, "'\\''")}'`;

// The view of the values: their range with a margin, poles' values left out.
function valueRange(values) {
  const sorted = values.filter((value) => value !== null).sort((a, b) => a - b);
  if (sorted.length === 0) {
    return null;
  }
  let low = sorted[0];
  let high = sorted[sorted.length - 1];
  const quantile = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const middleLow = quantile(0.05);
  const middleHigh = quantile(0.95);
  const spread = middleHigh - middleLow;
  if (spread > 0 && high - low > OUTLIER_SPREAD * spread) {
    low = Math.max(low, middleLow - spread);
    high = Math.min(high, middleHigh + spread);
  }
  if (high === low) {
    const pad = Math.abs(high) > 0 ? Math.abs(high) / 2 : 1;
    return [low - pad, high + pad];
  }
  const pad = (high - low) * 0.05;
  return [low - pad, high + pad];
}

// The scale of a drawing: the plot's box in the SVG's pixels and the ranges it shows.
function scaleOf(samples, width, height) {
  const plot = {
    left: MARGIN.left,
    top: MARGIN.top,
    right: width - MARGIN.right,
    bottom: height - MARGIN.bottom,
  };
  const x0 = samples[0].x;
  const x1 = samples[samples.length - 1].x;
  const [y0, y1] = valueRange(samples.map((sample) => sample.value)) ?? [-1, 1];
  return {
    width,
    height,
    plot,
    x0,
    x1,
    y0,
    y1,
    toX: (x) => plot.left + ((x - x0) / (x1 - x0 || 1)) * (plot.right - plot.left),
    toY: (y) => plot.bottom - ((y - y0) / (y1 - y0)) * (plot.bottom - plot.top),
    fromX: (px) => x0 + ((px - plot.left) / (plot.right - plot.left)) * (x1 - x0),
    // Where the roots are marked: the zero line, or the bottom when 0 is out of view.
    zeroY: y0 < 0 && y1 > 0 ? plot.bottom - (-y0 / (y1 - y0)) * (plot.bottom - plot.top) : null,
  };
}

const clampPixel = (value) => Math.max(-1e5, Math.min(1e5, value));

function drawAxes(svg, scale) {
  const { plot, toX, toY } = scale;
  const axes = element('g', { class: 'graph-axes', 'aria-hidden': 'true' }, svg);
  const columns = Math.max(2, Math.floor((plot.right - plot.left) / 70));
  for (const value of ticks(scale.x0, scale.x1, columns)) {
    const x = toX(value).toFixed(1);
    element('line', { x1: x, x2: x, y1: plot.top, y2: plot.bottom, class: 'graph-grid' }, axes);
    element('text', { x, y: plot.bottom + 16, 'text-anchor': 'middle' }, axes).textContent =
      tickText(value);
  }
  const rows = Math.max(2, Math.floor((plot.bottom - plot.top) / 40));
  for (const value of ticks(scale.y0, scale.y1, rows)) {
    const y = toY(value).toFixed(1);
    element('line', { x1: plot.left, x2: plot.right, y1: y, y2: y, class: 'graph-grid' }, axes);
    const label = { x: plot.left - 5, y: Number(y) + 4, 'text-anchor': 'end' };
    element('text', label, axes).textContent = tickText(value);
  }
  const box = {
    x: plot.left,
    y: plot.top,
    width: plot.right - plot.left,
    height: plot.bottom - plot.top,
  };
  element('rect', { ...box, class: 'graph-frame' }, axes);
  element('rect', box, element('clipPath', { id: CLIP_ID }, element('defs', {}, svg)));
  if (scale.zeroY !== null) {
    const zero = { x1: plot.left, x2: plot.right, y1: scale.zeroY, y2: scale.zeroY };
    element('line', { ...zero, class: 'graph-zero' }, axes);
  }
}

// The curve's path: a new piece after a sample without value and after a step that does not
// join.
function curvePath(samples, values, scale) {
  const { toX, toY } = scale;
  let path = '';
  let open = false;
  samples.forEach((sample, index) => {
    if (sample.value === null) {
      open = false;
      return;
    }
    const point = `${toX(sample.x).toFixed(2)},${clampPixel(toY(sample.value)).toFixed(2)}`;
    const before = samples[index - 1];
    const joins =
      open &&
      before.joined &&
      (Math.abs(toY(sample.value) - toY(before.value)) <= STEEP_PIXELS ||
        values.joined(index - 1));
    path += `${joins ? 'L' : 'M'}${point}`;
    open = true;
  });
  return path;
}

// What a root's mark says to a screen reader: its bracket and its status.
export function bracketLabel({ low, high, proven }) {
  return (
    `root between ${low} and ${high}: ` +
    (proven ? 'proven, exactly one root here' : 'seen in six-byte values only, not proven') +
    '; activate to run zerofind on it'
  );
}

// The roots' brackets on the zero line: each runs its zerofind command when activated.
function drawBrackets(svg, scale, brackets, run) {
  const { plot, toX } = scale;
  const markY = scale.zeroY ?? plot.bottom;
  for (const bracket of brackets) {
    const { command, low, high, proven } = bracket;
    const mark = element(
      'g',
      {
        class: proven ? 'graph-root graph-root-proven' : 'graph-root',
        'data-command': command,
        tabindex: 0,
        role: 'button',
        'aria-label': bracketLabel(bracket),
      },
      svg,
    );
    element('title', {}, mark).textContent = `${command}: ${bracketLabel(bracket)}`;
    const left = Math.max(plot.left, toX(Math.min(low, high)));
    const right = Math.min(plot.right, toX(Math.max(low, high)));
    const middle = (left + right) / 2;
    const bar = { x: left, y: markY - 4, width: Math.max(2, right - left), height: 8 };
    element('rect', { ...bar, class: 'graph-bracket' }, mark);
    element('circle', { cx: middle, cy: markY, r: 12, class: 'graph-root-target' }, mark);
    element('circle', { cx: middle, cy: markY, r: 5, class: 'graph-root-dot' }, mark);
    const activate = (event) => {
      event.stopPropagation();
      event.preventDefault();
      run(command);
    };
    mark.addEventListener('click', activate);
    mark.addEventListener('pointerdown', (event) => event.stopPropagation());
    mark.addEventListener('keydown', (event) => event.key === 'Enter' && activate(event));
  }
}

// The root that zerofind found, on the curve where it crosses zero.
function drawFoundRoot(svg, scale, root) {
  const x = scale.toX(root.x);
  if (x < scale.plot.left || x > scale.plot.right) {
    return;
  }
  const y = scale.zeroY ?? scale.plot.bottom;
  const mark = element(
    'g',
    {
      class: 'graph-found',
      role: 'img',
      'aria-label': `root found by zerofind: x = ${root.text}`,
    },
    svg,
  );
  element('title', {}, mark).textContent = `zerofind: X = ${root.text}`;
  element('path', { d: `M${x},${y - 9}L${x + 9},${y}L${x},${y + 9}L${x - 9},${y}Z` }, mark);
}

// The pointer's line and dot, and the selection of a drag.
function drawPointer(svg, scale) {
  const { plot } = scale;
  const pointer = element('g', { class: 'graph-pointer', visibility: 'hidden' }, svg);
  return {
    pointer,
    line: element('line', { y1: plot.top, y2: plot.bottom }, pointer),
    dot: element('circle', { r: 3.5 }, pointer),
    selection: element(
      'rect',
      {
        class: 'graph-selection',
        y: plot.top,
        height: plot.bottom - plot.top,
        width: 0,
        visibility: 'hidden',
      },
      svg,
    ),
  };
}

// The index of the sample nearest x.
function nearestSample(samples, x) {
  let best = 0;
  samples.forEach((sample, index) => {
    if (Math.abs(sample.x - x) < Math.abs(samples[best].x - x)) {
      best = index;
    }
  });
  return best;
}

// The command that plots the part from low to high with the request's steps and decimals.
function partCommand(request, low, high) {
  const [, , , ...rest] = request.args;
  return [
    PLOTTING_PROGRAM,
    shellQuoted(request.formula),
    rangeText(low, high - low),
    rangeText(high, high - low),
    ...rest,
  ].join(' ');
}

// Hover, touch and pen (pointer events alike): the readout of the nearest sample; a drag
// over a part runs curveplot over that part. drag.active tells whether a drag goes on.
function followPointer(svg, scale, current, readout, run, drag) {
  const { plot, toX, toY } = scale;
  const { samples, values, request } = current;
  const marks = drawPointer(svg, scale);
  const local = (event) => event.clientX - svg.getBoundingClientRect().left;
  const inside = (px) => Math.max(plot.left, Math.min(plot.right, px));
  const point = (event) => {
    const px = local(event);
    if (px < plot.left || px > plot.right) {
      return;
    }
    const index = nearestSample(samples, scale.fromX(px));
    const [xText, valueText] = values.texts(index, request.decimals);
    readout.textContent = `x = ${xText}   f(x) = ${valueText}`;
    const sample = samples[index];
    marks.pointer.setAttribute('visibility', 'visible');
    marks.line.setAttribute('x1', toX(sample.x));
    marks.line.setAttribute('x2', toX(sample.x));
    marks.dot.setAttribute('visibility', sample.value === null ? 'hidden' : 'visible');
    marks.dot.setAttribute('cx', toX(sample.x));
    marks.dot.setAttribute('cy', sample.value === null ? 0 : clampPixel(toY(sample.value)));
  };
  // A click or drag leaves the keyboard's focus where it was (with the terminal).
  svg.addEventListener('mousedown', (event) => event.preventDefault());
  svg.addEventListener('pointerdown', (event) => {
    const px = local(event);
    if (px >= plot.left && px <= plot.right) {
      drag.from = px;
      svg.setPointerCapture?.(event.pointerId);
    }
    point(event);
  });
  svg.addEventListener('pointermove', (event) => {
    point(event);
    if (drag.from !== null) {
      const px = inside(local(event));
      marks.selection.setAttribute('visibility', 'visible');
      marks.selection.setAttribute('x', Math.min(px, drag.from));
      marks.selection.setAttribute('width', Math.abs(px - drag.from));
    }
  });
  const endDrag = (event) => {
    if (drag.from === null) {
      return;
    }
    const px = inside(local(event));
    const start = drag.from;
    drag.from = null;
    marks.selection.setAttribute('visibility', 'hidden');
    if (event.type === 'pointerup' && Math.abs(px - start) >= DRAG_PIXELS) {
      const [low, high] = [Math.min(px, start), Math.max(px, start)].map(scale.fromX);
      run(partCommand(request, low, high));
    }
    drag.ended();
  };
  svg.addEventListener('pointerup', endDrag);
  svg.addEventListener('pointercancel', endDrag);
  svg.addEventListener('pointerleave', () => marks.pointer.setAttribute('visibility', 'hidden'));
}

// Draws the graph of current (see createGraph) into holder, at holder's size.
function drawGraph(holder, readout, current, run, drag) {
  const { samples, values, brackets, request } = current;
  const width = Math.max(200, holder.clientWidth);
  const scale = scaleOf(samples, width, Math.max(120, holder.clientHeight));
  // The scale in data attributes: the tests read where a value is drawn.
  const svg = element('svg', {
    viewBox: `0 0 ${scale.width} ${scale.height}`,
    width: scale.width,
    height: scale.height,
    role: 'group',
    'aria-label': `graph of ${request.formula} from ${request.from} to ${request.to}`,
    ...Object.fromEntries(['x0', 'x1', 'y0', 'y1'].map((key) => [`data-${key}`, scale[key]])),
    ...Object.fromEntries(
      ['left', 'right', 'top', 'bottom'].map((key) => [`data-${key}`, scale.plot[key]]),
    ),
  });
  drawAxes(svg, scale);
  const curve = curvePath(samples, values, scale);
  element('path', { d: curve, class: 'graph-curve', 'clip-path': `url(#${CLIP_ID})` }, svg);
  followPointer(svg, scale, current, readout, run, drag);
  // The found root below the marks: its corners show around the mark of its bracket.
  if (current.root) {
    drawFoundRoot(svg, scale, current.root);
  }
  drawBrackets(svg, scale, brackets, run);
  holder.replaceChildren(svg);
  readout.textContent = IDLE_READOUT;
}

// The text of the found root on zerofind's screen ("X = 1.41421"), or null.
const FOUND_ROOT = /^X = +(-?[0-9.]+)\r?$/m;
// A formula as the programs compare it: in upper case, without blanks.
const formulaKey = (formula) => formula.toUpperCase().replace(/\s+/g, '');

// container: the graph's section (hidden until a graph is drawn); engine: graph-engine.js's;
// run(command): runs a command at the prompt as if typed.
export function createGraph(container, engine, run) {
  const readout = container.querySelector('.graph-readout');
  const holder = container.querySelector('.graph-plot');
  let current = null; // {command, request, samples, values, brackets, root}
  // A drag in progress: its start (pixels), null when none. A change of size waits for its
  // end, so that a drawing never drops a drag.
  const drag = { from: null, ended: () => {} };

  function clear() {
    current = null;
    holder.replaceChildren();
    readout.textContent = '';
    container.hidden = true;
    delete container.dataset.command;
  }

  // Draws the graph of a curveplot command that ended with its table on the screen.
  function show(command, args) {
    engine.then((values) => {
      current = plotOf(values, command, args);
      if (!current) {
        clear();
        return;
      }
      container.hidden = false;
      draw();
      container.dataset.command = command;
    });
  }

  // Marks the root that a zerofind command found, when its formula is the graph's.
  function showRoot(args, screen) {
    const found = FOUND_ROOT.exec(screen);
    if (!current || !found || formulaKey(args[0] ?? '') !== formulaKey(current.request.formula)) {
      return;
    }
    current.root = { x: Number(found[1]), text: found[1] };
    draw();
  }

  function draw() {
    if (!current) {
      return;
    }
    if (drag.from !== null) {
      drag.ended = () => {
        drag.ended = () => {};
        draw();
      };
      return;
    }
    drawGraph(holder, readout, current, run, drag);
  }

  // Drawn again at each change of the plot's size (the screen turned, the terminal fitted).
  whenResized(holder, draw);
  return { show, showRoot, clear, redraw: draw };
}

// Calls draw at each change of the element's size.
function whenResized(holder, draw) {
  let size = '';
  new ResizeObserver(() => {
    const next = `${holder.clientWidth}x${holder.clientHeight}`;
    if (next !== size) {
      size = next;
      draw();
    }
  }).observe(holder);
}

// What a graph draws for a curveplot command: its request, the samples of f (from values,
// the graph's engine) and the brackets of the roots that curveplot gives a zerofind command
// (its findings, from the same engine); null when there is no plot.
function plotOf(values, command, args) {
  const request = plotRequest(args);
  if (!request || values.prepare(request.formula) !== 0) {
    return null;
  }
  const perStep = Math.max(1, Math.ceil(SAMPLES / request.steps));
  const samples = values.sample(request.from, request.to, request.steps, perStep);
  if (!samples || samples.length < 2) {
    return null;
  }
  const roots = values.roots(request.from, request.to, request.steps, request.decimals) ?? [];
  const brackets = roots.filter((root) => root.command !== '');
  return { command, request, samples, values, brackets, root: null };
}
