// The drawn graph of a curveplot command: f over the command's range in plain SVG, from the
// values of the library's evaluation (graph-engine.js). Where f has no value the curve has a
// gap; a step that holds a pole or a jump is not joined. The roots' brackets are marked and
// run their zerofind command when clicked; hovering (or touching) shows x and f(x) as the
// suite writes them; dragging over a part runs curveplot over that part.
import { PLOTTING_PROGRAM, plotRequest, rootBrackets } from './findings.js';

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

// container: the graph's section (hidden until a graph is drawn); engine: graph-engine.js's;
// run(command): runs a command at the prompt as if typed.
export function createGraph(container, engine, run) {
  const readout = container.querySelector('.graph-readout');
  const holder = container.querySelector('.graph-plot');
  let current = null; // {request, samples, view, svg, ...}

  function clear() {
    current = null;
    holder.replaceChildren();
    readout.textContent = '';
    container.hidden = true;
    delete container.dataset.command;
  }

  // Draws the graph of a curveplot command that ended with its table on the screen.
  function show(command, args, screen) {
    const request = plotRequest(args);
    engine.then((values) => {
      if (!request || values.prepare(request.formula) !== 0) {
        clear();
        return;
      }
      const perStep = Math.max(1, Math.ceil(SAMPLES / request.steps));
      const samples = values.sample(request.from, request.to, request.steps, perStep);
      if (!samples || samples.length < 2) {
        clear();
        return;
      }
      current = { command, request, samples, values, brackets: rootBrackets(screen) };
      container.hidden = false;
      draw();
      container.dataset.command = command;
    });
  }

  function draw() {
    if (!current) {
      return;
    }
    const { samples, values, brackets, request } = current;
    const width = Math.max(200, holder.clientWidth);
    const height = Math.max(120, holder.clientHeight);
    const plot = {
      left: MARGIN.left,
      top: MARGIN.top,
      right: width - MARGIN.right,
      bottom: height - MARGIN.bottom,
    };
    const x0 = samples[0].x;
    const x1 = samples[samples.length - 1].x;
    const range = valueRange(samples.map((sample) => sample.value)) ?? [-1, 1];
    const [y0, y1] = range;
    const toX = (x) => plot.left + ((x - x0) / (x1 - x0 || 1)) * (plot.right - plot.left);
    const toY = (y) => plot.bottom - ((y - y0) / (y1 - y0)) * (plot.bottom - plot.top);
    const fromX = (px) => x0 + ((px - plot.left) / (plot.right - plot.left)) * (x1 - x0);
    const clamp = (value) => Math.max(-1e5, Math.min(1e5, value));

    const svg = element('svg', {
      viewBox: `0 0 ${width} ${height}`,
      width,
      height,
      role: 'img',
      'aria-label': `graph of ${request.formula} from ${request.from} to ${request.to}`,
      'data-x0': x0,
      'data-x1': x1,
      'data-y0': y0,
      'data-y1': y1,
      'data-left': plot.left,
      'data-right': plot.right,
      'data-top': plot.top,
      'data-bottom': plot.bottom,
    });
    const clipId = 'graph-clip';
    element(
      'rect',
      { x: plot.left, y: plot.top, width: plot.right - plot.left, height: plot.bottom - plot.top },
      element('clipPath', { id: clipId }, element('defs', {}, svg)),
    );
    const axes = element('g', { class: 'graph-axes' }, svg);
    for (const value of ticks(x0, x1, Math.max(2, Math.floor((plot.right - plot.left) / 70)))) {
      const x = toX(value).toFixed(1);
      element('line', { x1: x, x2: x, y1: plot.top, y2: plot.bottom, class: 'graph-grid' }, axes);
      element('text', { x, y: plot.bottom + 16, 'text-anchor': 'middle' }, axes).textContent =
        tickText(value);
    }
    for (const value of ticks(y0, y1, Math.max(2, Math.floor((plot.bottom - plot.top) / 40)))) {
      const y = toY(value).toFixed(1);
      element('line', { x1: plot.left, x2: plot.right, y1: y, y2: y, class: 'graph-grid' }, axes);
      element(
        'text',
        { x: plot.left - 5, y: Number(y) + 4, 'text-anchor': 'end' },
        axes,
      ).textContent = tickText(value);
    }
    element(
      'rect',
      {
        x: plot.left,
        y: plot.top,
        width: plot.right - plot.left,
        height: plot.bottom - plot.top,
        class: 'graph-frame',
      },
      axes,
    );
    if (y0 < 0 && y1 > 0) {
      element(
        'line',
        { x1: plot.left, x2: plot.right, y1: toY(0), y2: toY(0), class: 'graph-zero' },
        axes,
      );
    }

    // The curve: a new piece after a sample without value and after a step that does not join.
    let path = '';
    let open = false;
    samples.forEach((sample, index) => {
      if (sample.value === null) {
        open = false;
        return;
      }
      const point = `${toX(sample.x).toFixed(2)},${clamp(toY(sample.value)).toFixed(2)}`;
      const before = samples[index - 1];
      const joins =
        open &&
        before.joined &&
        (Math.abs(toY(sample.value) - toY(before.value)) <= STEEP_PIXELS ||
          values.joined(index - 1));
      path += `${joins ? 'L' : 'M'}${point}`;
      open = true;
    });
    element('path', { d: path, class: 'graph-curve', 'clip-path': `url(#${clipId})` }, svg);

    const pointer = element('g', { class: 'graph-pointer', visibility: 'hidden' }, svg);
    const pointerLine = element('line', { y1: plot.top, y2: plot.bottom }, pointer);
    const pointerDot = element('circle', { r: 3.5 }, pointer);
    const selection = element(
      'rect',
      {
        class: 'graph-selection',
        y: plot.top,
        height: plot.bottom - plot.top,
        width: 0,
        visibility: 'hidden',
      },
      svg,
    );

    // The roots' brackets on the zero line (or the bottom when 0 is out of view).
    const markY = y0 < 0 && y1 > 0 ? toY(0) : plot.bottom;
    for (const { command, low, high, proven } of brackets) {
      const mark = element(
        'g',
        {
          class: proven ? 'graph-root graph-root-proven' : 'graph-root',
          'data-command': command,
          tabindex: 0,
          role: 'button',
        },
        svg,
      );
      element('title', {}, mark).textContent = proven
        ? `${command} (exactly one root here, proven)`
        : command;
      const left = Math.max(plot.left, toX(Math.min(low, high)));
      const right = Math.min(plot.right, toX(Math.max(low, high)));
      element(
        'rect',
        {
          x: left,
          y: markY - 4,
          width: Math.max(2, right - left),
          height: 8,
          class: 'graph-bracket',
        },
        mark,
      );
      element(
        'circle',
        { cx: (left + right) / 2, cy: markY, r: 12, class: 'graph-root-target' },
        mark,
      );
      element('circle', { cx: (left + right) / 2, cy: markY, r: 5, class: 'graph-root-dot' }, mark);
      const activate = (event) => {
        event.stopPropagation();
        event.preventDefault();
        run(command);
      };
      mark.addEventListener('click', activate);
      mark.addEventListener('pointerdown', (event) => event.stopPropagation());
      mark.addEventListener('keydown', (event) => event.key === 'Enter' && activate(event));
    }

    // Hover and touch: the sample nearest the pointer.
    const nearest = (px) => {
      const x = fromX(px);
      let best = 0;
      samples.forEach((sample, index) => {
        if (Math.abs(sample.x - x) < Math.abs(samples[best].x - x)) {
          best = index;
        }
      });
      return best;
    };
    const local = (event) => {
      const box = svg.getBoundingClientRect();
      return event.clientX - box.left;
    };
    const point = (event) => {
      const px = local(event);
      if (px < plot.left || px > plot.right) {
        return;
      }
      const index = nearest(px);
      const [xText, valueText] = values.texts(index, request.decimals);
      readout.textContent = `x = ${xText}   f(x) = ${valueText}`;
      const sample = samples[index];
      pointer.setAttribute('visibility', 'visible');
      pointerLine.setAttribute('x1', toX(sample.x));
      pointerLine.setAttribute('x2', toX(sample.x));
      pointerDot.setAttribute('visibility', sample.value === null ? 'hidden' : 'visible');
      pointerDot.setAttribute('cx', toX(sample.x));
      pointerDot.setAttribute('cy', sample.value === null ? 0 : clamp(toY(sample.value)));
    };

    // Dragging over a part: curveplot over that part, its steps and decimals as before.
    let dragFrom = null;
    // A click or drag leaves the keyboard's focus where it was (with the terminal).
    svg.addEventListener('mousedown', (event) => event.preventDefault());
    svg.addEventListener('pointerdown', (event) => {
      const px = local(event);
      if (px >= plot.left && px <= plot.right) {
        dragFrom = px;
        svg.setPointerCapture?.(event.pointerId);
      }
      point(event);
    });
    svg.addEventListener('pointermove', (event) => {
      point(event);
      if (dragFrom !== null) {
        const px = Math.max(plot.left, Math.min(plot.right, local(event)));
        selection.setAttribute('visibility', 'visible');
        selection.setAttribute('x', Math.min(px, dragFrom));
        selection.setAttribute('width', Math.abs(px - dragFrom));
      }
    });
    const endDrag = (event) => {
      if (dragFrom === null) {
        return;
      }
      const px = Math.max(plot.left, Math.min(plot.right, local(event)));
      const start = dragFrom;
      dragFrom = null;
      selection.setAttribute('visibility', 'hidden');
      if (event.type === 'pointerup' && Math.abs(px - start) >= DRAG_PIXELS) {
        const low = fromX(Math.min(px, start));
        const high = fromX(Math.max(px, start));
        const [, , , ...rest] = request.args;
        run(
          [
            PLOTTING_PROGRAM,
            shellQuoted(request.formula),
            rangeText(low, high - low),
            rangeText(high, high - low),
            ...rest,
          ].join(' '),
        );
      }
    };
    svg.addEventListener('pointerup', endDrag);
    svg.addEventListener('pointercancel', endDrag);
    svg.addEventListener('pointerleave', () => pointer.setAttribute('visibility', 'hidden'));

    holder.replaceChildren(svg);
    readout.textContent = `${current.command}: drag over a part to plot it, tap a root mark to find it`;
  }

  // Drawn again at each change of the plot's size (the screen turned, the terminal fitted).
  let size = '';
  new ResizeObserver(() => {
    const next = `${holder.clientWidth}x${holder.clientHeight}`;
    if (next !== size) {
      size = next;
      draw();
    }
  }).observe(holder);
  return { show, clear, redraw: draw };
}
