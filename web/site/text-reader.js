// A text the module reads as it changes (a pane's solution, its factor correlations): pasted,
// opened or dropped, with what was read, or where it fails, in its status line.
import { $ } from './dom.js';

// `ids`: {area, status, file (the file input), drop (the element that takes dropped files)};
// `read(text, source)` asks the module and gives {ok, status}; `empty` is the status of no
// text; `pasted` names typed or pasted text. Gives text() ({text, source}, the source the
// reports name), put(text, source) and clear().
export function setUpTextReader({ ids, read, empty = '', pasted, onChange }) {
  const area = $(ids.area);
  const status = $(ids.status);
  const state = { source: pasted, reading: false, again: false };
  async function readOnce() {
    if (area.value.trim() === '') {
      status.textContent = empty;
      status.classList.remove('problem');
      return;
    }
    const answer = await read(area.value, state.source);
    status.textContent = answer.status;
    status.classList.toggle('problem', !answer.ok);
  }
  // One reading at a time, and after it one more of the text as it is then: keys typed or
  // pasted while a large solution is read do not queue a reading each before a comparison.
  async function readText() {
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
  // A text from elsewhere (a file, the Factor Data part) in place of what the area held.
  function put(text, source) {
    area.value = text;
    state.source = source;
    readText();
    onChange();
  }
  function load(file) {
    file.text().then((text) => put(text, file.name));
  }
  area.addEventListener('input', () => {
    state.source = pasted;
    readText();
    onChange();
  });
  $(ids.file).addEventListener('change', (event) => {
    if (event.target.files[0]) load(event.target.files[0]);
    event.target.value = '';
  });
  const drop = $(ids.drop);
  drop.addEventListener('dragover', (event) => event.preventDefault());
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    // A drop on a pane's factor correlations is theirs, not the pane's.
    event.stopPropagation();
    if (event.dataTransfer.files[0]) load(event.dataTransfer.files[0]);
  });
  return {
    text: () => ({ text: area.value, source: state.source }),
    put,
    clear: () => put('', pasted),
  };
}
