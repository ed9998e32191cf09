// The Calculator part: the main window's six fields, Calculate and Clear, the messages, and
// the link that carries the inputs.
import { $ } from './dom.js';
import { holdToTypingRules } from './entry-rules.js';
import { fragmentOf, linkFields, valuesOf, withoutAppended } from './share-link.js';

// `showPart(name)` brings a part of the page into view. Gives what the other parts ask of the
// calculator: showInCalculator(fields), and openLink() for the link the page was opened by.
export function setUpCalculator(engine, showPart) {
  const fields = Object.fromEntries(linkFields.map((name) => [name, $(name)]));
  // The module's field names and the outputs that show them.
  const outputs = { rOutFld: $('rOut'), ChiOutFld: $('chiOut'), pOutFld: $('pOut'), sOutFld: $('sOut') };
  const messages = $('messages');
  // What each Calculate appended to a column ("Data as read" and the loadings), latest last:
  // a link carries the column as the user gave it, without them.
  const appended = { factor1: [], factor2: [] };

  function currentValues() {
    return Object.fromEntries(linkFields.map((name) => [name, fields[name].value]));
  }

  // The fields as the user gave them: each column without the blocks Calculate appended to it
  // that it still ends with.
  function typedValues() {
    const values = currentValues();
    for (const [name, blocks] of Object.entries(appended)) values[name] = withoutAppended(values[name], blocks);
    return values;
  }

  // A column written by Calculate: what it appended to the text it read is remembered.
  function writeColumn(name, text) {
    const before = fields[name].value;
    fields[name].value = text;
    const after = fields[name].value;  // with its line breaks as the field keeps them
    if (after.startsWith(before)) appended[name].push(after.slice(before.length));
  }

  // Fields filled anew (by a link, a matched pair or Clear) have nothing appended.
  function forgetAppended() {
    for (const blocks of Object.values(appended)) blocks.length = 0;
  }

  // The messages of the last action, one paragraph each, read out by screen readers.
  function say(texts) {
    messages.replaceChildren(...texts.map((text) => {
      const line = document.createElement('p');
      line.textContent = text;
      return line;
    }));
  }

  async function calculate() {
    const { messages: shown, fields: changed } = await engine.call('calculate', [currentValues()]);
    say(shown);
    // null: the calculation leaves that field as it is.
    for (const [name, output] of Object.entries(outputs)) {
      if (changed[name] !== null) output.value = changed[name];
    }
    if (changed.InputFld1 !== null) writeColumn('factor1', changed.InputFld1);
    if (changed.InputFld2 !== null) writeColumn('factor2', changed.InputFld2);
    showShareLink();
    document.body.dataset.calculations = String(Number(document.body.dataset.calculations || 0) + 1);
  }

  function clearCalculator() {
    for (const field of Object.values(fields)) field.value = '';
    forgetAppended();
    for (const output of Object.values(outputs)) output.value = '';
    say([]);
    showShareLink();
  }

  function shareLink() {
    return `${location.origin}${location.pathname}${fragmentOf(typedValues())}`;
  }

  function showShareLink() {
    $('share-link').value = shareLink();
  }

  async function copyLink() {
    const link = shareLink();
    $('share-link').value = link;
    history.replaceState(null, '', link);
    try {
      await navigator.clipboard.writeText(link);
      say(['Link copied. Opening it fills these fields and calculates.']);
    } catch {
      $('share-link').select();
      say(['The browser did not let the page copy; the link is selected below, copy it from there.']);
    }
  }

  // Fills the fields a link names and calculates; the first result's time is kept for the
  // page's benchmark.
  async function openLink() {
    const values = valuesOf(location.hash);
    if (!values) return;
    showPart('calculator');
    for (const [name, value] of Object.entries(values)) fields[name].value = value;
    forgetAppended();
    await calculate();
    if (!document.body.dataset.firstResultMs) {
      document.body.dataset.firstResultMs = String(Math.round(performance.now()));
    }
  }

  for (const field of Object.values(fields)) {
    holdToTypingRules(field, () => say([`${field.labels[0].textContent.replace(/[:±\s]+$/, '')}: that key is not used here.`]));
  }
  $('calculator-form').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate();
  });
  $('clear').addEventListener('click', clearCalculator);
  $('copy-link').addEventListener('click', copyLink);
  window.addEventListener('hashchange', openLink);
  showShareLink();

  return {
    // A matched pair sent from Compare Solutions: written into the calculator and calculated.
    showInCalculator(values) {
      for (const [name, value] of Object.entries(values)) fields[name].value = value;
      forgetAppended();
      showPart('calculator');
      calculate();
      fields.variables.focus();
    },
    openLink,
  };
}
