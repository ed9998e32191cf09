// The module's single-pair calculation against the native program: the help text's worked
// samples with their published results, and a table of cases (the engine's checks, messages,
// read-backs and number texts) byte for byte against `tandelo-calc --json`.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { loadApi, nativeCalculate } = require('./module_support.js');
const cases = require(path.join(__dirname, 'calculate_cases.json'));

const workedSamples = [
  { name: 'Sample 1', variables: '5', subjects1: '100', subjects2: '100', salience: '.30',
    factor1: '.996\n.007\n.982\n.449\n-.004', factor2: '.981\n.015\n.963\n.524\n-.022',
    results: ['+ .9985', '7.335', '.01', '1.000'] },
  { name: 'Sample 2', variables: '13', subjects1: '100', subjects2: '100', salience: '.30',
    factor1: '-.089\n.004\n-.090\n.090\n.801\n.809\n.901\n.591\n.919\n.164\n.077\n-.177\n-.061',
    factor2: '.248\n.089\n-.011\n.121\n.324\n.214\n.243\n.291\n.198\n.757\n.651\n.703\n.619',
    results: ['+ .3613', '29.83', '.001', '0.200'] },
  { name: 'Sample 3', variables: '11', subjects1: '128', subjects2: '97', salience: '.40',
    factor1: '.83\n.68\n.65\n.70\n.73\n.48\n.42\n.48\n.53\n.61\n.42',
    factor2: '.79\n.65\n.74\n.70\n.79\n.59\n.59\n.63\n.55\n.50\n.37',
    results: ['+ .9904', '1.082', '.50', '0.952'] },
  { name: 'Sample 4', variables: '13', subjects1: '1940', subjects2: '1460', salience: '.30',
    factor1: '.60\n.67\n.47\n.67\n.65\n.64\n.55\n.37\n.75\n.49\n.79\n.78\n.79',
    factor2: '.61\n.69\n.49\n.71\n.63\n.64\n.58\n.31\n.75\n.52\n.78\n.78\n.77',
    results: ['+ .9992', '1.328', '.25', '1.000'] },
];

test('the worked samples give their published results, as the native program prints them', async () => {
  const api = await loadApi();
  for (const sample of workedSamples) {
    const json = api.calculateJson(sample);
    assert.equal(json, nativeCalculate(sample).toString('utf8'), sample.name);
    const { messages, fields } = JSON.parse(json);
    assert.deepEqual(messages, [], sample.name);
    assert.deepEqual([fields.rOutFld, fields.ChiOutFld, fields.pOutFld, fields.sOutFld], sample.results, sample.name);
  }
});

test('a table of cases gives the native texts byte for byte', async () => {
  const api = await loadApi();
  assert.ok(cases.length > 50);
  for (const request of cases) {
    const expected = nativeCalculate(request);
    assert.deepEqual(Buffer.from(api.calculateJson(request), 'utf8'), expected, request.name);
  }
});

test('a read-back repeats over earlier read-backs, as pressing Calculate again does', async () => {
  const api = await loadApi();
  let fields = { ...workedSamples[1] };
  for (let press = 0; press < 3; press++) {
    const result = api.calculate(fields);
    assert.equal(result.fields.rOutFld, '+ .3613');
    assert.equal(api.calculateJson(fields), nativeCalculate(fields).toString('utf8'));
    fields = { ...fields, factor1: result.fields.InputFld1, factor2: result.fields.InputFld2 };
  }
});

test('the help text is the Description window\'s, with the worked samples in it', async () => {
  const api = await loadApi();
  const help = api.helpText();
  assert.match(help, /^Tandelo\r\n/);
  assert.ok(help.includes('Rc = .9985\r\nChi-Square = 7.335 (p ≤ .01)'));
  assert.ok(!help.endsWith('\n'));
});
