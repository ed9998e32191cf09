// A table wider than its place scrolls sideways inside it; so that a reader on a narrow screen
// sees that there is more, its place is marked and a line below it says so, while it is wider.
import { element } from './dom.js';

// Watches every table place (.table-scroll) in the document: on a change of its size, or of
// its table's, it is marked data-overflows and its hint shown when the table does not fit.
export function showTableScrollHints() {
  const places = [...document.querySelectorAll('.table-scroll')];
  const follow = (place) => {
    const overflows = place.scrollWidth > place.clientWidth + 1;
    place.toggleAttribute('data-overflows', overflows);
    place.nextElementSibling.hidden = !overflows;
  };
  const observer = new ResizeObserver((changes) => {
    for (const change of changes) follow(change.target.closest('.table-scroll'));
  });
  for (const place of places) {
    place.after(element('p', 'Scroll the table sideways for more columns →', { class: 'scroll-hint', hidden: '' }));
    observer.observe(place);
    observer.observe(place.querySelector('table'));
  }
}
