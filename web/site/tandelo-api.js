// The WebAssembly module's C functions wrapped for JavaScript: texts go in and come out as
// strings (UTF-8 inside the module), reports also as the module's exact bytes. Loaded by the
// page's worker (importScripts) and by the Node tests (require).
(function (global) {
  'use strict';

  function wrap(module) {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // Copies each text (or bytes, a Uint8Array) into the module's memory for the call and
    // frees it after.
    function withTexts(texts, call) {
      const blocks = [];
      const args = [];
      try {
        for (const text of texts) {
          const bytes = text instanceof Uint8Array ? text : encoder.encode(String(text));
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

    // The last answer's files by name, as the module's bytes (`saved(name)`), taken before
    // anything else runs in the module.
    function filesOf(names, saved) {
      return Object.fromEntries(names.map((name) => [name, withTexts([name], (args) => bytesAt(saved(...args)))]));
    }

    // A data file's analysis by `call`: its view, and when it ran, each report it made (named
    // in its reportNames: the formats, and a factor analysis' tables for a paper) in `reports`.
    function analysed(call, bytes, source, settings) {
      const request = JSON.stringify({ source, settings });
      const view = withTexts([bytes, request], (args) => JSON.parse(textAt(call(...args))));
      if (view.ok) view.reports = filesOf(view.reportNames, module._tandelo_data_report);
      return view;
    }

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
      // A solution as its pane shows it, or the problem with its line and column; asTarget (pane
      // A) takes NA for a loading a target of the oblique rotation leaves unspecified.
      readSolution(text, source, asTarget = false) {
        return withTexts([text, source],
          (args) => JSON.parse(textAt(module._tandelo_read_solution(...args, asTarget ? 1 : 0))));
      },
      // Factor correlations as the field below a pane shows them: {ok, factors, status}, or the
      // problem with its line and column and the status that says it; withPattern, when they
      // are the printout the pane was given.
      readPhi(text, source, withPattern = false) {
        return withTexts([text, source],
          (args) => JSON.parse(textAt(module._tandelo_read_phi(...args, withPattern ? 1 : 0))));
      },
      // The request layer's rows of a comparison, of groups, of a factor analysis and of a
      // parallel analysis, with their choices: {compare: [...], groups: [...], efa: [...],
      // parallel: [...], tableFiles, statisticsFiles}, each row {key, flag, label, default,
      // help, kind, choices}; tableFiles the tables for a paper, each {key, label, extension,
      // type}; statisticsFiles says whether SPSS, Stata and SAS files can be read.
      tables() {
        return JSON.parse(textAt(module._tandelo_tables()));
      },
      // A comparison by one request, {a: {text, source}, b: {text, source}, phiA, phiB (each
      // {text, source}, or left out), settings: {key: text}}: its view, with its handle and the colour of every cell in `pixels` (four bytes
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
      // 'csv', 'json', a table for a paper by its format ('docx', 'odt', 'latex', 'html',
      // 'markdown'), 'rotated' (--rotated-out), or the matrix as 'svg'; empty for none.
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
      // Many groups against one target by one request, {groups: [{text, source, label,
      // subjects}], settings: {key: text}}: its view (the summary, the Factors, Groups and
      // Variables tables, the consensus as a loading file) with each export `tandelo-calc
      // groups` writes as bytes in `exports` (text, csv, json, the tables for a paper by their
      // formats' keys, and svg as --picture-out draws it); or the problem (the setting's key in `field`, a group's place in `group`).
      compareGroups(request) {
        const view = withTexts([JSON.stringify(request)], (args) => JSON.parse(textAt(module._tandelo_compare_groups(...args))));
        if (view.ok) view.exports = filesOf(view.exportNames, module._tandelo_groups_export);
        return view;
      },
      // A data file (its bytes, a Uint8Array, and its name) factored by the efa rows' texts:
      // each group's solution, with its loadings and Phi as CSV for Compare Solutions, and the
      // report `tandelo-calc efa` writes in `reports` (text, csv, json); or the problem (and
      // the setting's key in `field`).
      factorData(bytes, source, settings) {
        return analysed(module._tandelo_factor_data, bytes, source, settings);
      },
      // The parallel analysis of a data file by the parallel rows' texts: each group's
      // suggested number of factors and scree picture (SVG, light and dark), and the report
      // `tandelo-calc parallel` writes in `reports`; or the problem.
      parallelData(bytes, source, settings) {
        return analysed(module._tandelo_parallel_data, bytes, source, settings);
      },
      // A data file's groups compared with bootstrap intervals, as `tandelo-calc compare --data`
      // (two groups) or, with `every`, `tandelo-calc groups --data` (every group) compare them
      // with --bootstrap: settings by the data, bootstrap and compare or groups rows' keys. Its
      // view (the groups, the bootstrap's sentences, tables and pictures) with each file the
      // command writes as bytes in `exports` (text, csv, json, the tables for a paper, rows as
      // --bootstrap-rows writes them, rotated as --rotated-out); or the problem.
      bootstrapData(bytes, source, settings, every = false) {
        const request = JSON.stringify({ source, every, settings });
        const view = withTexts([bytes, request], (args) => JSON.parse(textAt(module._tandelo_bootstrap_data(...args))));
        if (view.ok) view.exports = filesOf(view.exportNames, module._tandelo_bootstrap_export);
        return view;
      },
    };
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { wrap };
  } else {
    global.TandeloApi = { wrap };
  }
})(typeof self !== 'undefined' ? self : globalThis);
