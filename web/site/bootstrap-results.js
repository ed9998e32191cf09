// A bootstrap's results as the module's view gives them: how the replicates were drawn and
// where they started, the quantile rule, then per group drawn again its title, the replicates
// used and failed, the picture of each factor's rc with its interval (light and dark, as the
// reader's setting asks), each factor's and the whole's interval with both verdicts, each
// variable's, the flagged loadings, and the note on the verdicts.
import { element } from './dom.js';
import { fillResultTable } from './long-table.js';
import { pictureOf } from './scree-pictures.js';

// A table under its heading: the heading outside the sideways scroll, so that it wraps to
// the screen's width on a phone, and its words again as the table's caption for screen readers.
function resultTable(caption) {
  const table = element('table', null, { class: 'group-result' });
  table.append(element('caption', caption, { class: 'visually-hidden' }));
  const scroll = element('div', null, { class: 'table-scroll' });
  scroll.append(table);
  const place = element('div', null, { class: 'boot-table' });
  place.append(element('h5', caption), scroll);
  return { place, table };
}

function groupSection(group) {
  const section = element('section', null, { class: 'boot-group' });
  const figure = element('figure', null, { class: 'scree interval-picture' });
  const label = group.described.join('. ');
  figure.append(pictureOf(group.pictureLight, 'scree-light', label), pictureOf(group.pictureDark, 'scree-dark', label));
  const [factors, variables, flagged] = [group.factors, group.variables, group.flagged]
    .map((shown) => resultTable(shown.caption));
  flagged.place.hidden = group.flagged.rows.length === 0;
  section.append(element('h4', group.title), element('p', group.used, { class: 'summary' }), figure, factors.place,
    variables.place, ...(flagged.place.hidden ? [element('p', group.flagged.caption, { class: 'flag-heading' })] : []),
    flagged.place);
  const filled = [fillResultTable(factors.table, group.factors), fillResultTable(variables.table, group.variables),
    fillResultTable(flagged.table, group.flagged)];
  return { section, filled };
}

// Puts the view's bootstrap (or nothing, when it drew no replicates) into `place`; resolves
// when every table is filled.
export function showBootstrap(bootstrap, place) {
  if (!bootstrap) {
    place.replaceChildren();
    return Promise.resolve();
  }
  const groups = bootstrap.groups.map(groupSection);
  place.replaceChildren(element('p', bootstrap.replicates), element('p', bootstrap.starts),
    element('p', bootstrap.quantile), ...groups.map((group) => group.section),
    element('p', bootstrap.note, { class: 'note' }));
  return Promise.all(groups.flatMap((group) => group.filled));
}
