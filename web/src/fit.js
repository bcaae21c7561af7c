// The terminal's size on the page. It always has the programs' 80 columns, so that no row of
// their output is ever broken or re-wrapped: the font is the largest (up to LARGEST_FONT)
// that fits them into the width, but never below READABLE_FONT. Where even that is too wide
// (a phone), the terminal's region pans sideways: a swipe moves it, the cursor is kept in
// view, and the page's own texts wrap to the columns that show (visibleColumns).
export const COLUMNS = 80;
const LARGEST_FONT = 15;
export const READABLE_FONT = 12;
// The columns of the page's own texts never go below this, whatever the screen.
const FEWEST_PAGE_COLUMNS = 30;
// Pixels a touch moves before it is read as a swipe, sideways or up and down.
const SWIPE_PIXELS = 8;

// Sets the largest font (up to LARGEST_FONT, at least READABLE_FONT) at which 80 columns fit
// the terminal's region; false when the region has no size yet.
function fitFont(term, fit) {
  const proposedColumns = () => fit.proposeDimensions()?.cols ?? 0;
  let size = term.options.fontSize;
  for (let tries = 0; tries < 4; tries++) {
    const cols = proposedColumns();
    if (!Number.isFinite(cols) || cols <= 0) {
      return false;
    }
    const next = Math.min(
      LARGEST_FONT,
      Math.max(READABLE_FONT, Math.floor(((size * cols) / COLUMNS) * 4) / 4),
    );
    if (next === size) {
      break;
    }
    size = next;
    term.options.fontSize = size;
  }
  while (size > READABLE_FONT && proposedColumns() < COLUMNS) {
    size -= 0.25;
    term.options.fontSize = size;
  }
  return true;
}

// term: an xterm Terminal opened in region; fit: its FitAddon. Gives {fitTerminal,
// visibleColumns, keepInView}.
export function fitRegion(term, fit, region) {
  // The font that fits 80 columns into the width (or the readable one), then as many rows as
  // the height holds.
  // The cell's width and the region's inner width, measured once after each fit (a
  // measurement makes the browser lay out the page).
  let metrics = null;
  const measure = () => {
    if (metrics === null) {
      const screen = term.element?.querySelector('.xterm-screen');
      const style = getComputedStyle(region);
      metrics = {
        cell: screen ? screen.getBoundingClientRect().width / COLUMNS : 0,
        inner: region.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
      };
    }
    return metrics;
  };

  function fitTerminal() {
    metrics = null;
    // Measured again once the terminal has drawn itself at the new size.
    requestAnimationFrame(() => {
      metrics = null;
    });
    if (!fitFont(term, fit)) {
      return;
    }
    const { rows } = fit.proposeDimensions();
    term.resize(COLUMNS, Math.max(rows, 10));
  }

  // The columns that show in the region without panning.
  function visibleColumns() {
    const { cell, inner } = measure();
    if (cell <= 0) {
      return COLUMNS;
    }
    return Math.max(FEWEST_PAGE_COLUMNS, Math.min(COLUMNS, Math.floor(inner / cell)));
  }

  // Pans the region so that the column shows, a few columns of context beside it.
  function keepInView(column) {
    if (visibleColumns() >= COLUMNS) {
      return; // nothing pans
    }
    const { cell } = measure();
    const left = column * cell;
    const context = 4 * cell;
    if (left < region.scrollLeft + context) {
      region.scrollLeft = Math.max(0, left - context);
    } else if (left + cell + context > region.scrollLeft + region.clientWidth) {
      region.scrollLeft = left + cell + context - region.clientWidth;
    }
  }

  panBySwipes(region);
  return { fitTerminal, visibleColumns, keepInView };
}

// A sideways swipe pans the region (the terminal takes the touches up and down for its
// scrollback, and would keep the browser from panning).
function panBySwipes(region) {
  let swipe = null;
  region.addEventListener(
    'touchstart',
    (event) => {
      const [touch] = event.touches;
      swipe =
        event.touches.length === 1
          ? { x: touch.clientX, y: touch.clientY, left: region.scrollLeft, sideways: null }
          : null;
    },
    { passive: true, capture: true },
  );
  region.addEventListener(
    'touchmove',
    (event) => {
      const [touch] = event.touches;
      if (!swipe || !touch) {
        return;
      }
      const dx = touch.clientX - swipe.x;
      const dy = touch.clientY - swipe.y;
      if (swipe.sideways === null && Math.max(Math.abs(dx), Math.abs(dy)) >= SWIPE_PIXELS) {
        swipe.sideways = Math.abs(dx) > Math.abs(dy);
      }
      if (swipe.sideways) {
        region.scrollLeft = swipe.left - dx;
      }
    },
    { passive: true, capture: true },
  );
  region.addEventListener('touchend', () => {
    swipe = null;
  });
}
