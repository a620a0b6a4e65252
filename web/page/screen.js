// The tutorial's window as text: the program's grid of cells (its
// characters and PC text attributes, read from the module's memory after
// each write) drawn as 25 rows in #terminal, each a `.row` element whose
// runs of one colour are spans, the PC palette being CSS (page.css); the
// cursor where the program left it; and the font fitted so that 80 columns
// and 25 rows fill the room the terminal gets.
//
// The rows are the text a screen reader reads and a selection copies: the
// characters as shown, blanks at a row's end left out. The markup of a row
// is made by one function, which the site's build also uses for the first
// screen it writes into index.html, so that the program's own drawing of
// that screen changes nothing that can be seen.
"use strict";

const tutorialScreen = (() => {
  const kColumns = 80;
  const kRows = 25;

  const escaped = { "&": "&amp;", "<": "&lt;", ">": "&gt;" };
  const text = (codes) => String.fromCharCode(...codes).replace(/[&<>]/g, (c) => escaped[c]);

  // Row y (0 ...) of a window's cells, two bytes a cell (the character, the
  // attribute), as markup: a span for each run of one attribute, with the
  // foreground's class f0 ... f15 and, on a background other than black,
  // b1 ... b7. A blank on the run's own background goes with the run,
  // whatever its foreground, and blanks on black at the row's end are left
  // out. A row left with nothing holds a line break, so that a selection
  // over several rows copies the blank ones between them as empty lines.
  function rowMarkup(cells, columns, y) {
    const at = (x) => 2 * (y * columns + x);
    let end = columns;
    while (end > 0 && cells[at(end - 1)] === 0x20 && (cells[at(end - 1) + 1] & 0x70) === 0) --end;
    let markup = "";
    let x = 0;
    while (x < end) {
      const attribute = cells[at(x) + 1];
      const codes = [];
      while (
        x < end &&
        (cells[at(x) + 1] === attribute ||
          (cells[at(x)] === 0x20 && (cells[at(x) + 1] & 0x70) === (attribute & 0x70)))
      ) {
        codes.push(cells[at(x)]);
        ++x;
      }
      const background = (attribute >> 4) & 7;
      markup += `<span class="f${attribute & 15}${background === 0 ? "" : ` b${background}`}">${text(codes)}</span>`;
    }
    return end === 0 ? "<br>" : markup;
  }

  // The rows and the cursor of a terminal box: made once, those in the box
  // already (the first screen that the build wrote) taken as they are.
  function rowsOf(box) {
    let rows = Array.from(box.querySelectorAll(".row"));
    if (rows.length !== kRows) {
      box.querySelector(".rows")?.remove();
      const holder = document.createElement("div");
      holder.className = "rows";
      rows = Array.from({ length: kRows }, () => holder.appendChild(document.createElement("div")));
      for (const row of rows) row.className = "row";
      box.prepend(holder);
    }
    let cursor = box.querySelector(".cursor");
    if (cursor === null) {
      cursor = document.createElement("div");
      cursor.className = "cursor";
      cursor.setAttribute("aria-hidden", "true");
      rows[0].parentElement.append(cursor);
    }
    return { rows, cursor };
  }

  // Draws a window ({ cells, columns, rows, cursorX, cursorY }) in the box;
  // a row the same as before is left alone.
  function draw(box, shown) {
    const { rows, cursor } = rowsOf(box);
    rows.forEach((row, y) => {
      const markup = y < shown.rows ? rowMarkup(shown.cells, shown.columns, y) : "<br>";
      if (row.innerHTML !== markup) row.innerHTML = markup;
    });
    cursor.style.setProperty("--x", shown.cursorX);
    cursor.style.setProperty("--y", shown.cursorY);
  }

  // The markup of the rows and the cursor that draw makes of a window in an
  // empty box: the build writes the first screen into index.html with it.
  function markup(shown) {
    const rows = Array.from({ length: kRows }, (_, y) =>
      y < shown.rows ? rowMarkup(shown.cells, shown.columns, y) : "<br>",
    );
    const cursor = `<div class="cursor" aria-hidden="true" style="--x: ${shown.cursorX}; --y: ${shown.cursorY};"></div>`;
    return `<div class="rows">${rows.map((row) => `<div class="row">${row}</div>`).join("")}${cursor}</div>`;
  }

  // Before the first paint: the first screen the build wrote into the box
  // kept where the address opens it, and blank rows instead elsewhere, so
  // that no other screen's address shows it even for a frame; then the font
  // fitted.
  function open(box, firstScreen, turn, notes) {
    const { rows, cursor } = rowsOf(box);
    if (!firstScreen) {
      for (const row of rows) row.replaceChildren();
      cursor.style.setProperty("--x", 0);
      cursor.style.setProperty("--y", 0);
    }
    fit(box, turn, notes, false);
  }

  // A copy of a window, to be drawn again later: the array the program
  // hands the page is its memory's.
  const kept = (shown) => ({ ...shown, cells: shown.cells.slice() });

  // ---- Fitting ----

  // A cell's width and the font's glyphs' height (its ascent and descent),
  // at a font size of 1 px: a "W" of the rows' font at 100 px, as laid out.
  // The probe is put in before the room is read and taken out after, so
  // that both come from one layout.
  let font = null;
  function probe(holder) {
    if (font !== null) return () => font;
    const probe = document.createElement("span");
    probe.textContent = "W";
    probe.style.fontSize = "100px";
    holder.firstElementChild.append(probe);
    return () => {
      const { width, height } = probe.getBoundingClientRect();
      probe.remove();
      font = { cell: width / 100, glyphs: height / 100 };
      return font;
    };
  }

  // A row is the glyphs' height in whole device pixels and one more, the
  // line of text in its middle: the underscore lies on the font's descent
  // line, and in a row no taller than the font, rounding to whole pixels
  // may draw it just below the row; the pixel shared above and below
  // leaves it room.
  function rowHeight(size, { glyphs }, ratio = window.devicePixelRatio) {
    return (Math.ceil(glyphs * size * ratio) + 1) / ratio;
  }

  // The room for the rows: the terminal's place, less the box's padding and
  // border and the notes shown beside it.
  function room(box, notes) {
    const area = box.parentElement;
    const style = getComputedStyle(box);
    const sum = (...sides) => sides.reduce((total, side) => total + parseFloat(style[side]), 0);
    const gap = parseFloat(getComputedStyle(area).rowGap) || 0;
    const shown = notes.reduce((total, note) => total + (note.hidden ? 0 : note.offsetHeight + gap), 0);
    return {
      width: area.clientWidth - sum("paddingLeft", "paddingRight", "borderLeftWidth", "borderRightWidth"),
      height: area.clientHeight - sum("paddingTop", "paddingBottom", "borderTopWidth", "borderBottomWidth") - shown,
    };
  }

  // The largest font, in quarter pixels and at least 4 px, at which 80
  // cells and 25 rows fit the room: from a first guess, a quarter pixel at
  // a time.
  function largest({ width, height }, font, ratio = window.devicePixelRatio) {
    const fits = (size) => kColumns * font.cell * size <= width && kRows * rowHeight(size, font, ratio) <= height;
    const guess = Math.min(width / (kColumns * font.cell), height / (kRows * font.glyphs));
    let size = Math.max(4, Math.floor(guess * 4) / 4);
    while (size > 4 && !fits(size)) size -= 0.25;
    while (fits(size + 0.25)) size += 0.25;
    return size;
  }

  // The style sheet's own fit (page.css) sets the size and row of a cell
  // of 0.6021875 x 1.17 em before the first layout; a size the same as
  // that, with the same row, is left to it, so that the rows are not laid
  // out again for nothing. The size is the terminal's as styled, and
  // --dpr the style sheet's device pixels of a CSS pixel.
  function sameAsStyled(box, size, row) {
    if (box.style.fontSize !== "") return false;
    const style = getComputedStyle(box);
    const dpr = parseFloat(style.getPropertyValue("--dpr"));
    return parseFloat(style.fontSize) === size && (Math.ceil(1.17 * size * dpr) + 1) / dpr === row;
  }

  function setSize(box, size, font) {
    const row = rowHeight(size, font);
    if (sameAsStyled(box, size, row)) return;
    box.style.fontSize = `${size}px`;
    box.style.setProperty("--row", `${row}px`);
  }

  // ---- Zoom ----

  // Zoomed in, a window has as many device pixels as at 100 % but fewer
  // CSS pixels, of which the title, the controls and the column beside the
  // terminal take more: fitted to what is left, the text would come out
  // smaller than at 100 %. On a screen with a mouse, where more than one
  // device pixel to a CSS pixel is mostly the zoom, the text keeps its size
  // at 100 % in device pixels instead: the column goes below the terminal
  // and the page scrolls down where the rows need it (the class `zoomed`
  // of the page, page.css), every column still inside the window.

  // The room the style sheet gives the rows in a window of this many CSS
  // pixels, as its layouts have it (page.css): the window less the page's
  // padding, the title, the controls and their gaps, and less the column
  // beside the terminal on a wide screen; less the terminal's padding and
  // border.
  function styledRoom(width, height, rem) {
    const wide = width >= 1200 && 3 * width >= 4 * height;
    const short = width > height && height <= 500;
    const edges = 0.5 * rem + 2;
    return {
      width: width - (wide ? 23 : 1) * rem - edges,
      height: height - (short ? 0.75 : 3.75) * rem - Math.max(44, 2.25 * rem) - edges,
    };
  }

  // The least size in CSS pixels that keeps the text as large as at 100 %,
  // or 0 where the window is not taken for zoomed or needs no more.
  function zoomedSize(font) {
    const ratio = window.devicePixelRatio;
    if (ratio <= 1 || !window.matchMedia("(pointer: fine)").matches) return 0;
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
    const full = largest(styledRoom(window.innerWidth * ratio, window.innerHeight * ratio, rem), font, 1);
    const least = Math.ceil((full / ratio) * 4) / 4;
    return least > largest(styledRoom(window.innerWidth, window.innerHeight, rem), font) ? least : 0;
  }

  // The largest size, in quarter pixels, at which 80 cells fit this width.
  const widest = (width, font) => Math.max(4, Math.floor((width / (kColumns * font.cell)) * 4) / 4);

  // Fits the font to the room; small text on an upright phone suggests
  // turning it (the note `turn`), and the note takes room of its own. The
  // room and the font are read from one layout: before the first paint,
  // that is all (`check` false), as one more layout there would delay the
  // first screen, and the page's own fit checks it once the page is up.
  // Then the rows as laid out are the last word: smaller until they fit.
  const kSmallFont = 9;
  function fit(box, turn, notes, check = true) {
    const { rows } = rowsOf(box);
    const holder = rows[0].parentElement;
    const measured = probe(holder);
    let space = room(box, notes);
    const font = measured();
    let size = largest(space, font);
    const small = size < kSmallFont && window.innerHeight > window.innerWidth;
    if (turn.hidden === small) {
      turn.hidden = !small;
      space = room(box, notes);
      size = largest(space, font);
    }
    const least = zoomedSize(font);
    const root = document.documentElement;
    if (root.classList.contains("zoomed") !== least > 0) {
      root.classList.toggle("zoomed", least > 0);
      space = room(box, notes);
      size = largest(space, font);
    }
    if (least > 0) size = Math.min(least, widest(space.width, font));
    setSize(box, size, font);
    if (!check) return size;
    for (let tries = 0; tries < 16 && size > 4; ++tries) {
      if (holder.offsetWidth <= space.width && (least > 0 || holder.offsetHeight <= space.height)) break;
      size -= 0.25;
      setSize(box, size, font);
    }
    return size;
  }

  return { rowMarkup, markup, draw, kept, open, fit };
})();
