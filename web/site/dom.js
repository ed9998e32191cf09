// What every part of the page does with the document: find an element, make one, wait for
// the browser to draw, and save bytes as a file.
export const $ = (id) => document.getElementById(id);
export const svgNamespace = 'http://www.w3.org/2000/svg';

// An element with its text (none when null) and attributes; an SVG one with svgNamespace.
export function element(name, text, attributes = {}, namespace = null) {
  const made = namespace ? document.createElementNS(namespace, name) : document.createElement(name);
  if (text !== undefined && text !== null) made.textContent = text;
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  return made;
}

// Calls `then` once the browser has drawn its next frame.
export const afterNextFrame = (then) => requestAnimationFrame(() => setTimeout(then, 0));

// Saves the bytes as a file the browser downloads. An empty file is never written: returns
// false for no bytes, and the caller says why nothing was saved.
export function download(bytes, name, type) {
  if (!bytes || bytes.length === 0) return false;
  const link = element('a', null, { download: name });
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  return true;
}
