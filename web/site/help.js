// The help text (the Description window's) as the page shows it: a heading for each short
// title line, the worked samples' tables as preformatted lines, every other line a paragraph.
let shown = false;

const isTableLine = (line) => /^(\s|-{5,}|Factor 1 |Rc = |Chi-Square = |s = )/.test(line);
const isHeading = (line) => line.length < 50 && !/[.:)]$/.test(line) && !isTableLine(line);

export async function showHelpText(engine, place) {
  if (shown) return;
  shown = true;
  const text = await engine.call('helpText');
  const blocks = [];
  let table = null;
  for (const line of text.split('\r\n')) {
    if (isTableLine(line)) {
      if (!table) {
        table = document.createElement('pre');
        blocks.push(table);
      }
      table.textContent += (table.textContent ? '\n' : '') + line;
      continue;
    }
    table = null;
    if (line === '') continue;
    const block = document.createElement(isHeading(line) ? 'h3' : 'p');
    block.textContent = line;
    blocks.push(block);
  }
  place.replaceChildren(...blocks);
}
