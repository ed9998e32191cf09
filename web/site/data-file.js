// The Factor Data part's data file: opened with the file input or dropped on the part, read
// into the page's memory as bytes (never sent anywhere), its name and size shown.
import { $ } from './dom.js';

const sizeText = (bytes) => (bytes < 1024 ? `${bytes} bytes` : `${(bytes / 1024).toFixed(1)} kB`);

// `part` takes drops; `onLoaded(file)` is told of each file read ({bytes, name}). Gives
// current(): the file read last, or null.
export function setUpDataFile(part, onLoaded) {
  const status = $('data-file-status');
  let current = null;

  async function load(file) {
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      current = { bytes, name: file.name };
      status.textContent = `${file.name} (${sizeText(bytes.length)}), read in this page`;
      status.classList.remove('problem');
      onLoaded(current);
    } catch (error) {
      status.textContent = `${file.name} could not be read: ${error.message}`;
      status.classList.add('problem');
    }
  }

  $('data-file').addEventListener('change', (event) => {
    if (event.target.files[0]) load(event.target.files[0]);
  });
  part.addEventListener('dragover', (event) => event.preventDefault());
  part.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files[0]) load(event.dataTransfer.files[0]);
  });
  return { current: () => current };
}
