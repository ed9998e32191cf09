// Compare Solutions: two panes that read what is pasted, opened or dropped; the settings;
// the comparison in the worker with progress and Cancel; the rc matrix as SVG, the matched
// pairs, the agreement after a rotation; exports with the command line's bytes.
import { CancelledError } from './engine-client.js';

const $ = (id) => document.getElementById(id);
const svgNamespace = 'http://www.w3.org/2000/svg';

function element(name, text, attributes = {}, namespace = null) {
  const made = namespace ? document.createElementNS(namespace, name) : document.createElement(name);
  if (text !== undefined && text !== null) made.textContent = text;
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  return made;
}

function setUpPane(engine, letter, onChange) {
  const area = $(`solution-${letter}`);
  const status = $(`status-${letter}`);
  const pane = $(`pane-${letter}`);
  const state = { source: `pasted ${letter.toUpperCase()}`, reading: false, again: false };
  async function readOnce() {
    if (area.value.trim() === '') {
      status.textContent = '';
      status.classList.remove('problem');
      return;
    }
    const read = await engine.call('readSolution', [area.value, state.source]);
    status.textContent = read.ok ? `${state.source}: ${read.size}` : read.problem;
    status.classList.toggle('problem', !read.ok);
  }
  // One reading at a time, and after it one more of the text as it is then: keys typed or
  // pasted while a large solution is read do not queue a reading each before a comparison.
  async function read() {
    if (state.reading) {
      state.again = true;
      return;
    }
    state.reading = true;
    try {
      do {
        state.again = false;
        await readOnce();
      } while (state.again);
    } finally {
      state.reading = false;
    }
  }
  function load(file) {
    file.text().then((text) => {
      area.value = text;
      state.source = file.name;
      read();
      onChange();
    });
  }
  area.addEventListener('input', () => {
    state.source = `pasted ${letter.toUpperCase()}`;
    read();
    onChange();
  });
  $(`file-${letter}`).addEventListener('change', (event) => {
    if (event.target.files[0]) load(event.target.files[0]);
  });
  pane.addEventListener('dragover', (event) => event.preventDefault());
  pane.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files[0]) load(event.dataTransfer.files[0]);
  });
  return { solution: () => ({ text: area.value, source: state.source }) };
}

// The colour of cell k of the view as CSS: "rgb(r g b)".
function cellColour(view, k) {
  const [r, g, b] = view.pixels.subarray(4 * k, 4 * k + 3);
  return `rgb(${r} ${g} ${b})`;
}

// A small matrix: a cell per pair with its rc over its colour, the factors' names around it,
// the matched pairs framed. All of it SVG, a few thousand elements at most.
function drawMatrixWithTexts(view) {
  const rows = view.factorsA.length;
  const columns = view.factorsB.length;
  const cellWidth = 52;
  const cellHeight = 26;
  const longest = (names) => Math.min(24, Math.max(1, ...names.map((name) => [...name].length)));
  const left = 14 + 8 * longest(view.factorsA);
  const top = 14 + 8 * longest(view.factorsB);
  const svg = element('svg', null, {
    width: left + columns * cellWidth + 4, height: top + rows * cellHeight + 4, role: 'img',
    'aria-label': `Coefficient of congruence of every pair of factors: ${rows} factors of A by ${columns} of B`,
  }, svgNamespace);
  const cells = view.cells.split('\t');
  view.factorsB.forEach((name, fb) => svg.append(element('text', name, {
    transform: `translate(${left + fb * cellWidth + cellWidth / 2 + 4} ${top - 6}) rotate(-90)`, class: 'name',
  }, svgNamespace)));
  view.factorsA.forEach((name, fa) => svg.append(element('text', name, {
    x: left - 6, y: top + fa * cellHeight + cellHeight / 2 + 4, 'text-anchor': 'end', class: 'name',
  }, svgNamespace)));
  const group = element('g', null, {}, svgNamespace);
  for (let fa = 0; fa < rows; fa++) {
    for (let fb = 0; fb < columns; fb++) {
      const k = fa * columns + fb;
      const x = left + fb * cellWidth;
      const y = top + fa * cellHeight;
      group.append(element('rect', null, {
        x, y, width: cellWidth, height: cellHeight, fill: cellColour(view, k), 'data-a': fa, 'data-b': fb,
      }, svgNamespace));
      group.append(element('text', cells[k], {
        x: x + cellWidth / 2, y: y + cellHeight / 2 + 4, 'text-anchor': 'middle',
        fill: view.lightText[k] === '1' ? '#ffffff' : '#000000', 'pointer-events': 'none',
      }, svgNamespace));
    }
  }
  svg.append(group);
  for (const pair of view.pairs) {
    svg.append(element('rect', null, {
      x: left + pair.b * cellWidth + 1, y: top + pair.a * cellHeight + 1, width: cellWidth - 2, height: cellHeight - 2,
      fill: 'none', class: 'matched',
    }, svgNamespace));
  }
  const cellAt = (event) => {
    const cell = event.target.closest('rect[data-a]');
    return cell ? [Number(cell.dataset.a), Number(cell.dataset.b)] : null;
  };
  return { picture: svg, cellAt };
}

// A large matrix: an image of a pixel a cell, which the browser enlarges to cellSize pixels
// and draws only where it is in view, with the matched pairs framed in SVG over it. Building
// it costs one copy of the colours, however many cells there are.
function drawMatrixOfColours(view) {
  const rows = view.factorsA.length;
  const columns = view.factorsB.length;
  const cellSize = 8;
  const width = columns * cellSize;
  const height = rows * cellSize;
  const frame = element('div', null, { class: 'colours-only' });
  // Through the style object: the page's policy forbids style attributes written as text.
  frame.style.width = `${width}px`;
  frame.style.height = `${height}px`;
  const canvas = element('canvas', null, {
    width: columns, height: rows, role: 'img',
    'aria-label': `Coefficient of congruence of every pair of factors, as colours: ${rows} factors of A by ${columns} of B`,
  });
  canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(view.pixels.buffer,
    view.pixels.byteOffset, view.pixels.length), columns, rows), 0, 0);
  const frames = element('svg', null, {
    width, height, viewBox: `0 0 ${columns} ${rows}`, 'aria-hidden': 'true', preserveAspectRatio: 'none',
  }, svgNamespace);
  for (const pair of view.pairs) {
    frames.append(element('rect', null, {
      x: pair.b + 0.125, y: pair.a + 0.125, width: 0.75, height: 0.75, fill: 'none', class: 'matched',
      'vector-effect': 'non-scaling-stroke',
    }, svgNamespace));
  }
  frame.append(canvas, frames);
  const cellAt = (event) => {
    const box = frame.getBoundingClientRect();
    const fa = Math.floor((event.clientY - box.top) / cellSize);
    const fb = Math.floor((event.clientX - box.left) / cellSize);
    return fa >= 0 && fa < rows && fb >= 0 && fb < columns ? [fa, fb] : null;
  };
  return { picture: frame, cellAt };
}

// The rc of every pair: a cell per pair coloured by its rc, the matched pairs framed.
function drawMatrix(view, place, onCell) {
  const { picture, cellAt } = view.cells !== undefined ? drawMatrixWithTexts(view) : drawMatrixOfColours(view);
  picture.addEventListener('mousemove', (event) => {
    const cell = cellAt(event);
    if (cell) onCell(...cell);
  });
  place.replaceChildren(picture);
}

// Rows put in place before the first frame that shows a table; enough to fill the screen.
const rowsAtOnce = 50;
// Rows added after each frame that follows, so that no frame waits on the layout of a long
// table.
const rowsPerFrame = 100;

// Calls `then` once the browser has drawn its next frame.
const afterNextFrame = (then) => requestAnimationFrame(() => setTimeout(then, 0));

function tableRow(row) {
  const line = element('tr');
  row.cells.forEach((cell, k) => line.append(element(k === 0 ? 'th' : 'td', cell, k === 0 ? { scope: 'row' } : {})));
  if (row.attributes) for (const [key, value] of Object.entries(row.attributes)) line.setAttribute(key, value);
  return line;
}

// Fills a table with its headings and rows: the first rows at once, a long table's others in
// the frames after, the table marked busy for screen readers until all are in. Filling the
// table again stops a fill still under way. Resolves when the last row is in (or the fill
// was stopped).
function fillTable(table, headings, rows) {
  const caption = table.querySelector('caption');
  const head = element('thead');
  const headRow = element('tr');
  for (const heading of headings) headRow.append(element('th', heading, { scope: 'col' }));
  head.append(headRow);
  const body = element('tbody');
  body.append(...rows.slice(0, rowsAtOnce).map(tableRow));
  table.replaceChildren(...(caption ? [caption] : []), head, body);
  const fill = Symbol('fill');
  table.fill = fill;
  if (rows.length <= rowsAtOnce) {
    table.removeAttribute('aria-busy');
    return Promise.resolve();
  }
  table.setAttribute('aria-busy', 'true');
  return new Promise((resolve) => {
    let next = rowsAtOnce;
    const addMore = () => {
      if (table.fill !== fill) {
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

function download(bytes, name, type) {
  const link = element('a', null, { download: name });
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

export function setUpCompare(engine, calculator) {
  const results = $('compare-results');
  const problem = $('compare-problem');
  const progress = $('compare-progress');
  const stage = $('compare-stage');
  let running = false;
  let shown = null;

  const stale = () => {
    if (shown) $('compare-summary').dataset.stale = 'true';
  };
  const paneA = setUpPane(engine, 'a', stale);
  const paneB = setUpPane(engine, 'b', stale);

  function setRunning(on) {
    running = on;
    $('compare-button').disabled = on;
    $('cancel-button').disabled = !on;
    progress.hidden = !on;
    if (!on) stage.textContent = '';
  }

  // By the solutions library's stages: pairs, chance baseline, (consensus, groups: not in a
  // comparison of two), the chance test after rotation.
  const stageTexts = ['Comparing every pair of factors…', 'Chance baseline: random orders…', '', '',
    'Chance test after rotation: row orders…'];
  function onProgress({ stage: step, done, total }) {
    const share = total > 0 ? done / total : 0;
    // Each stage fills the bar from the start.
    progress.value = Math.round(1000 * share);
    stage.textContent = stageTexts[step] || '';
  }

  function show(view) {
    shown = view;
    results.hidden = false;
    $('compare-summary').textContent = view.summary;
    delete $('compare-summary').dataset.stale;
    drawMatrix(view, $('rc-matrix'), async (fa, fb) => {
      $('cell-summary').textContent = await engine.call('pairSummary', [fa, fb]);
    });
    const chance = view.pairs.some((pair) => pair.chanceRc !== '');
    const permuted = view.pairs.some((pair) => pair.pPermuted !== '');
    const headings = ['A', 'B', 'Reflected', 'rc', 'Chi-square', 'p ≤', 'Exact p', 's', 'Verdict',
      ...(chance ? ['Chance rc', 'Chance s'] : []), ...(permuted ? ['p permuted'] : [])];
    const filled = [fillTable($('pairs-table'), headings, view.pairs.map((pair, k) => ({
      cells: [pair.aName, pair.bName, pair.reflected, pair.rc, pair.chiSquare, pair.p, pair.exactP, pair.s,
        pair.verdict, ...(chance ? [pair.chanceRc, pair.chanceS] : []), ...(permuted ? [pair.pPermuted] : [])],
      attributes: { tabindex: '0', 'data-pair': k, title: 'Press Return or double-click to show this pair in the calculator' },
    })))];
    $('unmatched').textContent = view.unmatched;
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

  async function compare() {
    if (running) return;
    problem.replaceChildren();
    const settings = {
      subjectsA: $('subjectsA').value, subjectsB: $('subjectsB').value, cutoff: $('cutoff').value,
      permutations: $('permutations').value, seed: $('seed').value, procrustes: $('rotation').value === 'procrustes',
    };
    setRunning(true);
    const started = performance.now();
    try {
      const view = await engine.call('compare', [paneA.solution(), paneB.solution(), settings], onProgress);
      if (!view.ok) {
        problem.append(element('p', view.problem));
        if (view.field) $(view.field).focus();
        return;
      }
      const filled = show(view);
      // Timed to the frame after the results were put in place, when they have been drawn;
      // and to the last row of a long table.
      await new Promise(afterNextFrame);
      document.body.dataset.comparedMs = String(Math.round(performance.now() - started));
      filled.then(() => {
        document.body.dataset.filledMs = String(Math.round(performance.now() - started));
      });
      document.body.dataset.comparisons = String(Number(document.body.dataset.comparisons || 0) + 1);
    } catch (error) {
      problem.append(element('p', error instanceof CancelledError ? 'Comparison cancelled; nothing you pasted is lost.' : error.message));
    } finally {
      setRunning(false);
    }
  }

  async function sendPair(row) {
    const request = await engine.call('pairRequest', [Number(row.dataset.pair)]);
    if (!request.ok) {
      problem.replaceChildren(element('p', request.problem));
      return;
    }
    calculator.showInCalculator(request.fields);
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
  pairs.addEventListener('dblclick', (event) => {
    const row = event.target.closest('tr[data-pair]');
    if (row) sendPair(row);
  });
  pairs.addEventListener('keydown', (event) => {
    const row = event.target.closest('tr[data-pair]');
    if (row && event.key === 'Enter') sendPair(row);
  });
  const exports = {
    csv: ['comparison.csv', 'text/csv'], json: ['comparison.json', 'application/json'],
    text: ['comparison.txt', 'text/plain'], svg: ['rc-matrix.svg', 'image/svg+xml'],
    rotated: ['rotated-b.csv', 'text/csv'],
  };
  for (const button of document.querySelectorAll('[data-export]')) {
    button.addEventListener('click', async () => {
      const format = button.dataset.export;
      const bytes = await engine.call('report', [format]);
      download(bytes, ...exports[format]);
    });
  }
}
