// The part of WASI (preview 1) that the programs use, for a module run in a worker: the
// arguments, standard output and error handed to a callback, standard input and the break
// from the host's Channel, the exit code. Every other call answers ERRNO_NOSYS.
import { ERRNO_INTR, ERRNO_SUCCESS } from './channel.js';

const ERRNO_BADF = 8;
const ERRNO_NOSYS = 52;
const ERRNO_SPIPE = 70;
const FILETYPE_CHARACTER_DEVICE = 2;

// Thrown by proc_exit to leave the module; carries the exit code.
export class ExitStatus {
  constructor(code) {
    this.code = code;
  }
}

// Standard input and the break, from the host's Channel: fd_read and sched_yield for a module
// whose memory memoryOf() gives. (tests/golden/wasi_run.mjs puts them beside Node's WASI.)
export function inputCalls(channel, memoryOf) {
  return {
    fd_read(fd, iovs, count, readPointer) {
      if (fd !== 0) {
        return ERRNO_BADF;
      }
      const view = new DataView(memoryOf().buffer);
      // The first buffer with room takes what the host has (the programs read byte by byte).
      for (let i = 0; i < count; i++) {
        const address = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        if (length > 0) {
          const { errno, count: read } = channel.readInput(
            new Uint8Array(memoryOf().buffer, address, length),
          );
          view.setUint32(readPointer, read, true);
          return errno;
        }
      }
      view.setUint32(readPointer, 0, true);
      return ERRNO_SUCCESS;
    },
    // The moment at which the host may hand over a break: the programs yield whenever they
    // look for one.
    sched_yield() {
      return channel.takeBreak() ? ERRNO_INTR : ERRNO_SUCCESS;
    },
  };
}

// args: the program's name and its arguments (strings, handed over in UTF-8). write(fd,
// bytes) takes the bytes of each write to descriptor 1 or 2 (a copy).
export function wasiImports({ args, channel, write }) {
  let memory = null;
  const view = () => new DataView(memory.buffer);
  const bytes = () => new Uint8Array(memory.buffer);
  const encoded = args.map((arg) => new TextEncoder().encode(`${arg}\0`));

  // The buffers of an iovec list: [address, length] pairs.
  const pieces = (iovs, count) => {
    const list = [];
    for (let i = 0; i < count; i++) {
      list.push([view().getUint32(iovs + 8 * i, true), view().getUint32(iovs + 8 * i + 4, true)]);
    }
    return list;
  };

  const calls = {
    args_sizes_get(countPointer, sizePointer) {
      view().setUint32(countPointer, encoded.length, true);
      view().setUint32(sizePointer, encoded.reduce((sum, arg) => sum + arg.length, 0), true);
      return ERRNO_SUCCESS;
    },
    args_get(argvPointer, bufferPointer) {
      let at = bufferPointer;
      encoded.forEach((arg, index) => {
        view().setUint32(argvPointer + 4 * index, at, true);
        bytes().set(arg, at);
        at += arg.length;
      });
      return ERRNO_SUCCESS;
    },
    environ_sizes_get(countPointer, sizePointer) {
      view().setUint32(countPointer, 0, true);
      view().setUint32(sizePointer, 0, true);
      return ERRNO_SUCCESS;
    },
    environ_get() {
      return ERRNO_SUCCESS;
    },
    fd_write(fd, iovs, count, writtenPointer) {
      if (fd !== 1 && fd !== 2) {
        return ERRNO_BADF;
      }
      let written = 0;
      for (const [address, length] of pieces(iovs, count)) {
        write(fd, bytes().slice(address, address + length));
        written += length;
      }
      view().setUint32(writtenPointer, written, true);
      return ERRNO_SUCCESS;
    },
    ...inputCalls(channel, () => memory),
    fd_fdstat_get(fd, statPointer) {
      if (fd > 2) {
        return ERRNO_BADF;
      }
      const stat = view();
      stat.setUint8(statPointer, FILETYPE_CHARACTER_DEVICE);
      stat.setUint16(statPointer + 2, 0, true);
      stat.setBigUint64(statPointer + 8, 0xffffffffn, true);
      stat.setBigUint64(statPointer + 16, 0xffffffffn, true);
      return ERRNO_SUCCESS;
    },
    fd_prestat_get() {
      return ERRNO_BADF; // no directories are open to the program
    },
    fd_close() {
      return ERRNO_SUCCESS;
    },
    fd_seek() {
      return ERRNO_SPIPE;
    },
    clock_time_get(id, precision, timePointer) {
      const nanoseconds = BigInt(Math.round((performance.timeOrigin + performance.now()) * 1e6));
      view().setBigUint64(timePointer, nanoseconds, true);
      return ERRNO_SUCCESS;
    },
    random_get(pointer, length) {
      crypto.getRandomValues(new Uint8Array(memory.buffer, pointer, length));
      return ERRNO_SUCCESS;
    },
    proc_exit(code) {
      throw new ExitStatus(code);
    },
  };

  return {
    // The import object for the module: its own list of imports, each answered.
    importsFor(module) {
      const wasi = {};
      for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        if (from === 'wasi_snapshot_preview1') {
          wasi[name] = calls[name] ?? (() => ERRNO_NOSYS);
        }
      }
      return { wasi_snapshot_preview1: wasi };
    },
    setMemory(instanceMemory) {
      memory = instanceMemory;
    },
  };
}
