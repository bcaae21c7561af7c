// The page: a terminal with a small shell that runs the suite's programs, each run a WASI
// module in a worker of its own (worker.js), so that the page stays live while it computes.
//
// Standard input and the break go to the running program through shared memory (Channel):
// the pause blocks in the worker until the user ends a line, and Ctrl+C sets the break,
// which the program takes at its next read or yield (it looks for a break at every write and
// while it computes) and ends with exit code 255 after writing out what it had. A program
// that does not end soon after (BREAK_GRACE_MS) is ended with its worker, with the same code
// and the output it had written. Shared memory needs cross-origin isolation (sw.js supplies
// the headers where the host does not).
//
// The terminal keeps the programs' 80 columns on every screen (fit.js): its font is scaled
// to the width, never below a readable size; on a phone its region pans sideways. The
// buttons below it stand for the keys a touch screen lacks; after a curveplot command the
// graph (graph.js) shows f over its range. After a program's output the page may add a dim
// hint (hints.js); man NAME shows a manual page; a log for screen readers gets each command
// with its output. An address whose fragment holds a command (#zerofind%20'x%5E2-2'%200%202)
// opens with that command at the prompt.
import { FitAddon } from '@xterm/addon-fit';
import { Terminal } from '@xterm/xterm';

import { Channel, channelBuffer } from './channel.js';
import { decodeCodePage437 } from './cp437.js';
import { hasTable, PLOTTING_PROGRAM } from './findings.js';
import { COLUMNS, fitRegion, READABLE_FONT } from './fit.js';
import { graphEngine } from './graph-engine.js';
import { createGraph } from './graph.js';
import { hintFor } from './hints.js';
import { plainCharacters, programName, splitWords } from './shell.js';
import { wrapWords } from './text.js';

// [{name, purpose, example}] of the suite's programs, put in by the build (web/programs.mjs).
/* global SIXBYTE_PROGRAMS, SIXBYTE_RELEASE */
const PROGRAMS = SIXBYTE_PROGRAMS;
const NAMES = PROGRAMS.map(({ name }) => name);
const PROMPT = '$ ';
const BREAK_GRACE_MS = 500;
const BREAK_EXIT_CODE = 255;
// The program whose root the graph marks when its formula is the graph's.
const ROOT_PROGRAM = 'zerofind';
// The longest command line the page takes (a formula has at most 252 characters).
const LINE_LIMIT = 100000;
// The screen and the lines scrolled off it erased, the cursor at the top (in order with the
// output before it, which term.clear() would not keep).
const CLEAR_SCREEN = '\x1b[3J\x1b[H\x1b[2J';
// A command that can be clicked: a program's name in lower case (or man), at the start of a
// line after blanks or after ": " (curveplot's lines), up to two blanks or the line's end.
const COMMAND_LINK = new RegExp(`^( +|.*?: )((?:${NAMES.join('|')}|man) .*?)(?: {2}|$)`);

const term = new Terminal({
  cols: COLUMNS,
  rows: 30,
  scrollback: 10000,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace',
  fontSize: READABLE_FONT,
  theme: { background: '#101418', foreground: '#d8dde3', selectionBackground: '#4a5a70' },
  linkHandler: { activate: (event, uri) => window.open(new URL(uri, location.href), '_blank') },
});
const fit = new FitAddon();
term.loadAddon(fit);
const terminalElement = document.getElementById('terminal');
term.open(terminalElement);

const { fitTerminal, visibleColumns, keepInView } = fitRegion(term, fit, terminalElement);
fitTerminal();
new ResizeObserver(() => fitTerminal()).observe(terminalElement);
// A tap on the terminal opens the on-screen keyboard (the terminal's text field takes focus).
terminalElement.addEventListener('click', () => term.focus());

// The modules, compiled once while the greeting shows; each run instantiates its own.
const modules = Object.fromEntries(
  NAMES.map((name) => [name, WebAssembly.compileStreaming(fetch(`modules/${name}.wasm`))]),
);
// The worker of the next run, started ahead so that a run does not wait for it.
let nextWorker = null;
const takeWorker = () => {
  const worker = nextWorker ?? new Worker('worker.js', { type: 'module' });
  nextWorker = new Worker('worker.js', { type: 'module' });
  return worker;
};

let lastExitCode = 0;
let atLineStart = true; // whether the terminal's cursor stands at the start of a line
// What was written since the last prompt, for the screen reader's log (the line being edited
// is not in it: redraw writes past it).
let spoken = '';
const writeToTerminal = (text) => {
  if (text.length > 0) {
    term.write(text);
    atLineStart = text.endsWith('\n');
  }
};
const write = (text) => {
  spoken += text;
  writeToTerminal(text);
};
const writeLine = (text = '') => write(`${text}\r\n`);
// A text of the page's own, wrapped at blanks to the columns that show less one: a full row
// then always is a row the terminal wrapped, never one of these. style: an SGR's parameters.
const writeWrapped = (text, indent = 0, style = '') => {
  for (const row of wrapWords(text, visibleColumns() - 1, indent)) {
    writeLine(style ? `\x1b[${style}m${row}\x1b[0m` : row);
  }
};
// The colour of the page's hints: dimmer than the programs' output, still well readable.
const HINT_STYLE = '38;2;150;162;176';
const clearScreen = () => {
  write(CLEAR_SCREEN);
  atLineStart = true;
};

// The terminal's output as text for a screen reader: each command with what it wrote, added
// to a log (role log: read out as it grows) that keeps the last LOG_ENTRIES of them.
const LOG_ENTRIES = 20;
const outputLog = document.getElementById('output-log');
function speak(text) {
  const plain = text
    .replace(/\x1b\][^\x07]*\x07|\x1b\[[0-9;?]*[A-Za-z]/g, '')
    .replace(/\r/g, '')
    .trim();
  if (plain === '') {
    return;
  }
  const entry = document.createElement('pre');
  entry.textContent = plain;
  outputLog.append(entry);
  while (outputLog.childElementCount > LOG_ENTRIES) {
    outputLog.firstElementChild.remove();
  }
}

// --- the command line: editing, history -------------------------------------------------
const history = PROGRAMS.map(({ example }) => example);
let historyAt = history.length;
let line = '';
let cursor = 0;
let cursorRow = 0; // the row of the cursor, counted from the prompt's row
let lastCommand = '';

// Draws the prompt and the line again, with the cursor at `cursor`; the line may span rows.
function redraw() {
  const promptAndLine = PROMPT + line;
  const end = promptAndLine.length;
  const target = PROMPT.length + cursor;
  let text = `${cursorRow > 0 ? `\x1b[${cursorRow}A` : ''}\r\x1b[J${promptAndLine}`;
  // After the last column the cursor stays on that row until the next character.
  const endRow = end > 0 && end % COLUMNS === 0 ? end / COLUMNS - 1 : Math.floor(end / COLUMNS);
  cursorRow = endRow;
  if (target !== end) {
    const row = Math.floor(target / COLUMNS);
    text += `${endRow > 0 ? `\x1b[${endRow}A` : ''}\r`;
    text += `${row > 0 ? `\x1b[${row}B` : ''}${target % COLUMNS > 0 ? `\x1b[${target % COLUMNS}C` : ''}`;
    cursorRow = row;
  }
  writeToTerminal(text);
  // At the end of a full row the cursor stays in its last column.
  const atRowEnd = target === end && target > 0 && target % COLUMNS === 0;
  keepInView(atRowEnd ? COLUMNS - 1 : target % COLUMNS);
}

function showPrompt() {
  if (!atLineStart) {
    writeLine();
  }
  speak(spoken);
  spoken = '';
  line = '';
  cursor = 0;
  cursorRow = 0;
  historyAt = history.length;
  redraw();
  updateButtons();
}

function enterLine() {
  cursor = line.length;
  redraw();
  writeLine();
  spoken = `${PROMPT}${line}\n`;
  const command = line;
  if (command.trim() !== '') {
    lastCommand = command;
    if (history[history.length - 1] !== command) {
      history.push(command);
    }
  }
  execute(command);
}

// The page's refusal of a line beyond LINE_LIMIT, below the line, then the line as it was.
function refuseLong(length) {
  cursor = line.length;
  redraw();
  writeLine();
  writeWrapped(
    `sixbyte: a command line here has at most ${LINE_LIMIT} characters (a formula at most 252); ` +
      `this one would have ${length}. Nothing was added.`,
  );
  cursorRow = 0;
}

// One key or a run of typed or pasted characters at the prompt. Gives whether the line must
// be drawn again (the caller draws once for all the keys of one input).
function editLine(key) {
  if (key === '\r') {
    enterLine();
    return false;
  }
  if (key === '\x7f' || key === '\b') {
    if (cursor > 0) {
      line = line.slice(0, cursor - 1) + line.slice(cursor);
      cursor--;
    }
  } else if (key === '\x1b[3~') {
    line = line.slice(0, cursor) + line.slice(cursor + 1);
  } else if (key === '\x1b[D') {
    cursor = Math.max(0, cursor - 1);
  } else if (key === '\x1b[C') {
    cursor = Math.min(line.length, cursor + 1);
  } else if (key === '\x1b[H' || key === '\x1bOH' || key === '\x01') {
    cursor = 0;
  } else if (key === '\x1b[F' || key === '\x1bOF' || key === '\x05') {
    cursor = line.length;
  } else if (key === '\x1b[A' || key === '\x1b[B') {
    historyAt = Math.max(0, Math.min(history.length, historyAt + (key === '\x1b[A' ? -1 : 1)));
    line = history[historyAt] ?? '';
    cursor = line.length;
  } else if (key === '\x03') {
    cursor = line.length;
    redraw();
    writeLine('^C');
    // A break at an empty prompt (one that came just after a program ended) changes nothing.
    if (line !== '') {
      lastExitCode = 130;
    }
    showPrompt();
    return false;
  } else if (key === '\x15') {
    line = line.slice(cursor);
    cursor = 0;
  } else if (key === '\x0c') {
    clearScreen();
    cursorRow = 0;
  } else if (key >= ' ') {
    // Printable characters, one or a pasted run of them: one edit.
    if (line.length + key.length > LINE_LIMIT) {
      refuseLong(line.length + key.length);
    } else {
      line = line.slice(0, cursor) + key + line.slice(cursor);
      cursor += key.length;
    }
  } else {
    return false;
  }
  return mode === 'prompt';
}

// A command put at the prompt, not run (a link's, or one to be run at once by runCommand).
function setLine(command) {
  if (mode !== 'prompt') {
    return;
  }
  line = plainCharacters(command.replace(/[\r\n]+/g, ' '));
  cursor = line.length;
  redraw();
}

// Runs a command as if typed at the prompt (a click on a command, the graph's actions).
function runCommand(command) {
  if (mode === 'prompt') {
    setLine(command);
    enterLine();
  }
}

// --- the shell's own commands and the programs ------------------------------------------
let mode = 'prompt'; // or 'running' (a program), 'loading' (a manual page)

function execute(command) {
  const split = splitWords(command, lastExitCode);
  if (split.error) {
    writeLine(`sixbyte: ${split.error}`);
    lastExitCode = 2;
    showPrompt();
    return;
  }
  const [name, ...args] = split.words;
  if (name === undefined) {
    showPrompt();
    return;
  }
  const program = programName(name, NAMES);
  if (program) {
    run(program, args, command);
    return;
  }
  if (name === 'help') {
    showHelp();
    lastExitCode = 0;
  } else if (name === 'man') {
    showManual(args);
    return;
  } else if (name === 'clear') {
    clearScreen();
    lastExitCode = 0;
  } else if (name === 'echo') {
    writeLine(args.join(' '));
    lastExitCode = 0;
  } else {
    writeWrapped(`${name}: command not found (help lists the commands)`);
    lastExitCode = 127;
  }
  showPrompt();
}

// man NAME: the program's manual page (rendered at build time) below the command, its top
// in view; the rows below it are reached by scrolling, and typing returns to the prompt.
function showManual(args) {
  const name = args.length === 1 ? programName(args[0], NAMES) : null;
  if (!name) {
    writeWrapped(
      args.length === 1
        ? `man: no manual page for ${args[0]} (there are: ${NAMES.join(', ')})`
        : `man: name one program: man ${NAMES[0]}`,
    );
    lastExitCode = 1;
    showPrompt();
    return;
  }
  mode = 'loading';
  const narrow = visibleColumns() < COLUMNS - 2 ? '-narrow' : '';
  const top = term.buffer.active.baseY + term.buffer.active.cursorY;
  fetch(`man/${name}${narrow}.txt`)
    .then((response) => (response.ok ? response.text() : Promise.reject(response.status)))
    .then(
      (text) => {
        write(text);
        lastExitCode = 0;
      },
      (error) => {
        writeLine(`man: cannot load the manual page of ${name}: ${error}`);
        lastExitCode = 1;
      },
    )
    .then(() => {
      mode = 'prompt';
      showPrompt();
      // Once the terminal has taken in all of it (writes are parsed in order, later).
      term.write('', () => term.scrollToLine(top));
    });
}

function showHelp() {
  writeWrapped('The programs (type a name in either case, with or without .exe):');
  for (const { name, purpose, example } of PROGRAMS) {
    writeWrapped(`${name.padEnd(10)} ${purpose}`, 11);
    writeLine(`  ${example}`);
    writeLine(`  man ${name}`);
  }
  writeLine();
  for (const paragraph of [
    "A name alone shows a program's usage, a lone '?' its instructions. Quote a formula as " +
      "in a shell: 'x^2-7*x+5'. Click or tap a command above to run it.",
    'Ctrl+C or the Stop button stops a program (exit code 255, its output stays); with ' +
      'text selected Ctrl+C copies. Enter or the Continue button answers a pause. Up and ' +
      'down bring back earlier commands; echo $? shows the last exit code; clear clears ' +
      'the screen. man and a name (man zerofind) shows its manual page. The page prints a ' +
      "dim hint after a program's output when the formula may not say what was meant.",
    'After curveplot the graph shows f: drag over a part to plot that part, tap a root mark ' +
      'to run its zerofind command. Copy link gives an address that opens this page with ' +
      'the command at the prompt. On a narrow screen, swipe sideways over the terminal to ' +
      "see all 80 columns of a program's screen.",
  ]) {
    writeWrapped(paragraph);
  }
}

// The running program: its worker, its channel, the line typed so far for its input, and
// what it wrote (curveplot's screen, for the graph).
let running = null;

function run(program, args, command) {
  if (!crossOriginIsolated) {
    writeWrapped(
      `${program}: cannot run here: the page is not cross-origin isolated (see its README)`,
    );
    lastExitCode = 126;
    showPrompt();
    return;
  }
  mode = 'running';
  updateButtons();
  const channel = new Channel(channelBuffer());
  const worker = takeWorker();
  running = { program, args, command, worker, channel, input: '', breakTimer: null, screen: '' };
  worker.onmessage = ({ data }) => {
    if (data.output) {
      const text = decodeCodePage437(data.output);
      running.screen += text;
      write(text);
    } else if ('exit' in data) {
      finish(data.exit);
    } else if (data.failed) {
      writeLine(`\r\n${program}: stopped: ${data.failed}`);
      finish(217);
    }
  };
  modules[program].then(
    (module) => worker.postMessage({ module, args: [program, ...args], buffer: channel.buffer }),
    (error) => {
      writeLine(`${program}: cannot load its module: ${error}`);
      finish(127);
    },
  );
}

// The run's end. A break asked for while the run was live ends it with 255 even when the
// program ended before it took the break (its exit was already on its way).
function finish(code) {
  if (!running) {
    return;
  }
  const ended = running;
  clearTimeout(ended.breakTimer);
  ended.worker.terminate();
  running = null;
  lastExitCode = ended.breakTimer === null ? code : BREAK_EXIT_CODE;
  const hint = ended.breakTimer === null && hintFor(ended.program, ended.args, ended.screen);
  if (hint) {
    if (!atLineStart) {
      writeLine();
    }
    writeWrapped(hint, 6, HINT_STYLE);
  }
  mode = 'prompt';
  showPrompt();
  if (ended.program === PLOTTING_PROGRAM && code === 0 && hasTable(ended.screen)) {
    graph.show(ended.command, ended.args);
  } else if (ended.program === ROOT_PROGRAM && code === 0) {
    graph.showRoot(ended.args, ended.screen);
  }
}

// Keys while a program runs: a line typed for its input, echoed as a console does; Enter
// hands it over; Ctrl+D ends the input; Ctrl+C is the break.
function typeForProgram(key) {
  const { channel } = running;
  if (key === '\x03') {
    write('^C');
    channel.requestBreak();
    running.breakTimer ??= setTimeout(() => finish(BREAK_EXIT_CODE), BREAK_GRACE_MS);
  } else if (key === '\r') {
    writeLine();
    channel.pushInput(new TextEncoder().encode(`${running.input}\n`));
    running.input = '';
  } else if (key === '\x04') {
    channel.endInput();
  } else if (key === '\x7f' || key === '\b') {
    if (running.input.length > 0) {
      running.input = running.input.slice(0, -1);
      write('\b \b');
    }
  } else if (key >= ' ' && !key.startsWith('\x1b')) {
    running.input += key;
    write(key);
  }
}

// The terminal's input (typed keys, pasted text) as keys: an escape sequence, a run of
// printable characters (a paste is one edit) or one control character; a pasted line end
// runs the line.
function keysOf(data) {
  return data.match(/\x1b\[[0-9;]*[A-Za-z~]|\x1bO[A-Za-z]|[^\x00-\x1f\x7f]+|[\s\S]/gu) ?? [];
}

// Hands the keys to the line editor or the running program; the line is drawn once.
function press(data) {
  let changed = false;
  // Curled quotes and long dashes, typed or pasted, become the plain ones before they show.
  for (const key of keysOf(plainCharacters(data).replace(/\r?\n/g, '\r'))) {
    if (mode === 'running') {
      typeForProgram(key);
    } else if (mode === 'prompt') {
      changed = editLine(key) || (changed && mode === 'prompt');
    }
  }
  if (changed && mode === 'prompt') {
    redraw();
  }
}
term.onData(press);

// Ctrl+C copies when text is selected; Ctrl+Shift+C copies, Ctrl+V and Ctrl+Shift+V paste
// (the browser's paste event, which the terminal takes as input).
term.attachCustomKeyEventHandler((event) => {
  if (event.type !== 'keydown' || !event.ctrlKey) {
    return true;
  }
  const key = event.key.toLowerCase();
  if (key === 'c' && (event.shiftKey || term.hasSelection())) {
    navigator.clipboard?.writeText(term.getSelection());
    term.clearSelection();
    return false;
  }
  return key !== 'v';
});

// The line that the row (0-based) is part of: its first row and its text, over all the rows
// that the terminal wrapped it into.
function wrappedLine(row) {
  const buffer = term.buffer.active;
  let first = row;
  while (first > 0 && buffer.getLine(first)?.isWrapped) {
    first--;
  }
  let text = '';
  for (let at = first; buffer.getLine(at) && (at === first || buffer.getLine(at).isWrapped); at++) {
    text += buffer.getLine(at).translateToString(!buffer.getLine(at + 1)?.isWrapped);
  }
  return { first, text };
}

// Every command that a line shows (the greeting's examples, curveplot's zerofind commands)
// runs when clicked: the whole command, on whichever of its rows.
term.registerLinkProvider({
  provideLinks(y, callback) {
    const { first, text } = wrappedLine(y - 1);
    const match = COMMAND_LINK.exec(text);
    if (!match) {
      callback(undefined);
      return;
    }
    const start = match[1].length;
    const command = match[2];
    const end = start + command.length - 1;
    const cell = (at) => ({ x: (at % COLUMNS) + 1, y: first + Math.floor(at / COLUMNS) + 1 });
    callback([
      {
        range: { start: cell(start), end: cell(end) },
        text: command,
        decorations: { pointerCursor: true, underline: true },
        activate: () => runCommand(command),
      },
    ]);
  },
});

// --- the graph, the buttons, links -------------------------------------------------------
const graphSection = document.getElementById('graph');
const graph = createGraph(
  graphSection,
  WebAssembly.compileStreaming(fetch('modules/graph.wasm')).then(graphEngine),
  runCommand,
);

const buttons = Object.fromEntries(
  [...document.querySelectorAll('#keys button')].map((button) => [button.dataset.action, button]),
);
// Buttons do not take the focus from the terminal (the on-screen keyboard stays open).
for (const button of Object.values(buttons)) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
}

function updateButtons() {
  buttons.enter.textContent = mode === 'running' ? 'Continue ⏎' : 'Run ⏎';
  buttons.stop.title = mode === 'running' ? 'Stop the program (Ctrl+C)' : 'Clear the line (Ctrl+C)';
}

// The address that opens the page with the command at the prompt.
const linkTo = (command) => {
  const address = new URL(location.href);
  address.hash = encodeURIComponent(command);
  return address.href;
};

function copyLink() {
  const command = (mode === 'prompt' && line.trim() !== '' ? line : lastCommand).trim();
  if (command === '') {
    flash(buttons.link, 'No command yet');
    return;
  }
  const address = linkTo(command);
  window.history.replaceState(null, '', address);
  navigator.clipboard?.writeText(address).then(
    () => flash(buttons.link, 'Link copied'),
    () => flash(buttons.link, 'Link in the address bar'),
  );
}

function flash(button, text) {
  const label = button.dataset.label ?? button.textContent;
  button.dataset.label = label;
  button.textContent = text;
  setTimeout(() => {
    button.textContent = label;
  }, 1500);
}

const actions = {
  stop: () => press('\x03'),
  enter: () => press('\r'),
  up: () => press('\x1b[A'),
  down: () => press('\x1b[B'),
  link: copyLink,
  graph: () => {
    graphSection.classList.toggle('folded');
    buttons.graph.textContent = graphSection.classList.contains('folded')
      ? 'Show graph'
      : 'Hide graph';
    graph.redraw();
  },
};
for (const [action, button] of Object.entries(buttons)) {
  button.addEventListener('click', () => actions[action]());
}

// The command in the address's fragment, if any: at the prompt, never run by itself.
function commandOfAddress() {
  if (location.hash.length <= 1) {
    return '';
  }
  try {
    return decodeURIComponent(location.hash.slice(1));
  } catch {
    return '';
  }
}
window.addEventListener('hashchange', () => setLine(commandOfAddress()));

function greet() {
  if (!crossOriginIsolated) {
    writeWrapped(
      "This page needs cross-origin isolation for the programs' input and breaks; it is " +
        'setting that up (reload the page if this stays).',
    );
  }
  writeWrapped('sixbyte: small programs for numerical work, run in your browser.');
  writeWrapped('Click or tap an example to run it, or type it (the up arrow brings them back):');
  writeLine();
  for (const { example } of PROGRAMS) {
    writeLine(`  ${example}`);
  }
  writeLine();
  writeWrapped('help lists what else there is; Ctrl+C or the Stop button stops a program.');
  if (visibleColumns() < COLUMNS) {
    writeWrapped("The programs' screens are 80 columns wide: swipe sideways to see them all.");
  }
  writeLine();
  showPrompt();
  setLine(commandOfAddress());
  term.focus();
}

greet();
// The release shown in the header: its number, then the digest of its files (the service
// worker's cache).
document.getElementById('version').textContent = `version ${SIXBYTE_RELEASE}`;
fetch('version.txt')
  .then((response) => (response.ok ? response.text() : ''))
  .then(
    (digest) => {
      if (digest.trim()) {
        document.getElementById('version').textContent =
          `version ${SIXBYTE_RELEASE} (${digest.trim()})`;
      }
    },
    () => {},
  );
nextWorker = new Worker('worker.js', { type: 'module' });
