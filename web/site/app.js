// The page: its five parts (Calculator, Compare Solutions, Compare Groups, Factor Data, Help)
// and what joins them. Every figure comes from the WebAssembly module, which runs in a worker;
// Compare Groups and Factor Data have a worker each of their own, so that cancelling one of
// their runs leaves a comparison elsewhere where it is.
import { $ } from './dom.js';
import { EngineClient } from './engine-client.js';
import { setUpCalculator } from './calculator.js';
import { setUpCompare } from './compare.js';
import { setUpFactorData } from './factor-data.js';
import { setUpGroups } from './groups.js';
import { showHelpText } from './help.js';
import { showTableScrollHints } from './scroll-hints.js';

const engine = new EngineClient();
const parts = ['calculator', 'compare', 'groups', 'data', 'help'];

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
const groups = setUpGroups(new EngineClient(), compare.receiveGroup, showPart);
setUpFactorData(new EngineClient(), { sendToCompare: compare.receive, sendToGroups: groups.add, showPart });
calculator.openLink();
showTableScrollHints();
