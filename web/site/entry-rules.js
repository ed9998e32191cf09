// The main window's rules for typed keys, held only against typing: text pasted, dropped
// or put in by assistive technology goes in whole, and Calculate's checks judge it.
const digit = (c) => c >= '0' && c <= '9';

// Which characters a field takes from the keyboard, and how many characters may be typed.
const rules = {
  variables: { passes: digit, typedLimit: 2 },
  subjects1: { passes: digit, typedLimit: 5 },
  subjects2: { passes: digit, typedLimit: 5 },
  salience: { passes: (c) => digit(c) || c === '.', typedLimit: 3 },
  factor1: { passes: (c) => digit(c) || c === '-' || c === '.' || c === '\n', typedLimit: Infinity },
  factor2: { passes: (c) => digit(c) || c === '-' || c === '.' || c === '\n', typedLimit: Infinity },
};

// Typing only: insertText and line breaks; paste, drop and replacement text pass untouched.
function typedText(event) {
  if (event.inputType === 'insertText') return event.data ?? '';
  if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') return '\n';
  return null;
}

export function holdToTypingRules(field, onRefused) {
  const rule = rules[field.id];
  field.addEventListener('beforeinput', (event) => {
    const typed = typedText(event);
    if (typed === null) return;
    const selected = field.selectionEnd - field.selectionStart;
    const tooLong = field.value.length - selected + typed.length > rule.typedLimit;
    if (tooLong || ![...typed].every(rule.passes)) {
      event.preventDefault();
      onRefused(field);
    }
  });
}
