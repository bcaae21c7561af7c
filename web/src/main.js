// The page: a terminal with a small shell that runs the four programs, each run a WASI
// module in a worker of its own (worker.js), so that the page stays live while it computes.
//
// Standard input and the break go to the running program through shared memory (Channel):
// the pause blocks in the worker until the user ends a line, and Ctrl+C sets the break,
// which the program takes at its next read or yield (it looks for a break at every write and
// while it computes) and ends with exit code 255 after writing out what it had. A program
// that does not end soon after (BREAK_GRACE_MS) is ended with its worker, with the same code
// and the output it had written. Shared memory needs cross-origin isolation (sw.js supplies
// the headers where the host does not).
import { FitAddon } from '@xterm/addon-fit';
import { Terminal } from '@xterm/xterm';

import { Channel, channelBuffer } from './channel.js';
import { decodeCodePage437 } from './cp437.js';
import { programName, splitWords } from './shell.js';

const PROGRAMS = ['zerofind', 'areacalc', 'linpair', 'curveplot'];
const EXAMPLES = {
  zerofind: "zerofind 'x^2-7*x+5' 0 5 5",
  areacalc: "areacalc 'x+ln(x)' 1 2.7182818 100 5",
  linpair: 'linpair 5 5 400 200 300 2100 5',
  curveplot: "curveplot 'x^2-7*x+5' 0 10",
};
const PURPOSES = {
  zerofind: 'a root of f(x) = 0 between two values, by bisection',
  areacalc: "the integral of f(x) between two bounds, by Simpson's rule",
  linpair: 'two linear equations in two unknowns, by Cramer\'s rule',
  curveplot: 'a table and a plot of f(x), and a zerofind command for each root',
};
// What each example does, in the greeting.
const EXAMPLE_RESULTS = {
  zerofind: 'a root of x^2-7x+5',
  areacalc: 'the integral of x+ln(x) from 1 to e',
  linpair: '5x+5y=400, 200x+300y=2100',
  curveplot: 'the plot, and its roots to click',
};
const PROMPT = '$ ';
const COLUMNS = 80;
const BREAK_GRACE_MS = 500;
// The screen and the lines scrolled off it erased, the cursor at the top (in order with the
// output before it, which term.clear() would not keep).
const CLEAR_SCREEN = '\x1b[3J\x1b[H\x1b[2J';
// A command that can be clicked: a program's name in lower case, at the start of a line
// after blanks or after ": " (curveplot's lines), up to two blanks or the line's end.
const COMMAND_LINK = /^( +|.*?: )((?:zerofind|areacalc|linpair|curveplot) .*?)(?: {2}|$)/;

const term = new Terminal({
  cols: COLUMNS,
  rows: 30,
  scrollback: 10000,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace',
  fontSize: 15,
  theme: { background: '#101418', foreground: '#d8dde3', selectionBackground: '#4a5a70' },
  linkHandler: { activate: (event, uri) => window.open(new URL(uri, location.href), '_blank') },
});
const fit = new FitAddon();
term.loadAddon(fit);
term.open(document.getElementById('terminal'));
const fitRows = () => {
  const size = fit.proposeDimensions();
  if (size && size.rows > 0) {
    term.resize(COLUMNS, Math.max(size.rows, 10));
  }
};
fitRows();
window.addEventListener('resize', fitRows);

// The modules, compiled once while the greeting shows; each run instantiates its own.
const modules = Object.fromEntries(
  PROGRAMS.map((name) => [name, WebAssembly.compileStreaming(fetch(`modules/${name}.wasm`))]),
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
const write = (text) => {
  if (text.length > 0) {
    term.write(text);
    atLineStart = text.endsWith('\n');
  }
};
const writeLine = (text = '') => write(`${text}\r\n`);
const clearScreen = () => {
  write(CLEAR_SCREEN);
  atLineStart = true;
};

// --- the command line: editing, history -------------------------------------------------
const history = Object.values(EXAMPLES);
let historyAt = history.length;
let line = '';
let cursor = 0;
let cursorRow = 0; // the row of the cursor, counted from the prompt's row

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
  write(text);
}

function showPrompt() {
  if (!atLineStart) {
    writeLine();
  }
  line = '';
  cursor = 0;
  cursorRow = 0;
  historyAt = history.length;
  redraw();
}

function enterLine() {
  cursor = line.length;
  redraw();
  writeLine();
  const command = line;
  if (command.trim() !== '' && history[history.length - 1] !== command) {
    history.push(command);
  }
  execute(command);
}

function editLine(key) {
  if (key === '\r') {
    enterLine();
    return;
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
    lastExitCode = 130;
    showPrompt();
    return;
  } else if (key === '\x15') {
    line = line.slice(cursor);
    cursor = 0;
  } else if (key === '\x0c') {
    clearScreen();
    cursorRow = 0;
  } else if (key.length === 1 && key >= ' ') {
    line = line.slice(0, cursor) + key + line.slice(cursor);
    cursor++;
  } else {
    return;
  }
  if (mode === 'prompt') {
    redraw();
  }
}

// --- the shell's own commands and the programs ------------------------------------------
let mode = 'prompt'; // or 'running'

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
  const program = programName(name, PROGRAMS);
  if (program) {
    run(program, args);
    return;
  }
  if (name === 'help') {
    showHelp();
    lastExitCode = 0;
  } else if (name === 'clear') {
    clearScreen();
    lastExitCode = 0;
  } else if (name === 'echo') {
    writeLine(args.join(' '));
    lastExitCode = 0;
  } else {
    writeLine(`${name}: command not found (help lists the commands)`);
    lastExitCode = 127;
  }
  showPrompt();
}

function showHelp() {
  writeLine('The programs (type a name in either case, with or without .exe):');
  for (const name of PROGRAMS) {
    writeLine(`${name.padEnd(10)} ${PURPOSES[name]}`);
    writeLine(`    ${EXAMPLES[name].padEnd(40)}  manual: \x1b]8;;man/${name}.html\x07${name}(1)\x1b]8;;\x07`);
  }
  writeLine();
  writeLine("A name alone shows a program's usage, a lone '?' its instructions. Quote a formula");
  writeLine("as in a shell: 'x^2-7*x+5'. Click a command above to run it.");
  writeLine('Ctrl+C stops a program (exit code 255, its output stays); with text selected it');
  writeLine('copies. Up and down bring back earlier commands; echo $? shows the last exit code;');
  writeLine('clear clears the screen.');
}

// The running program: its worker, its channel, the line typed so far for its input.
let running = null;

function run(program, args) {
  if (!crossOriginIsolated) {
    writeLine(`${program}: cannot run here: the page is not cross-origin isolated (see its README)`);
    lastExitCode = 126;
    showPrompt();
    return;
  }
  mode = 'running';
  const channel = new Channel(channelBuffer());
  const worker = takeWorker();
  running = { worker, channel, input: '', breakTimer: null };
  worker.onmessage = ({ data }) => {
    if (data.output) {
      write(decodeCodePage437(data.output));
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

function finish(code) {
  if (!running) {
    return;
  }
  clearTimeout(running.breakTimer);
  running.worker.terminate();
  running = null;
  lastExitCode = code;
  mode = 'prompt';
  showPrompt();
}

// Keys while a program runs: a line typed for its input, echoed as a console does; Enter
// hands it over; Ctrl+D ends the input; Ctrl+C is the break.
function typeForProgram(key) {
  const { channel } = running;
  if (key === '\x03') {
    write('^C');
    channel.requestBreak();
    running.breakTimer ??= setTimeout(() => finish(255), BREAK_GRACE_MS);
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
  } else if (key.length === 1 && key >= ' ') {
    running.input += key;
    write(key);
  }
}

// The terminal's input (typed keys, pasted text) as keys: an escape sequence or one
// character at a time; a pasted line end runs the line.
function keysOf(data) {
  return data.match(/\x1b\[[0-9;]*[A-Za-z~]|\x1bO[A-Za-z]|[\s\S]/gu) ?? [];
}

term.onData((data) => {
  for (const key of keysOf(data.replace(/\r?\n/g, '\r'))) {
    if (mode === 'running') {
      typeForProgram(key);
    } else {
      editLine(key);
    }
  }
});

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

// Every command that a line shows (the greeting's examples, curveplot's zerofind commands)
// runs when clicked.
term.registerLinkProvider({
  provideLinks(y, callback) {
    const text = term.buffer.active.getLine(y - 1)?.translateToString(true) ?? '';
    const match = COMMAND_LINK.exec(text);
    if (!match) {
      callback(undefined);
      return;
    }
    const start = match[1].length;
    const command = match[2];
    callback([
      {
        range: { start: { x: start + 1, y }, end: { x: start + command.length, y } },
        text: command,
        decorations: { pointerCursor: true, underline: true },
        activate: () => {
          if (mode === 'prompt') {
            line = command;
            enterLine();
          }
        },
      },
    ]);
  },
});

function greet() {
  if (!crossOriginIsolated) {
    writeLine('This page needs cross-origin isolation for the programs\' input and breaks;');
    writeLine('it is setting that up (reload the page if this stays).');
  }
  writeLine('sixbyte: four small programs for numerical work, run in your browser.');
  writeLine('Click an example to run it, or type it (the up arrow brings them back):');
  writeLine();
  for (const name of PROGRAMS) {
    writeLine(`  ${EXAMPLES[name].padEnd(38)}  ${EXAMPLE_RESULTS[name]}`);
  }
  writeLine();
  writeLine('help lists what else there is; Ctrl+C stops a program.');
  writeLine();
  showPrompt();
  term.focus();
}

greet();
nextWorker = new Worker('worker.js', { type: 'module' });
