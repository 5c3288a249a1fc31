'use strict';
// The viewer: the read-out filling the window, showing only what the program pushes.
// ?minimal=1 shows the read-out alone, ?clock=1 the time of day beside it,
// ?schedule=1 how far the event runs behind or ahead of its plan and when it
// ends, ?next=1 the title of the rundown's next item; they combine.
(() => {
  const options = new URLSearchParams(location.search);
  const minimal = options.get('minimal') === '1';
  const withClock = options.get('clock') === '1';
  const withSchedule = options.get('schedule') === '1';
  const withNext = options.get('next') === '1';
  Horavox.adoptTokenFromAddress();

  const $ = (id) => document.getElementById(id);
  const panel = $('panel');
  const parts = minimal
    ? { display: $('display') }
    : { display: $('display'), title1: $('title1'), title2: $('title2'), note: $('note'), stage: $('stage') };
  parts.paused = $('paused');
  if (minimal) document.body.classList.add('minimal');
  const schedule = { offset: $('offset'), ends: $('ends') };

  // The rundown's lines, when asked for and while the program has a rundown.
  function showRundown(rundown) {
    const has = withSchedule && Horavox.renderSchedule(schedule, rundown);
    const next = rundown && typeof rundown === 'object' ? Horavox.text(rundown.next) : '';
    $('nextTitle').textContent = next;
    $('schedule').hidden = !has;
    $('next').hidden = !(withNext && next);
    $('rundownInfo').hidden = $('schedule').hidden && $('next').hidden;
  }
  const blink = Horavox.blinker(parts.display);
  const blinkMessage = parts.note ? Horavox.messageBlinker(parts.note) : () => {};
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
  let shownLines = '';
  function render(state) {
    const shown = Horavox.renderPanel(panel, parts, state);
    showRundown(state.rundown);
    blink(shown.changed, shown.running);
    blinkMessage(state.messageBlink === true && Horavox.text(state.message) !== '');
    const served = Date.parse(state.serverTime);
    if (!Number.isNaN(served)) clockOffset = served - Date.now();
    if (withClock) showClock();
    // The read-out is fitted again when its length or the lines around it change.
    const length = parts.display.textContent.length;
    const lines = [parts.paused.hidden, $('rundownInfo').hidden, $('schedule').hidden, $('next').hidden].join();
    if (length !== shownLength || lines !== shownLines) {
      shownLength = length;
      shownLines = lines;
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
