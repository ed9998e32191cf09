// Settings fields made of the request layer's rows (tandelo_tables): each field's id is its
// row's key (after a prefix the part gives, where keys of two parts meet), its label the row's
// label, its tooltip the row's help, its first text the row's default; a list offers the row's
// choices.
import { $, element } from './dom.js';

function control(row, id, inputMode) {
  if (row.kind === 'choice') {
    const list = element('select', null, { id, title: row.help });
    for (const choice of row.choices) {
      list.append(element('option', choice.label, { value: choice.key, title: choice.help }));
    }
    list.value = row.default;
    return list;
  }
  const field = element('input', null, { id, title: row.help, spellcheck: 'false' });
  if (inputMode) field.inputMode = inputMode;
  field.value = row.default;
  return field;
}

// Puts a label and a field for each row of `rows` that `shown` names ({key: the keyboard a
// phone offers for it, or null}), in shown's order, into `form` before `before` (at its end
// for null); `prefix` goes before each id. Calls `onChange` when a field is edited. Gives
// texts() (the fields' texts by key) and field(key) (the element).
export function makeSettingsFields(rows, form, before, onChange, { shown, prefix = '' }) {
  const byKey = new Map(rows.map((row) => [row.key, row]));
  const keys = Object.keys(shown).filter((key) => byKey.has(key));
  for (const key of keys) {
    const made = control(byKey.get(key), prefix + key, shown[key]);
    made.addEventListener(made.tagName === 'SELECT' ? 'change' : 'input', onChange);
    form.insertBefore(element('label', `${byKey.get(key).label}:`, { for: prefix + key }), before);
    form.insertBefore(made, before);
  }
  return {
    texts: () => Object.fromEntries(keys.map((key) => [key, $(prefix + key).value])),
    field: (key) => (keys.includes(key) ? $(prefix + key) : null),
  };
}
