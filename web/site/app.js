// The page: its three parts (Calculator, Compare Solutions, Help) and what joins them. Every
// figure comes from the WebAssembly module, which runs in a worker.
import { $ } from './dom.js';
import { EngineClient } from './engine-client.js';
import { setUpCalculator } from './calculator.js';
import { setUpCompare } from './compare.js';
import { showHelpText } from './help.js';

const engine = new EngineClient();
const parts = ['calculator', 'compare', 'help'];

function showPart(name) {
  for (const part of parts) {
    $(part).hidden = part !== name;
    const tab = $(`tab-${part}`);
    if (part === name) tab.setAttribute('aria-current', 'page');
    else tab.removeAttribute('aria-current');
  }
  if (name === 'help') showHelpText(engine, $('help-text'));
}

for (const part of parts) $(`tab-${part}`).addEventListener('click', () => showPart(part));

const calculator = setUpCalculator(engine, showPart);
setUpCompare(engine, calculator);
calculator.openLink();
