// Factor Data: a data file, the fields of the request layer's efa and parallel rows, the
// parallel analysis (scree pictures, its suggestion put into Factors) and the factor analysis
// (the report, its downloads, and each group's solution sent to Compare Solutions as A or B,
// or every group to Compare Groups),
// run in the part's own worker with progress and Cancel. Nothing of the file leaves the page:
// the worker gets its bytes.
import { CancelledError } from './engine-client.js';
import { $, download, element } from './dom.js';
import { fillTable } from './long-table.js';
import { setUpDataFile } from './data-file.js';
import { showScreePictures } from './scree-pictures.js';
import { showBootstrap } from './bootstrap-results.js';
import { makeSettingsFields } from './settings-fields.js';

// The rows each fieldset shows, in its order, each with the keyboard a phone offers for it:
// what both analyses take of the data, then each one's own. The ids are prefixed, as the
// calculator has a "variables" field and both analyses a seed.
const dataRows = { variables: null, groupBy: null, groups: null, missing: null, method: null, n: 'numeric' };
const parallelRows = { simulations: 'numeric', seed: 'numeric' };
const factoringRows = { factors: 'numeric', rotate: null, starts: 'numeric', rotationTolerance: 'decimal',
  maxIterations: 'numeric', seed: 'numeric', decimals: null, cutoff: 'decimal' };

// The bootstrap's own rows from the bootstrap, compare and groups rows: the replicates and
// their level, the rotation of two groups toward each other, the seed, and every group's
// target and flag threshold.
const bootstrapRows = { bootstrap: 'numeric', level: 'decimal' };
const pairRows = { rotation: null, seed: 'numeric' };
const everyRows = { target: null, flagThreshold: 'decimal' };
// What the bootstrap takes of the factor analysis' fields: the data rows' factors and rotation
// (named factorRotation beside a comparison's rotation), the decimals of the tables for a
// paper and, of two groups, the limits of their rotations, which compare shares with its own.
const factoringKeys = { factors: 'factors', rotate: 'factorRotation', decimals: 'decimals' };
const rotationLimitKeys = ['starts', 'rotationTolerance', 'maxIterations'];

// Each report's file extension and type; the tables for a paper join them from the module's list.
const reportFiles = { text: ['txt', 'text/plain'], csv: ['csv', 'text/csv'], json: ['json', 'application/json'],
  rows: ['csv', 'text/csv'], rotated: ['csv', 'text/csv'] };

const groupName = (label) => (label === '' ? 'All cases' : `Group ${label}`);

// `sendToCompare(letter, text, source, subjects, phi)` puts a solution into a Compare
// Solutions pane; `sendToGroups(groups)` adds groups ({text, source, label, subjects}) to
// Compare Groups; `showPart(name)` brings a part into view.
export function setUpFactorData(engine, { sendToCompare, sendToGroups, showPart }) {
  const problem = $('data-problem');
  const progress = $('data-progress');
  const stage = $('data-stage');
  let running = false;
  // The analyses on screen: {file name, view (with its reports)}.
  const shown = { parallel: null, efa: null, bootstrap: null };
  let fields = null;

  const say = (text) => problem.replaceChildren(...(text ? [element('p', text)] : []));
  const dataFile = setUpDataFile($('data'), () => {
    say(null);
    $('parallel-results').hidden = $('efa-results').hidden = $('bootstrap-results').hidden = true;
    $('data-stale').hidden = true;
    shown.parallel = shown.efa = shown.bootstrap = null;
  });

  // The results shown stay, and are saved, as they were made; an edit says so.
  const edited = () => {
    $('data-stale').hidden = !shown.parallel && !shown.efa && !shown.bootstrap;
  };
  engine.call('tables').then((tables) => {
    fields = {
      data: makeSettingsFields(tables.efa, $('data-choice'), null, edited, { shown: dataRows, prefix: 'data-' }),
      parallel: makeSettingsFields(tables.parallel, $('data-parallel'), null, edited,
        { shown: parallelRows, prefix: 'parallel-' }),
      factoring: makeSettingsFields(tables.efa, $('data-factoring'), null, edited,
        { shown: factoringRows, prefix: 'efa-' }),
      bootstrap: makeSettingsFields(tables.bootstrap, $('data-bootstrap'), null, edited,
        { shown: bootstrapRows, prefix: 'boot-' }),
      pair: makeSettingsFields(tables.compare, $('data-bootstrap'), null, edited, { shown: pairRows, prefix: 'boot-' }),
      every: makeSettingsFields(tables.groups, $('data-bootstrap'), null, edited, { shown: everyRows, prefix: 'boot-' }),
    };
    // Replicates are rotated toward the other group, so a bootstrap of two groups needs a rotation.
    fields.pair.field('rotation').value = 'procrustes';
    $('data-statistics-note').hidden = tables.statisticsFiles;
    for (const file of tables.tableFiles) {
      reportFiles[file.key] = [file.extension, file.type];
      for (const report of ['efa', 'bootstrap']) {
        $(`${report}-tables`).append(element('button', `Save ${file.label}`,
          { type: 'button', 'data-report': report, 'data-format': file.key }));
      }
    }
  }, (error) => say(error.message));

  function setRunning(on) {
    running = on;
    $('factor-button').disabled = on;
    $('parallel-button').disabled = on;
    $('bootstrap-two-button').disabled = $('bootstrap-every-button').disabled = on;
    $('data-cancel').disabled = !on;
    progress.hidden = !on;
    progress.value = 0;
    stage.textContent = '';
  }

  function onProgress({ done, total, text }) {
    progress.value = Math.round(1000 * (total > 0 ? done / total : 0));
    stage.textContent = text;
  }

  // Runs `call` on the file with the settings of `own` beside the data's; the view, or null
  // when there is none to show (the problem said, its field focused).
  async function analyse(call, own, ...more) {
    if (running || !fields) return null;
    say(null);
    const file = dataFile.current();
    if (!file) {
      say('Open a data file first (or drop one on this part).');
      $('data-file').focus();
      return null;
    }
    setRunning(true);
    try {
      const settings = { ...fields.data.texts(), ...own.texts() };
      const view = await engine.call(call, [file.bytes, file.name, settings, ...more], onProgress);
      if (!view.ok) {
        say(view.problem);
        const field = view.field && (fields.data.field(view.field) || own.field(view.field));
        if (field) field.focus();
        return null;
      }
      $('data-stale').hidden = true;
      return { file: file.name, view };
    } catch (error) {
      say(error instanceof CancelledError ? 'Cancelled; the data and the fields are as they were.' : error.message);
      return null;
    } finally {
      setRunning(false);
    }
  }

  async function runParallel() {
    const done = await analyse('parallelData', fields && fields.parallel);
    if (!done) return;
    shown.parallel = done;
    const { groups, mostSuggested } = done.view;
    const each = groups.map((group) => (group.label === '' ? `${group.suggested}` : `${groupName(group.label)}: ${group.suggested}`));
    let summary = `Suggested number of factors: ${each.join('; ')}.`;
    if (mostSuggested > 0) {
      fields.factoring.field('factors').value = String(mostSuggested);
      summary += groups.length > 1 ? ` Factors is set to ${mostSuggested}, the most any group suggests.`
        : ` Factors is set to ${mostSuggested}.`;
    }
    $('parallel-summary').textContent = summary;
    showScreePictures(groups, $('scree-pictures'), groupName);
    $('parallel-results').hidden = false;
    document.body.dataset.parallelAnalyses = String(Number(document.body.dataset.parallelAnalyses || 0) + 1);
  }

  async function runFactoring() {
    const done = await analyse('factorData', fields && fields.factoring);
    if (!done) return;
    shown.efa = done;
    $('efa-report').textContent = new TextDecoder().decode(done.view.reports.text);
    const send = (letter, k) => element('button', `Send as ${letter}`,
      { type: 'button', 'data-send': letter.toLowerCase(), 'data-group': String(k),
        'aria-label': `Send ${groupName(done.view.groups[k].label)} to Compare Solutions as ${letter}` });
    await fillTable($('groups-table'), ['Group', 'Cases', 'Variables × factors', 'Compare'],
      done.view.groups.map((group) => ({
        cells: [groupName(group.label), String(group.cases), `${group.variables} × ${group.factors}`, ''],
      })));
    [...$('groups-table').tBodies[0].rows].forEach((row, k) => {
      const buttons = element('div', null, { class: 'send-buttons' });
      buttons.append(send('A', k), send('B', k));
      row.cells[3].append(buttons);
    });
    $('efa-results').hidden = false;
    document.body.dataset.factorings = String(Number(document.body.dataset.factorings || 0) + 1);
  }

  // The settings of a bootstrap of two groups or of every group, by the keys the module reads
  // them by, and each key's field, for a fault to take the user there.
  function bootstrapSettings(every) {
    const own = every ? fields.every : fields.pair;
    const efaKeys = { ...factoringKeys, ...(every ? {} : Object.fromEntries(rotationLimitKeys.map((key) => [key, key]))) };
    const byKey = Object.fromEntries(Object.entries(efaKeys).map(([efa, key]) => [key, fields.factoring.field(efa)]));
    return {
      texts: () => ({ ...Object.fromEntries(Object.entries(byKey).map(([key, field]) => [key, field.value])),
        ...fields.bootstrap.texts(), ...own.texts(), ...(every ? { seed: fields.pair.field('seed').value } : {}) }),
      field: (key) => byKey[key] || fields.bootstrap.field(key) || own.field(key) || fields.pair.field(key),
    };
  }

  async function runBootstrap(every) {
    const done = fields && await analyse('bootstrapData', bootstrapSettings(every), every);
    if (!done) return;
    shown.bootstrap = { file: done.file, view: { ...done.view, reports: done.view.exports } };
    const { exports } = done.view;
    $('bootstrap-rotated').hidden = !exports.rotated;
    $('bootstrap-exports').querySelector('[data-format="rows"]').hidden = !exports.rows;
    $('bootstrap-report').textContent = new TextDecoder().decode(exports.text);
    $('bootstrap-results').hidden = false;
    await showBootstrap(done.view.bootstrap, $('bootstrap-shown'));
    document.body.dataset.bootstraps = String(Number(document.body.dataset.bootstraps || 0) + 1);
  }

  $('groups-table').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-send]');
    if (!button || !shown.efa) return;
    const group = shown.efa.view.groups[Number(button.dataset.group)];
    sendToCompare(button.dataset.send, group.loadings, group.source, group.cases, group.phi);
    // The user stays here to send the other group too.
    $('data-sent-text').textContent = `${groupName(group.label)} is in Compare Solutions as ${button.dataset.send.toUpperCase()}, with ${group.cases} subjects.`;
    $('data-sent').hidden = false;
  });
  $('show-compare').addEventListener('click', () => showPart('compare'));
  // As the windows' Open Data… in Compare Groups: every group, labelled by its value, its
  // source the file and the group, its cases as its subjects.
  $('send-all-groups').addEventListener('click', () => {
    if (!shown.efa) return;
    sendToGroups(shown.efa.view.groups.map((group) => ({ text: group.loadings, source: group.source,
      label: group.label, subjects: String(group.cases) })));
    showPart('groups');
  });

  $('data').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-report]');
    const done = button && shown[button.dataset.report];
    if (!done) return;
    const [extension, type] = reportFiles[button.dataset.format];
    const table = button.closest('#efa-tables, #bootstrap-tables') ? '-table' : '';
    const part = { rows: '-rows', rotated: '-rotated' }[button.dataset.format] || '';
    const name = `${button.dataset.report}${table}${part}.${extension}`;
    if (!download(done.view.reports[button.dataset.format], name, type)) say(`Nothing to save: ${name} would be empty.`);
  });

  $('data-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runFactoring();
  });
  $('parallel-button').addEventListener('click', runParallel);
  $('bootstrap-two-button').addEventListener('click', () => runBootstrap(false));
  $('bootstrap-every-button').addEventListener('click', () => runBootstrap(true));
  $('data-cancel').addEventListener('click', () => engine.cancel());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && running) engine.cancel();
  });
}
