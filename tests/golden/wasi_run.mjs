// Runs a WASI command module under Node's WASI as a process runs a program: its arguments,
// standard output and error are this process's, its exit code becomes this process's, and
// SIGINT is a keyboard break.
//
//     node --no-warnings wasi_run.mjs MODULE.wasm [ARGUMENT...]
//
// The arguments reach the module in UTF-8 (as Node holds them). The module runs in a worker
// thread; everything but standard input and the break is Node's WASI. Standard input is read
// here and handed over through shared memory (web/src/channel.js), and the module's fd_read
// and sched_yield are the web page's (web/src/wasi.js), so that a SIGINT while the module
// waits for input ends the wait: the read or the next sched_yield answers ERRNO_INTR, and
// the module ends itself as a break does.
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';
import { Worker, isMainThread, workerData } from 'node:worker_threads';

import { Channel, channelBuffer } from '../../web/src/channel.js';
import { inputCalls } from '../../web/src/wasi.js';

const ERRNO_BADF = 8;
const ERRNO_IO = 29;

function host() {
  const [module, ...args] = process.argv.slice(2);
  if (!module) {
    process.stderr.write('usage: node wasi_run.mjs MODULE.wasm [ARGUMENT...]\n');
    process.exit(2);
  }
  const buffer = channelBuffer();
  const channel = new Channel(buffer);
  process.on('SIGINT', () => channel.requestBreak());

  const worker = new Worker(fileURLToPath(import.meta.url), {
    workerData: { module, args, buffer },
    stdout: false,
    stderr: false,
  });
  worker.on('error', (error) => {
    process.stderr.write(`wasi_run: ${error.stack ?? error}\n`);
    process.exit(2);
  });
  worker.on('exit', (code) => process.exit(code));

  // Standard input, read as it comes (a pipe on the event loop, so that an exit does not wait
  // for a read); a closed or unreadable one is the read's failure.
  process.stdin.on('data', async (chunk) => {
    let sent = channel.pushInput(chunk);
    if (sent < chunk.length) {
      process.stdin.pause();
      while (sent < chunk.length) {
        await channel.roomForInput();
        sent += channel.pushInput(chunk.subarray(sent));
      }
      process.stdin.resume();
    }
  });
  process.stdin.on('end', () => channel.endInput());
  process.stdin.on('error', (error) =>
    channel.endInput(error.code === 'EBADF' ? ERRNO_BADF : ERRNO_IO),
  );
}

async function program() {
  const { module, args, buffer } = workerData;
  const channel = new Channel(buffer);
  const wasi = new WASI({
    version: 'preview1',
    args: [basename(module, '.wasm'), ...args],
    env: {},
    stdin: 0,
    stdout: 1,
    stderr: 2,
    returnOnExit: true,
  });
  const imports = wasi.getImportObject();
  const calls = imports.wasi_snapshot_preview1;
  let memory = null;
  Object.assign(calls, inputCalls(channel, () => memory));

  const instance = await WebAssembly.instantiate(
    await WebAssembly.compile(await readFile(module)),
    imports,
  );
  memory = instance.exports.memory;
  process.exit(wasi.start(instance));
}

if (isMainThread) {
  host();
} else {
  await program();
}
