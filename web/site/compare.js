// Compare Solutions: two panes with their factor correlations, the settings, the comparison in
// the worker with progress and Cancel, and the results shown: the rc matrix, the matched pairs,
// how an oblique rotation went, B's factor correlations as compared, the agreement after a
// rotation, and exports with the command line's bytes.
//
// The comparison on screen is kept with its handle, the worker it lives in and its request,
// until another one succeeds: a refused request leaves it shown and working, marked as the
// one before; a Cancel ends its worker, so it is made again from its request in the fresh one,
// Save and the pairs waiting until it is. What is saved is always what is shown.
import { CancelledError } from './engine-client.js';
import { $, afterNextFrame, download, element } from './dom.js';
import { fillTable } from './long-table.js';
import { drawMatrix } from './rc-matrix.js';
import { makeSettingsFields } from './settings-fields.js';
import { setUpPane } from './solution-pane.js';

// Each export's file name and type, by the module's name for it; the tables for a paper join
// them from the module's list (tableFiles).
const exportFiles = {
  csv: ['comparison.csv', 'text/csv'], json: ['comparison.json', 'application/json'],
  text: ['comparison.txt', 'text/plain'], svg: ['rc-matrix.svg', 'image/svg+xml'],
  rotated: ['rotated-b.csv', 'text/csv'],
};

// The rows the part shows, in its order, each with the keyboard a phone offers for it.
const shownRows = { subjectsA: 'numeric', subjectsB: 'numeric', cutoff: 'decimal', rotation: null, matrix: null,
  permutations: 'numeric', seed: 'numeric', starts: 'numeric', rotationTolerance: 'decimal', maxIterations: 'numeric',
  decimals: null };
// The rows only the oblique rotation toward A reads: its starts and when each has converged.
const obliqueRows = ['starts', 'rotationTolerance', 'maxIterations'];

const staleTexts = {
  edited: 'The inputs have changed since: press Compare to update the results.',
  before: 'The results below are of the comparison before.',
};

export function setUpCompare(engine, calculator) {
  const results = $('compare-results');
  const problem = $('compare-problem');
  const progress = $('compare-progress');
  const stage = $('compare-stage');
  const staleNote = $('compare-stale');
  const exportButtons = [...document.querySelectorAll('#compare-results .exports button')];
  let running = false;
  // The comparison on screen: {handle, worker (the engine's generation it lives in), request,
  // view}; null before the first.
  let shown = null;

  const say = (text) => problem.replaceChildren(...(text ? [element('p', text)] : []));
  const markStale = (why) => {
    if (!shown) return;
    staleNote.textContent = staleTexts[why];
    staleNote.hidden = false;
  };
  const live = () => shown !== null && shown.worker === engine.generation;
  const notLive = 'The results shown are being made again after the Cancel; try again in a moment.';

  const paneA = setUpPane(engine, 'a', () => markStale('edited'));
  const paneB = setUpPane(engine, 'b', () => markStale('edited'));
  let settings = { texts: () => ({}), field: () => null };
  // The starts' fields serve the oblique rotation only.
  const followRotation = () => {
    const oblique = settings.field('rotation')?.value === 'oblique-target';
    for (const key of obliqueRows) {
      if (settings.field(key)) settings.field(key).disabled = !oblique;
    }
  };
  engine.call('tables').then((tables) => {
    settings = makeSettingsFields(tables.compare, $('compare-form'), $('compare-form').querySelector('.settings-buttons'),
      () => markStale('edited'), { shown: shownRows });
    settings.field('rotation').addEventListener('change', followRotation);
    followRotation();
    for (const file of tables.tableFiles) {
      exportFiles[file.key] = [`comparison-table.${file.extension}`, file.type];
      const button = element('button', `Save ${file.label}`, { type: 'button', 'data-export': file.key });
      button.addEventListener('click', () => save(file.key));
      $('compare-tables').append(button);
      exportButtons.push(button);
    }
    if (shown) showLive();
  }, (error) => say(error.message));

  function setRunning(on) {
    running = on;
    $('compare-button').disabled = on;
    $('cancel-button').disabled = !on;
    progress.hidden = !on;
    if (!on) stage.textContent = '';
  }

  // Save and the pairs work only while the comparison shown lives in the worker.
  function showLive() {
    for (const button of exportButtons) {
      button.disabled = !live();
      button.title = live() ? '' : notLive;
    }
  }

  function onProgress({ done, total, text }) {
    const share = total > 0 ? done / total : 0;
    // Each stage fills the bar from the start.
    progress.value = Math.round(1000 * share);
    stage.textContent = text;
  }

  function showView(view) {
    results.hidden = false;
    $('compare-summary').textContent = view.summary;
    staleNote.hidden = true;
    drawMatrix(view, $('rc-matrix'), async (fa, fb) => {
      if (!live()) return;
      const summary = await engine.call('pairSummary', [shown.handle, fa, fb]).catch(() => '');
      $('cell-summary').textContent = summary;
    });
    const chance = view.pairs.some((pair) => pair.chanceRc !== '');
    const permuted = view.pairs.some((pair) => pair.pPermuted !== '');
    const headings = ['A', 'B', 'Reflected', 'rc', 'Chi-square', 'p ≤', 'Exact p', 's', 'Verdict',
      ...(chance ? ['Chance rc', 'Chance s'] : []), ...(permuted ? ['p permuted'] : [])];
    const filled = [fillTable($('pairs-table'), headings, view.pairs.map((pair) => ({
      cells: [pair.aName, pair.bName, pair.reflected, pair.rc, pair.chiSquare, pair.p, pair.exactP, pair.s,
        pair.verdict, ...(chance ? [pair.chanceRc, pair.chanceS] : []), ...(permuted ? [pair.pPermuted] : [])],
      attributes: { tabindex: '0', title: 'Press Return or double-click to show this pair in the calculator' },
    })))];
    $('unmatched').textContent = view.unmatched;
    $('oblique').hidden = !view.oblique;
    if (view.oblique) {
      $('matched-before').textContent = view.oblique.matchedBefore;
      $('convergence').textContent = view.oblique.convergence;
      $('convergence').classList.toggle('problem', !view.oblique.converged);
    }
    $('correlations').hidden = !view.correlations;
    if (view.correlations) {
      const { heading, factors, rows } = view.correlations;
      $('correlations-heading').textContent = $('correlations-caption').textContent = heading;
      filled.push(fillTable($('correlations-table'), ['', ...factors],
        rows.map((row, k) => ({ cells: [factors[k], ...row] }))));
    }
    $('agreement').hidden = !view.rotation;
    $('export-rotated').hidden = !view.rotation;
    if (view.rotation) {
      $('whole-congruence').textContent = view.rotation.whole;
      $('rmsr').textContent = view.rotation.rmsr;
      $('beyond-one').textContent = view.rotation.beyondOne;
      $('whole-p').textContent = view.rotation.wholeP;
      $('whole-p').hidden = $('whole-p-label').hidden = view.rotation.wholeP === '';
      filled.push(fillTable($('variables-table'), ['Variable', 'Congruence'],
        view.rotation.variables.map((variable) => ({ cells: [variable.name, variable.congruence] }))));
    }
    return Promise.all(filled);
  }

  // The comparison now shown replaces the one before, which the module may let go of.
  function keep(comparison) {
    const before = shown;
    shown = comparison;
    if (before && before.worker === engine.generation) engine.call('release', [before.handle]).catch(() => {});
    showLive();
    return showView(comparison.view);
  }

  // After a Cancel: the comparison shown made again from its request in the fresh worker.
  async function remakeShown() {
    const kept = shown;
    if (!kept || live()) return;
    const worker = engine.generation;
    showLive();
    try {
      const view = await engine.call('compare', [kept.request]);
      if (engine.generation !== worker) return;  // its worker was ended too
      if (shown !== kept) {
        // A comparison made meanwhile is shown instead.
        if (view.ok) engine.call('release', [view.handle]).catch(() => {});
        return;
      }
      if (!view.ok) {
        say(view.problem);
        return;
      }
      kept.handle = view.handle;
      kept.worker = worker;
      showLive();
    } catch (error) {
      if (!(error instanceof CancelledError)) say(error.message);
    }
  }

  async function compare() {
    if (running) return;
    say(null);
    const request = { a: paneA.solution(), b: paneB.solution(), phiA: paneA.phi(), phiB: paneB.phi(),
      settings: settings.texts() };
    setRunning(true);
    const started = performance.now();
    try {
      const view = await engine.call('compare', [request], onProgress);
      if (!view.ok) {
        say(view.problem);
        markStale('before');
        if (view.field && settings.field(view.field)) settings.field(view.field).focus();
        return;
      }
      const filled = keep({ handle: view.handle, worker: engine.generation, request, view });
      // Timed to the frame after the results were put in place, when they have been drawn;
      // and to the last row of a long table.
      await new Promise(afterNextFrame);
      document.body.dataset.comparedMs = String(Math.round(performance.now() - started));
      filled.then(() => {
        document.body.dataset.filledMs = String(Math.round(performance.now() - started));
      });
      document.body.dataset.comparisons = String(Number(document.body.dataset.comparisons || 0) + 1);
    } catch (error) {
      if (!(error instanceof CancelledError)) {
        say(error.message);
        return;
      }
      say('Comparison cancelled; nothing you pasted is lost.');
      markStale('before');
      remakeShown();
    } finally {
      setRunning(false);
    }
  }

  // Asks the module about the comparison shown; null (with a word why) when it cannot.
  async function askShown(call, args) {
    if (!live()) {
      say(notLive);
      return null;
    }
    try {
      return await engine.call(call, [shown.handle, ...args]);
    } catch (error) {
      say(error instanceof CancelledError ? 'Cancelled before it was done; try again.' : error.message);
      return null;
    }
  }

  async function sendPair(row) {
    const request = await askShown('pairRequest', [row.sectionRowIndex]);
    if (!request) return;
    if (!request.ok) {
      say(request.problem);
      return;
    }
    calculator.showInCalculator(request.fields);
  }

  async function save(name) {
    const bytes = await askShown('exportBytes', [name]);
    if (bytes && !download(bytes, ...exportFiles[name])) say(`Nothing to save: ${exportFiles[name][0]} would be empty.`);
  }

  $('compare-form').addEventListener('submit', (event) => {
    event.preventDefault();
    compare();
  });
  $('cancel-button').addEventListener('click', () => engine.cancel());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && running) engine.cancel();
  });
  const pairs = $('pairs-table');
  const pairRow = (event) => event.target.closest('tbody tr');
  pairs.addEventListener('dblclick', (event) => {
    const row = pairRow(event);
    if (row) sendPair(row);
  });
  pairs.addEventListener('keydown', (event) => {
    const row = pairRow(event);
    if (row && event.key === 'Enter') sendPair(row);
  });
  for (const button of exportButtons) {
    button.addEventListener('click', () => save(button.dataset.export));
  }

  // A solution from elsewhere into pane A or B ('a', 'b'), with its factor correlations (none
  // for an empty text) and its number of subjects.
  function receive(letter, text, source, subjects, phi = '') {
    const pane = letter === 'a' ? paneA : paneB;
    pane.put(text, source);
    pane.putPhi(phi, source);
    const field = settings.field(letter === 'a' ? 'subjectsA' : 'subjectsB');
    if (field) field.value = String(subjects);
  }

  return {
    receive,
    // A group against its target from Compare Groups, as the window opens it: the target as A,
    // the group as B, B rotated toward A, with the settings the groups were compared with.
    receiveGroup({ a, b, settings: chosen }) {
      receive('a', a.text, a.source, a.subjects);
      receive('b', b.text, b.source, b.subjects);
      for (const [key, value] of Object.entries(chosen)) {
        if (settings.field(key)) settings.field(key).value = value;
      }
      if (settings.field('rotation')) settings.field('rotation').value = 'procrustes';
      followRotation();
    },
  };
}
