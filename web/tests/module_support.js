// What the Node tests share: the module built into the site folder, and tandelo-calc of the
// native build to hold it against.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.TANDELO_WEB_SITE || path.join(root, 'build-web', 'web', 'site');
const calc = process.env.TANDELO_CALC || path.join(root, 'build', 'cli', 'tandelo-calc');

let loaded;
// The module once per test file; Node's fetch cannot read a file path, so the bytes are
// handed over.
function loadApi() {
  if (!loaded) {
    const create = require(path.join(site, 'tandelo.js'));
    const { wrap } = require(path.join(site, 'tandelo-api.js'));
    loaded = create({ wasmBinary: fs.readFileSync(path.join(site, 'tandelo.wasm')) }).then(wrap);
  }
  return loaded;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tandelo-web-test-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
let fileCount = 0;
function scratchFile(text) {
  const file = path.join(scratch, `file${fileCount++}`);
  fs.writeFileSync(file, text);
  return file;
}

// What the native tandelo-calc prints for the request, standard output as bytes; every
// option as --name=TEXT so that a text starting with '-' stays a value.
function nativeCalculate(fields, extra = []) {
  const args = ['--json', `--variables=${fields.variables}`, `--subjects1=${fields.subjects1}`,
    `--subjects2=${fields.subjects2}`, `--salience=${fields.salience}`,
    `--factor1=${scratchFile(fields.factor1)}`, `--factor2=${scratchFile(fields.factor2)}`, ...extra];
  return runNative(args);
}

function runNative(args) {
  try {
    return execFileSync(calc, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    // A calculation that a check ended exits with 1 and still prints its report.
    if (error.stdout && error.status !== 2) return error.stdout;
    throw error;
  }
}

// The parts of a ZIP archive (a Word or an OpenDocument file) in the order of its central
// directory: [{name, method, bytes}], each part's bytes inflated where they were compressed.
function zipParts(archive) {
  const zlib = require('node:zlib');
  const bytes = Buffer.from(archive);
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const parts = [];
  for (let k = 0; k < count; k++) {
    const method = bytes.readUInt16LE(at + 10);
    const packedSize = bytes.readUInt32LE(at + 20);
    const nameLength = bytes.readUInt16LE(at + 28);
    const local = bytes.readUInt32LE(at + 42);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const packed = bytes.subarray(start, start + packedSize);
    parts.push({ name: bytes.subarray(at + 46, at + 46 + nameLength).toString('utf8'), method,
      bytes: method === 8 ? zlib.inflateRawSync(packed) : packed });
    at += 46 + nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
  }
  return parts;
}

// The page's table for a paper in `format` against the command's: the same bytes, or for a Word
// or an OpenDocument package the same parts in the same order, each stored as it is (the page
// has no compression).
function assertSameTable(page, native, format, what) {
  const assert = require('node:assert/strict');
  if (!['docx', 'odt'].includes(format)) {
    assert.ok(Buffer.from(page).equals(native), `${format} with ${what}: the page's table differs from the command's`);
    return;
  }
  const pageParts = zipParts(page);
  const nativeParts = zipParts(native);
  assert.deepEqual(pageParts.map((part) => part.name), nativeParts.map((part) => part.name), format);
  for (const [k, part] of pageParts.entries()) {
    assert.equal(part.method, 0, `${format}: ${part.name} is stored`);
    assert.ok(part.bytes.equals(nativeParts[k].bytes), `${format} with ${what}: ${part.name} differs from the command's`);
  }
}

module.exports = { root, site, calc, assertSameTable, loadApi, nativeCalculate, runNative, scratchFile, zipParts };
