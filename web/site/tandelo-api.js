// The WebAssembly module's C functions wrapped for JavaScript: texts go in and come out as
// strings (UTF-8 inside the module), reports also as the module's exact bytes. Loaded by the
// page's worker (importScripts) and by the Node tests (require).
(function (global) {
  'use strict';

  function wrap(module) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // Copies each text into the module's memory for the call and frees it after.
    function withTexts(texts, call) {
      const blocks = [];
      const args = [];
      try {
        for (const text of texts) {
          const bytes = encoder.encode(String(text));
          const at = module._malloc(bytes.length + 1);
          blocks.push(at);
          module.HEAPU8.set(bytes, at);
          args.push(at, bytes.length);
        }
        return call(args);
      } finally {
        for (const at of blocks) module._free(at);
      }
    }

    // The module's answer: a copy, as memory may grow and move on the next call.
    function bytesAt(at) {
      return module.HEAPU8.slice(at, at + module._tandelo_answer_size());
    }
    const textAt = (at) => decoder.decode(bytesAt(at));

    return {
      // The main window's six fields in, the text `tandelo-calc --json` prints out.
      calculateJson(fields) {
        const texts = [fields.variables, fields.subjects1, fields.subjects2, fields.salience, fields.factor1,
          fields.factor2];
        return withTexts(texts, (args) => textAt(module._tandelo_calculate(...args)));
      },
      calculate(fields) {
        return JSON.parse(this.calculateJson(fields));
      },
      helpText() {
        return textAt(module._tandelo_help_text());
      },
      // A solution as its pane shows it, or the problem with its line and column.
      readSolution(text, source) {
        return withTexts([text, source], (args) => JSON.parse(textAt(module._tandelo_read_solution(...args))));
      },
      // The request layer's rows of a comparison and of groups, with their choices:
      // {compare: [...], groups: [...]}, each row {key, flag, label, default, help, kind, choices}.
      tables() {
        return JSON.parse(textAt(module._tandelo_tables()));
      },
      // A comparison by one request, {a: {text, source}, b: {text, source}, settings: {key:
      // text}}: its view, with its handle and the colour of every cell in `pixels` (four bytes
      // a cell, row by row), or the problem (and the setting's key in `field`).
      compare(request) {
        const view = withTexts([JSON.stringify(request)], (args) => JSON.parse(textAt(module._tandelo_compare(...args))));
        if (view.ok) view.pixels = bytesAt(module._tandelo_matrix_pixels(view.handle));
        return view;
      },
      // Lets go of a comparison no longer shown.
      release(handle) {
        module._tandelo_release(handle);
      },
      // A comparison's export as bytes, exactly what `tandelo-calc compare` writes: 'text',
      // 'csv', 'json', 'rotated' (--rotated-out), or the matrix as 'svg'; empty for none.
      exportBytes(handle, name) {
        return withTexts([name], (args) => bytesAt(module._tandelo_export(handle, ...args)));
      },
      pairSummary(handle, fa, fb) {
        return textAt(module._tandelo_pair_summary(handle, fa, fb));
      },
      // The calculator's fields for matched pair k of a comparison.
      pairRequest(handle, k) {
        return JSON.parse(textAt(module._tandelo_pair_request(handle, k)));
      },
    };
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { wrap };
  } else {
    global.TandeloApi = { wrap };
  }
})(typeof self !== 'undefined' ? self : globalThis);
