// The page's side of the worker: each call a promise; a long call can be cancelled, which
// ends the worker (the module cannot be interrupted) and starts a fresh one for what follows.
// What the module keeps (a comparison's handle) lives in one worker: `generation` tells
// which, so that a caller knows when it has to be made again.
export class EngineClient {
  constructor(url = 'worker.js') {
    this.url = url;
    this.nextId = 1;
    this.pending = new Map();
    this.generation = 0;
    this.start();
  }

  start() {
    this.generation += 1;
    this.worker = new Worker(this.url);
    this.worker.onmessage = (event) => {
      const { id, result, error, progress } = event.data;
      const call = this.pending.get(id);
      if (!call) return;
      if (progress) {
        if (call.onProgress) call.onProgress(progress);
        return;
      }
      this.pending.delete(id);
      if (error !== undefined) call.reject(new Error(error));
      else call.resolve(result);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      for (const call of this.pending.values()) call.reject(new Error(event.message || 'the worker failed'));
      this.pending.clear();
    };
  }

  call(name, args = [], onProgress = null) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, onProgress });
      this.worker.postMessage({ id, call: name, args });
    });
  }

  // Ends whatever runs: its promises reject with a CancelledError.
  cancel() {
    this.worker.terminate();
    for (const call of this.pending.values()) call.reject(new CancelledError());
    this.pending.clear();
    this.start();
  }
}

export class CancelledError extends Error {
  constructor() {
    super('cancelled');
    this.name = 'CancelledError';
  }
}
