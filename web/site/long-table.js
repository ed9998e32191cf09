// A table that may hold thousands of rows, filled without holding up a frame.
import { afterNextFrame, element } from './dom.js';

// Rows put in place before the first frame that shows a table; enough to fill the screen.
const rowsAtOnce = 50;
// Rows added after each frame that follows, so that no frame waits on the layout of a long
// table.
const rowsPerFrame = 100;

// A cell k of a row: its text, or {text, title, words, background, color} for a cell with a
// tooltip, of words (aligned left) or on a colour (through the style object: the page's policy forbids style attributes
// written as text).
function tableCell(cell, k) {
  const shown = typeof cell === 'object' && cell !== null ? cell : { text: cell };
  const made = element(k === 0 ? 'th' : 'td', shown.text, k === 0 ? { scope: 'row' } : {});
  if (shown.title) made.title = shown.title;
  if (shown.words) made.classList.add('words');
  if (shown.background) {
    made.style.background = shown.background;
    made.style.color = shown.color;
  }
  return made;
}

// A row: its cells (the first a row heading) and its attributes.
function tableRow(row) {
  const line = element('tr');
  row.cells.forEach((cell, k) => line.append(tableCell(cell, k)));
  if (row.attributes) for (const [key, value] of Object.entries(row.attributes)) line.setAttribute(key, value);
  return line;
}

// Fills a table with its headings and rows: the first rows at once, a long table's others in
// the frames after, the table marked busy for screen readers until all are in. Filling the
// table again stops a fill still under way. Resolves when the last row is in (or the fill
// was stopped).
const fills = new WeakMap();
export function fillTable(table, headings, rows) {
  const caption = table.querySelector('caption');
  const head = element('thead');
  const headRow = element('tr');
  for (const heading of headings) headRow.append(element('th', heading, { scope: 'col' }));
  head.append(headRow);
  const body = element('tbody');
  body.append(...rows.slice(0, rowsAtOnce).map(tableRow));
  table.replaceChildren(...(caption ? [caption] : []), head, body);
  const fill = Symbol('fill');
  fills.set(table, fill);
  if (rows.length <= rowsAtOnce) {
    table.removeAttribute('aria-busy');
    return Promise.resolve();
  }
  table.setAttribute('aria-busy', 'true');
  return new Promise((resolve) => {
    let next = rowsAtOnce;
    const addMore = () => {
      if (fills.get(table) !== fill) {
        resolve();
        return;
      }
      body.append(...rows.slice(next, next + rowsPerFrame).map(tableRow));
      next += rowsPerFrame;
      if (next < rows.length) {
        afterNextFrame(addMore);
        return;
      }
      table.removeAttribute('aria-busy');
      resolve();
    };
    afterNextFrame(addMore);
  });
}

// A result table of the module's view ({columns, rows, cells: {text, tooltip, words, background,
// lightText}}): its cells with their tooltips and colours, each row's attributes those given.
export function fillResultTable(table, shown, rowAttributes = {}) {
  return fillTable(table, ['', ...shown.columns], shown.rows.map((name, r) => ({
    cells: [name, ...shown.cells[r].map((cell) => ({ text: cell.text, title: cell.tooltip, words: cell.words,
      background: cell.background, color: cell.lightText ? '#ffffff' : '#000000' }))],
    attributes: rowAttributes,
  })));
}
