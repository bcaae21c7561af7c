// The shared memory between a host (the page, or tests/golden/wasi_run.mjs) and the thread
// that runs a program: standard input as a ring of bytes, its end, and a pending break. The
// program's thread blocks in Atomics.wait while it waits for input, so the host can hand it
// a line typed at the pause, or a break, while the program is inside a WASI call.
//
// The ints: SEQUENCE grows at every change that a waiting reader must see; WRITTEN and READ
// count the bytes put in and taken out (their difference is what the ring holds); ENDED is 1
// after the end of input, or a WASI error code (above 1) for a failed read; BREAK is 1 while
// a break waits to be taken.
const SEQUENCE = 0;
const WRITTEN = 1;
const READ = 2;
const ENDED = 3;
const BREAK = 4;
const INTS = 5;

export const ERRNO_SUCCESS = 0;
export const ERRNO_INTR = 27;

export const INPUT_CAPACITY = 1 << 16;

// The buffer for a new channel; it can be posted to a worker (it is shared, not copied).
export function channelBuffer() {
  return new SharedArrayBuffer(INTS * 4 + INPUT_CAPACITY);
}

export class Channel {
  constructor(buffer) {
    this.buffer = buffer;
    this.ints = new Int32Array(buffer, 0, INTS);
    this.ring = new Uint8Array(buffer, INTS * 4, INPUT_CAPACITY);
  }

  changed() {
    Atomics.add(this.ints, SEQUENCE, 1);
    Atomics.notify(this.ints, SEQUENCE);
  }

  // Host side. Puts as many of the bytes into the ring as fit; gives how many that was.
  pushInput(bytes) {
    const written = Atomics.load(this.ints, WRITTEN);
    const room = INPUT_CAPACITY - (written - Atomics.load(this.ints, READ));
    const count = Math.min(room, bytes.length);
    for (let i = 0; i < count; i++) {
      this.ring[(written + i) % INPUT_CAPACITY] = bytes[i];
    }
    Atomics.store(this.ints, WRITTEN, written + count);
    this.changed();
    return count;
  }

  // Host side: the end of input (errno 1), or a read that failed with that WASI error code.
  endInput(errno = 1) {
    Atomics.store(this.ints, ENDED, errno);
    this.changed();
  }

  requestBreak() {
    Atomics.store(this.ints, BREAK, 1);
    this.changed();
  }

  // Program side: true once for each break that the host asked for.
  takeBreak() {
    return Atomics.exchange(this.ints, BREAK, 0) === 1;
  }

  // Program side: waits until input, its end or a break is there. Copies up to target.length
  // bytes into target and gives {errno, count}: ERRNO_INTR for a break (nothing read), a
  // count of 0 at the end of input.
  readInput(target) {
    for (;;) {
      const sequence = Atomics.load(this.ints, SEQUENCE);
      if (this.takeBreak()) {
        return { errno: ERRNO_INTR, count: 0 };
      }
      const read = Atomics.load(this.ints, READ);
      const held = Atomics.load(this.ints, WRITTEN) - read;
      if (held > 0) {
        const count = Math.min(held, target.length);
        for (let i = 0; i < count; i++) {
          target[i] = this.ring[(read + i) % INPUT_CAPACITY];
        }
        Atomics.store(this.ints, READ, read + count);
        this.changed();
        return { errno: ERRNO_SUCCESS, count };
      }
      const ended = Atomics.load(this.ints, ENDED);
      if (ended !== 0) {
        return { errno: ended === 1 ? ERRNO_SUCCESS : ended, count: 0 };
      }
      Atomics.wait(this.ints, SEQUENCE, sequence);
    }
  }

  // Host side: waits (without blocking its thread) until the program has taken some input.
  async roomForInput() {
    const sequence = Atomics.load(this.ints, SEQUENCE);
    const held = Atomics.load(this.ints, WRITTEN) - Atomics.load(this.ints, READ);
    if (held < INPUT_CAPACITY) {
      return;
    }
    await Atomics.waitAsync(this.ints, SEQUENCE, sequence).value;
  }
}
