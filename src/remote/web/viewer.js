'use strict';
// The viewer: the read-out filling the window, showing only what the program pushes.
// ?minimal=1 shows the read-out alone, ?clock=1 the time of day beside it.
(() => {
  const options = new URLSearchParams(location.search);
  const minimal = options.get('minimal') === '1';
  const withClock = options.get('clock') === '1';
  Horavox.adoptTokenFromAddress();

  const $ = (id) => document.getElementById(id);
  const panel = $('panel');
  const parts = minimal
    ? { display: $('display') }
    : { display: $('display'), title1: $('title1'), title2: $('title2'), note: $('note'), stage: $('stage') };
  if (minimal) document.body.classList.add('minimal');
  const blink = Horavox.blinker(parts.display);
  const clock = $('clock');
  clock.hidden = !withClock;

  // The program's clock, from the time it stamped on the last state.
  let clockOffset = 0;
  function showClock() {
    const now = new Date(Date.now() + clockOffset);
    const pad = (n) => String(n).padStart(2, '0');
    clock.textContent = pad(now.getHours()) + ':' + pad(now.getMinutes()) + ':' + pad(now.getSeconds());
  }

  // The read-out takes the whole width, or beside the clock 70 % of it (below it on a tall screen).
  function layout() {
    const box = $('timebox');
    const wide = box.clientWidth > box.clientHeight;
    box.classList.toggle('beside', withClock && wide);
    if (!withClock) {
      Horavox.fit(parts.display, box.clientWidth, box.clientHeight * 0.9);
    } else if (wide) {
      Horavox.fit(parts.display, box.clientWidth * 0.7, box.clientHeight * 0.9);
      Horavox.fit(clock, box.clientWidth * 0.26, box.clientHeight * 0.5);
    } else {
      Horavox.fit(parts.display, box.clientWidth, box.clientHeight * 0.6);
      Horavox.fit(clock, box.clientWidth * 0.6, box.clientHeight * 0.3);
    }
  }

  let shownLength = -1;
  function render(state) {
    const shown = Horavox.renderPanel(panel, parts, state);
    blink(shown.changed, shown.running);
    const served = Date.parse(state.serverTime);
    if (!Number.isNaN(served)) clockOffset = served - Date.now();
    if (withClock) showClock();
    const length = parts.display.textContent.length;
    if (length !== shownLength) {
      shownLength = length;
      layout();
    }
  }

  const tokenForm = $('tokenForm');
  tokenForm.addEventListener('submit', (event) => {
    event.preventDefault();
    Horavox.storeToken($('tokenInput').value.trim());
    tokenForm.hidden = true;
  });

  window.addEventListener('resize', layout);
  if (withClock) setInterval(showClock, 250);
  layout();
  Horavox.connect({
    onState: render,
    onLink: (up) => Horavox.showLink($('link'), up),
    onRefused: () => {
      tokenForm.hidden = false;
    },
  });
})();
