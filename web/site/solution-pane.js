// A pane of Compare Solutions: a solution pasted, opened or dropped, read by the module as it
// changes (pane A as a target, which may leave loadings unspecified), and below it the
// solution's factor correlations (Phi), read likewise, or none.
import { $ } from './dom.js';
import { setUpTextReader } from './text-reader.js';

// Gives solution() and phi() ({text, source}; phi null when there is none), put(text, source)
// and putPhi(text, source) (an empty text clears it).
export function setUpPane(engine, letter, onChange) {
  const upper = letter.toUpperCase();
  const solution = setUpTextReader({
    ids: { area: `solution-${letter}`, status: `status-${letter}`, file: `file-${letter}`, drop: `pane-${letter}` },
    read: async (text, source) => {
      const read = await engine.call('readSolution', [text, source, letter === 'a']);
      return { ok: read.ok, status: read.ok ? `${source}: ${read.size}` : read.problem };
    },
    pasted: `pasted ${upper}`,
    onChange,
  });
  const phi = setUpTextReader({
    ids: { area: `phi-${letter}`, status: `phi-status-${letter}`, file: `phi-file-${letter}`, drop: `phi-box-${letter}` },
    read: (text, source) => engine.call('readPhi', [text, source]),
    empty: $(`phi-status-${letter}`).textContent,
    pasted: `pasted Phi of ${upper}`,
    onChange,
  });
  $(`phi-clear-${letter}`).addEventListener('click', phi.clear);
  return {
    solution: solution.text,
    phi: () => (phi.text().text.trim() === '' ? null : phi.text()),
    put: solution.put,
    putPhi: phi.put,
  };
}
