// A pane of Compare Solutions: a solution pasted, opened or dropped, read by the module as it
// changes (pane A as a target, which may leave loadings unspecified), and below it the
// solution's factor correlations (Phi), read likewise, or none; a printout that holds both
// (psych's fa, R's factanal) fills the Phi field too.
import { $ } from './dom.js';
import { setUpTextReader } from './text-reader.js';

// Gives solution() and phi() ({text, source}; phi null when there is none), put(text, source)
// and putPhi(text, source) (an empty text clears it).
export function setUpPane(engine, letter, onChange) {
  const upper = letter.toUpperCase();
  // The printout given to the pane whose factor correlations the Phi field holds, if it does:
  // a text without them given to the pane afterwards takes them away, Phi given on its own
  // (any other text in the field) stays.
  let printout = null;
  const withPattern = () => printout !== null && phi.text().text === printout;
  const solution = setUpTextReader({
    ids: { area: `solution-${letter}`, status: `status-${letter}`, file: `file-${letter}`, drop: `pane-${letter}` },
    read: async (text, source) => {
      const read = await engine.call('readSolution', [text, source, letter === 'a']);
      if (read.ok && read.holdsPhi) {
        if (phi.text().text !== text) {
          printout = text;
          phi.put(text, source);
        }
      } else if (withPattern()) {
        printout = null;
        phi.clear();
      }
      return { ok: read.ok, status: read.ok ? `${source}: ${read.size}` : read.problem };
    },
    pasted: `pasted ${upper}`,
    onChange,
  });
  const phi = setUpTextReader({
    ids: { area: `phi-${letter}`, status: `phi-status-${letter}`, file: `phi-file-${letter}`, drop: `phi-box-${letter}` },
    read: (text, source) => engine.call('readPhi', [text, source, withPattern()]),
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
