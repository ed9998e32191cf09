// The calculator's inputs in the URL fragment, which browsers never send to a server:
// #variables=5&subjects1=100&...&factor2=..., each value the field's exact text
// percent-encoded (a line break as %0A).
export const linkFields = ['variables', 'subjects1', 'subjects2', 'salience', 'factor1', 'factor2'];

export function fragmentOf(values) {
  return '#' + linkFields.map((name) => `${name}=${encodeURIComponent(values[name] ?? '')}`).join('&');
}

// The values a fragment gives, or null when it names none of the fields. '+' stays '+'
// (links are made with encodeURIComponent); a piece that cannot be decoded is taken as written.
export function valuesOf(fragment) {
  const values = {};
  let any = false;
  for (const piece of fragment.replace(/^#/, '').split('&')) {
    const equals = piece.indexOf('=');
    if (equals < 0) continue;
    const name = piece.slice(0, equals);
    if (!linkFields.includes(name)) continue;
    const raw = piece.slice(equals + 1);
    try {
      values[name] = decodeURIComponent(raw);
    } catch {
      values[name] = raw;
    }
    any = true;
  }
  return any ? values : null;
}

// A column's text without the blocks appended to it, the latest last, that it still ends with:
// each Calculate appends "Data as read" and the loadings, which a link does not carry.
export function withoutAppended(text, blocks) {
  let typed = text;
  for (let k = blocks.length - 1; k >= 0 && blocks[k] !== '' && typed.endsWith(blocks[k]); k--) {
    typed = typed.slice(0, typed.length - blocks[k].length);
  }
  return typed;
}
