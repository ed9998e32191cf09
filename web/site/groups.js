// Compare Groups: the list of groups (pasted, opened several at once, dropped, or sent from
// Factor Data), each with its label and subjects editable in place; the target and the
// settings, made of the request layer's groups rows; the comparison in the part's own worker
// with progress and Cancel; and the results: the summary, the Factors, Groups and Variables
// tables as the window shows them, the exports with the command line's bytes, and a group sent
// against the target to Compare Solutions.
import { CancelledError } from './engine-client.js';
import { $, download, element } from './dom.js';
import { fillResultTable } from './long-table.js';
import { makeSettingsFields } from './settings-fields.js';

// The rows the part shows beside the target, each with the keyboard a phone offers for it.
const shownRows = { cutoff: 'decimal', permutations: 'numeric', seed: 'numeric', flagThreshold: 'decimal',
  decimals: null };
// What goes with a group to Compare Solutions, by the keys both requests share.
const carriedRows = ['cutoff', 'permutations', 'seed'];

// Each export's file name and type; the tables for a paper join them from the module's list.
const exportFiles = { csv: ['groups.csv', 'text/csv'], json: ['groups.json', 'application/json'],
  text: ['groups.txt', 'text/plain'], svg: ['groups-rc.svg', 'image/svg+xml'] };

// A file's name without its extension, as the window labels a group opened from it.
const stem = (name) => (name.lastIndexOf('.') > 0 ? name.slice(0, name.lastIndexOf('.')) : name);

// `sendToCompare({a, b, settings})` opens a group against its target in Compare Solutions;
// `showPart(name)` brings a part into view. Gives add(groups) for groups from elsewhere.
export function setUpGroups(engine, sendToCompare, showPart) {
  const problem = $('groups-problem');
  const progress = $('groups-progress');
  const stage = $('groups-stage');
  const list = $('group-list');
  const target = element('select', null, { id: 'groups-target' });
  const entries = [];  // {text, source, label, subjects, row: its elements}
  let settings = { texts: () => ({}), field: () => null };
  let running = false;
  let shown = null;  // the comparison on screen: {request, view}

  const say = (text) => problem.replaceChildren(...(text ? [element('p', text)] : []));
  const notice = (text) => { $('group-notice').textContent = text; };
  const edited = () => { $('groups-stale').hidden = !shown; };

  // The consensus (the row's own choice) first, then each group by its label; the choice made
  // stays while its group does.
  let targetRow = null;
  function refreshTargets() {
    if (!targetRow) return;
    const chosen = target.value;
    target.replaceChildren(...targetRow.choices.map((choice) => element('option', choice.label,
      { value: choice.key, title: choice.help })), ...entries.map((entry) => element('option', entry.label, { value: entry.label })));
    target.value = [...target.options].some((option) => option.value === chosen) ? chosen : targetRow.default;
  }

  engine.call('tables').then((tables) => {
    const form = $('groups-form');
    const buttons = form.querySelector('.settings-buttons');
    targetRow = tables.groups.find((row) => row.key === 'target');
    target.title = targetRow.help;
    target.addEventListener('change', edited);
    form.insertBefore(element('label', `${targetRow.label}:`, { for: 'groups-target' }), buttons);
    form.insertBefore(target, buttons);
    settings = makeSettingsFields(tables.groups, form, buttons, edited, { shown: shownRows, prefix: 'groups-' });
    refreshTargets();
    for (const file of tables.tableFiles) {
      exportFiles[file.key] = [`groups-table.${file.extension}`, file.type];
      $('groups-tables').append(element('button', `Save ${file.label}`, { type: 'button', 'data-groups-export': file.key }));
    }
  }, (error) => say(error.message));

  function listHeadings() {
    const head = element('thead');
    const line = element('tr');
    for (const heading of ['Label', 'Source', 'Size', 'Subjects', '']) line.append(element('th', heading, { scope: 'col' }));
    head.append(line);
    return head;
  }

  // The list as the entries are: labels and subjects editable, the size (or that the text is
  // no matrix, the fault in its tooltip) as the module read it.
  function showList() {
    const body = element('tbody');
    entries.forEach((entry, g) => {
      const label = element('input', null, { 'aria-label': `Label of group ${g + 1}`, spellcheck: 'false' });
      label.value = entry.label;
      label.addEventListener('input', () => {
        entry.label = label.value;
        refreshTargets();
        edited();
      });
      const subjects = element('input', null, { 'aria-label': `Subjects of group ${g + 1}`, inputmode: 'numeric' });
      subjects.value = entry.subjects;
      subjects.addEventListener('input', () => {
        entry.subjects = subjects.value;
        edited();
      });
      const remove = element('button', 'Remove', { type: 'button', 'aria-label': `Remove group ${g + 1}` });
      remove.addEventListener('click', () => {
        entries.splice(entries.indexOf(entry), 1);
        showList();
        refreshTargets();
        edited();
      });
      const size = element('td', entry.size, { title: entry.sizeTip });
      size.classList.toggle('problem', entry.fault);
      const line = element('tr');
      const cell = (control) => {
        const made = element('td');
        made.append(control);
        return made;
      };
      line.append(cell(label), element('td', entry.source, { title: entry.source }), size, cell(subjects), cell(remove));
      entry.row = { label, subjects };
      body.append(line);
    });
    list.replaceChildren(list.querySelector('caption'), listHeadings(), body);
  }

  // A label not yet taken: the one wanted, else with -2, -3 ... after it.
  function freeLabel(wanted) {
    const taken = new Set(entries.map((entry) => entry.label));
    if (!taken.has(wanted)) return wanted;
    for (let n = 2; ; n++) if (!taken.has(`${wanted}-${n}`)) return `${wanted}-${n}`;
  }

  // Adds a group and reads it for its size; the text is kept exactly as given.
  async function add({ text, source, label, subjects = '' }) {
    const entry = { text, source, label: freeLabel(label), subjects, size: '…', sizeTip: '', fault: false };
    entries.push(entry);
    showList();
    refreshTargets();
    edited();
    const read = await engine.call('readSolution', [text, source]).catch((error) => ({ ok: false, problem: error.message }));
    entry.size = read.ok ? `${read.loadings.length} × ${read.factors.length}` : 'not a matrix';
    entry.sizeTip = read.ok ? read.size : read.problem;
    entry.fault = !read.ok;
    if (entries.includes(entry)) showList();
  }

  const addNext = (text, source) => add({ text, source, label: `group ${entries.length + 1}` });

  async function addFiles(files) {
    for (const file of files) await add({ text: await file.text(), source: file.name, label: stem(file.name) });
    notice(files.length ? `Added ${files.length === 1 ? files[0].name : `${files.length} files`}.` : '');
  }

  function setRunning(on) {
    running = on;
    for (const id of ['groups-compare', 'add-group']) $(id).disabled = on;
    $('groups-cancel').disabled = !on;
    $('group-files').disabled = on;
    for (const control of list.querySelectorAll('input, button')) control.disabled = on;
    progress.hidden = !on;
    progress.value = 0;
    if (!on) stage.textContent = '';
  }

  function onProgress({ done, total, text }) {
    progress.value = Math.round(1000 * (total > 0 ? done / total : 0));
    stage.textContent = text;
  }

  // Where a refused request takes the user: the group's label or subjects, or the setting.
  function faultField(view) {
    if (view.group !== undefined && entries[view.group]) {
      return view.field === 'labels' ? entries[view.group].row.label : entries[view.group].row.subjects;
    }
    return view.field === 'target' ? target : settings.field(view.field);
  }

  function showView(view) {
    $('groups-results').hidden = false;
    $('groups-stale').hidden = true;
    $('groups-summary').textContent = view.summary;
    const sendable = { tabindex: '0', title: 'Press Return or double-click to open this group against the target in Compare Solutions' };
    return Promise.all([fillResultTable($('groups-factors'), view.factors, sendable),
      fillResultTable($('groups-groups'), view.groups, sendable), fillResultTable($('groups-variables'), view.variables)]);
  }

  async function compareGroups() {
    if (running) return;
    say(null);
    const request = {
      groups: entries.map(({ text, source, label, subjects }) => ({ text, source, label, subjects })),
      settings: { target: target.value, ...settings.texts() },
    };
    setRunning(true);
    let refused = null;  // focused once the list takes input again
    try {
      const view = await engine.call('compareGroups', [request], onProgress);
      if (!view.ok) {
        say(view.problem);
        if (shown) $('groups-stale').hidden = false;
        refused = faultField(view);
        return;
      }
      shown = { request, view };
      await showView(view);
      document.body.dataset.groupComparisons = String(Number(document.body.dataset.groupComparisons || 0) + 1);
    } catch (error) {
      say(error instanceof CancelledError ? 'Comparison cancelled; the groups are as they were.' : error.message);
    } finally {
      setRunning(false);
      refused?.focus();
    }
  }

  // Group g of the comparison shown against its target, as the window's double-click sends it.
  function sendGroup(g) {
    if (!shown || !shown.request.groups[g]) return;
    const { request, view } = shown;
    const side = ({ text, source, subjects }) => ({ text, source, subjects });
    sendToCompare({
      a: view.target === null ? view.consensus : side(request.groups[view.target]),
      b: side(request.groups[g]),
      settings: Object.fromEntries(carriedRows.map((key) => [key, request.settings[key]])),
    });
    showPart('compare');
  }

  $('add-group').addEventListener('click', () => {
    const text = $('group-text').value;
    if (text.trim() === '') {
      notice('Paste or type a group\'s loadings above first.');
      return;
    }
    addNext(text, 'pasted');
    $('group-text').value = '';
    notice(`Added group ${entries.length}; its text is in the list.`);
  });
  $('group-files').addEventListener('change', (event) => {
    addFiles([...event.target.files]);
    event.target.value = '';
  });
  const part = $('groups');
  part.addEventListener('dragover', (event) => event.preventDefault());
  part.addEventListener('drop', (event) => {
    // Text dropped on the field of loadings goes into it, as into any field.
    if (event.target === $('group-text') && event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    if (running) return;
    if (event.dataTransfer.files.length > 0) addFiles([...event.dataTransfer.files]);
    else if (event.dataTransfer.getData('text/plain')) addNext(event.dataTransfer.getData('text/plain'), 'dropped');
  });
  $('groups-form').addEventListener('submit', (event) => {
    event.preventDefault();
    compareGroups();
  });
  $('groups-cancel').addEventListener('click', () => engine.cancel());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && running) engine.cancel();
  });
  for (const table of [$('groups-factors'), $('groups-groups')]) {
    const row = (event) => event.target.closest('tbody tr');
    table.addEventListener('dblclick', (event) => row(event) && sendGroup(row(event).sectionRowIndex));
    table.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && row(event)) sendGroup(row(event).sectionRowIndex);
    });
  }
  $('groups-results').addEventListener('click', (event) => {
    const button = event.target.closest('[data-groups-export]');
    if (!button || !shown) return;
    const [name, type] = exportFiles[button.dataset.groupsExport];
    if (!download(shown.view.exports[button.dataset.groupsExport], name, type)) say(`Nothing to save: ${name} would be empty.`);
  });
  showList();

  return {
    // Groups from elsewhere (Factor Data), each {text, source, label, subjects}.
    add: async (groups) => {
      for (const group of groups) await add(group);
    },
  };
}
