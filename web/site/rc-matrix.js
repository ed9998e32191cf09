// The rc of every pair of factors drawn from a comparison's view: a cell per pair coloured
// as the window colours it, the matched pairs framed. Pointing at a cell names its pair.
import { element, svgNamespace } from './dom.js';

// The colour of cell k of the view as CSS: "rgb(r g b)".
function cellColour(view, k) {
  const [r, g, b] = view.pixels.subarray(4 * k, 4 * k + 3);
  return `rgb(${r} ${g} ${b})`;
}

// The cell [fa, fb] under the pointer in a grid of cells drawn from (left, top) of `box`,
// or null outside it.
function cellUnder(event, box, left, top, width, height, rows, columns) {
  const bounds = box.getBoundingClientRect();
  const fa = Math.floor((event.clientY - bounds.top - top) / height);
  const fb = Math.floor((event.clientX - bounds.left - left) / width);
  return fa >= 0 && fa < rows && fb >= 0 && fb < columns ? [fa, fb] : null;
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
      group.append(element('rect', null, { x, y, width: cellWidth, height: cellHeight, fill: cellColour(view, k) },
        svgNamespace));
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
  const cellAt = (event) => cellUnder(event, svg, left, top, cellWidth, cellHeight, rows, columns);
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
  const cellAt = (event) => cellUnder(event, frame, 0, 0, cellSize, cellSize, rows, columns);
  return { picture: frame, cellAt };
}

// Draws the view's matrix into `place`; `onCell(fa, fb)` as the pointer moves over a cell.
export function drawMatrix(view, place, onCell) {
  const { picture, cellAt } = view.cells !== undefined ? drawMatrixWithTexts(view) : drawMatrixOfColours(view);
  picture.addEventListener('mousemove', (event) => {
    const cell = cellAt(event);
    if (cell) onCell(...cell);
  });
  place.replaceChildren(picture);
}
