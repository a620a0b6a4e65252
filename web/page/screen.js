// The tutorial's window as text: the program's grid of cells (its
// characters and PC text attributes, read from the module's memory after
// each write) drawn as 25 rows in #terminal, each a `.row` element whose
// runs of one colour are spans, the PC palette being CSS (page.css); and
// the cursor where the program left it. The font's size is fit.js's.
//
// The rows are the text a screen reader reads and a selection copies: the
// characters as shown, blanks at a row's end left out. The bytes that
// differ from a compared run, which the program draws bright white on red,
// are marked text, which a screen reader tells apart. The markup of a row
// is made by one function, which the site's build also uses for the first
// screen it writes into index.html, so that the program's own drawing of
// that screen changes nothing that can be seen.
"use strict";

const tutorialScreen = (() => {
  const kRows = 25;

  const escaped = { "&": "&amp;", "<": "&lt;", ">": "&gt;" };
  const text = (codes) => String.fromCharCode(...codes).replace(/[&<>]/g, (c) => escaped[c]);
  // Bright white on red: the cells that differ from the compared run.
  const kDiffers = 0x4f;

  // Row y (0 ...) of a window's cells, two bytes a cell (the character, the
  // attribute), as markup: a span for each run of one attribute, with the
  // foreground's class f0 ... f15 and, on a background other than black,
  // b1 ... b7; a run in the attribute of a byte that differs from the
  // compared run's is a mark instead. A blank on the run's own background
  // goes with the run, whatever its foreground, and blanks on black at the
  // row's end are left out. A row left with nothing holds a line break, so that a selection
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
      const tag = attribute === kDiffers ? "mark" : "span";
      markup += `<${tag} class="f${attribute & 15}${background === 0 ? "" : ` b${background}`}">${text(codes)}</${tag}>`;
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
  // that no other screen's address shows it even for a frame.
  function open(box, firstScreen) {
    const { rows, cursor } = rowsOf(box);
    if (!firstScreen) {
      for (const row of rows) row.replaceChildren();
      cursor.style.setProperty("--x", 0);
      cursor.style.setProperty("--y", 0);
    }
  }

  // A copy of a window, to be drawn again later: the array the program
  // hands the page is its memory's.
  const kept = (shown) => ({ ...shown, cells: shown.cells.slice() });

  return { rowMarkup, markup, draw, kept, open };
})();
