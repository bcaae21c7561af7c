// One program run: the page posts {module, args, buffer} (a compiled WASI module, the
// program's name and arguments, the Channel's shared buffer); the worker posts
// {output: bytes} for each write and, at the end, {exit: code}, or {failed: message} when
// the module stopped without an exit code (a trap).
import { Channel } from './channel.js';
import { ExitStatus, wasiImports } from './wasi.js';

self.onmessage = async ({ data: { module, args, buffer } }) => {
  const wasi = wasiImports({
    args,
    channel: new Channel(buffer),
    write: (fd, bytes) => self.postMessage({ output: bytes }, [bytes.buffer]),
  });
  try {
    const instance = await WebAssembly.instantiate(module, wasi.importsFor(module));
    wasi.setMemory(instance.exports.memory);
    instance.exports._start();
    self.postMessage({ exit: 0 });
  } catch (error) {
    if (error instanceof ExitStatus) {
      self.postMessage({ exit: error.code });
    } else {
      self.postMessage({ failed: String(error) });
    }
  }
};
