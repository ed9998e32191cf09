// The Compare part's settings made of the request layer's rows (tandelo_tables): each field's
// id is its row's key, its label the row's label, its tooltip the row's help, its first
// text the row's default; a list offers the row's choices the page can compute.
import { $, element } from './dom.js';

// The rows the page shows, in its order, each with the keyboard a phone offers for it.
const shownRows = { subjectsA: 'numeric', subjectsB: 'numeric', cutoff: 'decimal', rotation: null,
  permutations: 'numeric', seed: 'numeric' };
// Without fields for factor correlations the page compares patterns as read or after an
// orthogonal rotation only.
const computable = { rotation: ['none', 'procrustes'] };

function control(row) {
  if (row.kind === 'choice') {
    const list = element('select', null, { id: row.key, title: row.help });
    const offered = computable[row.key];
    for (const choice of row.choices) {
      if (offered && !offered.includes(choice.key)) continue;
      list.append(element('option', choice.label, { value: choice.key, title: choice.help }));
    }
    list.value = row.default;
    return list;
  }
  const field = element('input', null, { id: row.key, title: row.help, spellcheck: 'false' });
  if (shownRows[row.key]) field.inputMode = shownRows[row.key];
  field.value = row.default;
  return field;
}

// Puts the fields of `rows` into `form` before `before`; gives the fields' texts by key, and
// calls `onChange` when one is edited.
export function makeSettingsFields(rows, form, before, onChange) {
  const byKey = new Map(rows.map((row) => [row.key, row]));
  const keys = Object.keys(shownRows).filter((key) => byKey.has(key));
  for (const key of keys) {
    const made = control(byKey.get(key));
    made.addEventListener(made.tagName === 'SELECT' ? 'change' : 'input', onChange);
    form.insertBefore(element('label', `${byKey.get(key).label}:`, { for: key }), before);
    form.insertBefore(made, before);
  }
  return () => Object.fromEntries(keys.map((key) => [key, $(key).value]));
}
