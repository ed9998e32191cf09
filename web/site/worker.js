// Runs the WebAssembly module off the page's thread. Messages in: {id, call, args}; out:
// {id, result} or {id, error}, and {id, progress: {stage, done, total, text}} while a long run
// goes on, text saying what it is doing. The page ends a run by ending this worker and starting
// another.
'use strict';
importScripts('tandelo.js', 'tandelo-api.js');

let current = null;  // the id of the call that runs, for its progress messages
const ready = createTandeloModule({
  // The module reports the progress of a long run through this, with the stage's text.
  tandeloProgress(stage, done, total, text) {
    if (current !== null) self.postMessage({ id: current, progress: { stage, done, total, text } });
  },
}).then((module) => TandeloApi.wrap(module));

self.onmessage = async (event) => {
  const { id, call, args } = event.data;
  const api = await ready;
  current = id;
  try {
    const result = api[call](...(args || []));
    // Bytes of a report, and the colours of a comparison's cells, go over without a copy.
    const bytes = result instanceof Uint8Array ? result : result && result.pixels;
    const transfer = bytes instanceof Uint8Array ? [bytes.buffer] : [];
    self.postMessage({ id, result }, transfer);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message ? error.message : error) });
  } finally {
    current = null;
  }
};
