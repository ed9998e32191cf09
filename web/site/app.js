// The page: its four parts (Calculator, Compare Solutions, Factor Data, Help) and what joins
// them. Every figure comes from the WebAssembly module, which runs in a worker; Factor Data
// has a worker of its own, so that cancelling an analysis leaves a comparison where it is.
import { $ } from './dom.js';
import { EngineClient } from './engine-client.js';
import { setUpCalculator } from './calculator.js';
import { setUpCompare } from './compare.js';
import { setUpFactorData } from './factor-data.js';
import { showHelpText } from './help.js';

const engine = new EngineClient();
const parts = ['calculator', 'compare', 'data', 'help'];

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
const compare = setUpCompare(engine, calculator);
setUpFactorData(new EngineClient(), compare.receive, () => showPart('compare'));
calculator.openLink();
