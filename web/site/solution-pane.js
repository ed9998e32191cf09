// A solution's pane: the text pasted, opened or dropped, read by the module as it changes,
// with what was read (or where it fails) beside it.
import { $ } from './dom.js';

export function setUpPane(engine, letter, onChange) {
  const area = $(`solution-${letter}`);
  const status = $(`status-${letter}`);
  const pane = $(`pane-${letter}`);
  const state = { source: `pasted ${letter.toUpperCase()}`, reading: false, again: false };
  async function readOnce() {
    if (area.value.trim() === '') {
      status.textContent = '';
      status.classList.remove('problem');
      return;
    }
    const read = await engine.call('readSolution', [area.value, state.source]);
    status.textContent = read.ok ? `${state.source}: ${read.size}` : read.problem;
    status.classList.toggle('problem', !read.ok);
  }
  // One reading at a time, and after it one more of the text as it is then: keys typed or
  // pasted while a large solution is read do not queue a reading each before a comparison.
  async function read() {
    if (state.reading) {
      state.again = true;
      return;
    }
    state.reading = true;
    try {
      do {
        state.again = false;
        await readOnce();
      } while (state.again);
    } finally {
      state.reading = false;
    }
  }
  // A solution from elsewhere (a file, the Factor Data part) in place of what the pane held.
  function put(text, source) {
    area.value = text;
    state.source = source;
    read();
    onChange();
  }
  function load(file) {
    file.text().then((text) => put(text, file.name));
  }
  area.addEventListener('input', () => {
    state.source = `pasted ${letter.toUpperCase()}`;
    read();
    onChange();
  });
  $(`file-${letter}`).addEventListener('change', (event) => {
    if (event.target.files[0]) load(event.target.files[0]);
  });
  pane.addEventListener('dragover', (event) => event.preventDefault());
  pane.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files[0]) load(event.dataTransfer.files[0]);
  });
  return { solution: () => ({ text: area.value, source: state.source }), put };
}
