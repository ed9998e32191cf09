// The scree pictures of a parallel analysis: the module's SVG documents put into the page,
// each group's in light and dark colours, of which the style sheet shows the one that suits
// the reader's setting.
import { element } from './dom.js';

const parser = new DOMParser();

// An SVG document as an element of this page, read as an image by screen readers.
export function pictureOf(svgText, className, label) {
  const svg = document.importNode(parser.parseFromString(svgText, 'image/svg+xml').documentElement, true);
  svg.classList.add(className);
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', label);
  return svg;
}

// Puts a figure per group into `place`: its pictures and a caption naming the group (by
// `groupName(label)`), its cases and the number of factors suggested.
export function showScreePictures(groups, place, groupName) {
  place.replaceChildren(...groups.map((group) => {
    const caption = `${groupName(group.label)}: ${group.cases} cases; suggested number of factors: ${group.suggested}`;
    const figure = element('figure', null, { class: 'scree' });
    figure.append(pictureOf(group.screeLight, 'scree-light', `Scree, ${caption}`),
      pictureOf(group.screeDark, 'scree-dark', `Scree, ${caption}`), element('figcaption', caption));
    return figure;
  }));
}
