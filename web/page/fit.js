// The terminal's font fitted so that its 80 columns and 25 rows fill the
// room the terminal gets: before the first paint from one layout, and
// after it each time the window or what stands beside the terminal
// changes size. The rows are screen.js's, in the box's `.rows`.
"use strict";

const tutorialFit = (() => {
  const kColumns = 80;
  const kRows = 25;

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
    const holder = box.querySelector(".rows");
    const measured = probe(holder);
    let space = room(box, notes);
    const font = measured();
    let size = largest(space, font);
    // Upright as the page keeps its height beside the keyboard.
    const small = size < kSmallFont && (kept?.height ?? window.innerHeight) > window.innerWidth;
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


  // Fits the font again in the frame after the window is resized or
  // turned, the page's other parts change size, or a note beside the
  // terminal comes, goes or changes its text; and once now.
  function follow(box, turn, notes) {
    let fitting = false;
    const fitSoon = () => {
      if (fitting) return;
      fitting = true;
      requestAnimationFrame(() => {
        fitting = false;
        fit(box, turn, notes);
      });
    };
    const resized = new ResizeObserver(fitSoon);
    for (const part of [box.parentElement, ...notes]) resized.observe(part);
    document.fonts?.ready.then(fitSoon);
    fit(box, turn, notes);
  }

  // ---- The on-screen keyboard ----

  // On a phone the answer box brings up the keyboard, which takes the foot
  // of the window. A browser that makes the page shorter for it would have
  // the terminal fitted to what is left, too small to read, and the box
  // under it clipped; one that lays it over the page leaves the box where
  // the browser likes. So while the keyboard is up for the box, the page
  // keeps the height it has without it, and is scrolled so that the box's
  // foot is at the foot of what is seen, the terminal's question row just
  // above it. Once the keyboard is down, or the page is zoomed or turned,
  // the page is as it was, scrolled back. A keyboard is the part of the
  // window seen that is gone from its foot: as wide, at the same scale,
  // less tall, on a touch screen; a window with a mouse made shorter is
  // fitted anew.
  // While the page keeps its height: the height seen without the keyboard,
  // and where the page was scrolled before it came.
  let kept = null;
  const kBelowBox = 4; // px between the box and the keyboard

  function besideKeyboard(main, answer, line) {
    const seen = window.visualViewport;
    if (!seen) return;
    let whole = { width: seen.width, height: seen.height, page: main.offsetHeight };
    let last = seen.height;
    const follow = (event) => {
      const touch = window.matchMedia("(pointer: coarse)").matches;
      const up = touch && seen.scale === 1 && seen.width === whole.width && seen.height < whole.height;
      // Scrolled as the keyboard comes or grows, not as the learner scrolls
      // to the terminal's top with it up and the browser's bar goes.
      const coming = kept === null || seen.height < last || event.type === "focus";
      last = seen.height;
      if (up && (kept !== null || document.activeElement === line)) {
        keep(main, whole);
        const below = answer.getBoundingClientRect().bottom - seen.offsetTop - seen.height;
        if (coming && !answer.hidden) window.scrollBy(0, Math.ceil(below) + kBelowBox);
        return;
      }
      letGo(main);
      if (!up && seen.scale === 1) whole = { width: seen.width, height: seen.height, page: main.offsetHeight };
    };
    seen.addEventListener("resize", follow);
    line.addEventListener("focus", follow);
  }

  function keep(main, whole) {
    if (kept !== null) return;
    kept = { height: whole.height, scroll: window.scrollY };
    main.style.height = `${whole.page}px`;
  }

  function letGo(main) {
    if (kept === null) return;
    main.style.height = "";
    window.scrollTo(0, kept.scroll);
    kept = null;
  }

  return { fit, follow, besideKeyboard };
})();
