'use strict';
// The control page: the read-out, the run's commands as the menu allows them,
// the stages, live adjustment and messages to the speaker. Commands go through
// POST /api/... with the token kept in the browser.
(() => {
  Horavox.adoptTokenFromAddress();
  const $ = (id) => document.getElementById(id);
  const panel = $('panel');
  const parts = { display: $('display'), title1: $('title1'), note: $('note'), stage: $('stage'), paused: $('paused') };
  const blink = Horavox.blinker(parts.display);
  const status = $('status');
  const tokenForm = $('tokenForm');

  // Which commands each state allows, as on the desktop's menu.
  const allowed = {
    ready: ['start'],
    running: ['pause', 'stop'],
    paused: ['continue', 'stop'],
    stopped: ['reset'],
    clock: [],
  };
  const adjustable = ['running', 'paused'];
  // Only between runs: a paused run keeps its stage and its time.
  const stageChoosable = ['ready', 'stopped'];

  // Eight stage buttons; their names come with the state.
  const stageButtons = [];
  for (let n = 1; n <= 8; n++) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.stage = String(n);
    button.disabled = true;
    button.addEventListener('click', () => run('stage/' + n));
    $('stages').appendChild(button);
    stageButtons.push(button);
  }
  const stageNames = ['', '', '', '', '', '', '', ''];

  let current = null;
  let connected = false;

  // Every command waits while the program says so (the settings dialog is open on its computer).
  function locked() {
    return !!current && current.locked === true;
  }

  // Whether the program takes commands now.
  function commandable() {
    return connected && !locked();
  }

  // Why every command waits, in the page's words.
  const lockTexts = { settings: 'settingsOpen' };
  function showLock() {
    const key = locked() ? lockTexts[current.lockReason] : undefined;
    $('locked').textContent = key ? Horavox.t(key) : '';
    $('locked').hidden = !key;
  }

  function showStages(state) {
    if (Array.isArray(state.stages)) {
      state.stages.slice(0, 8).forEach((s, i) => {
        stageNames[i] = Horavox.text(s && typeof s === 'object' ? s.name : s);
      });
    }
    const number = state.stage ? Number(state.stage.number) : 0;
    if (number >= 1 && number <= 8) stageNames[number - 1] = Horavox.text(state.stage.name);
    const listed = Array.isArray(state.stages);
    const choosable = commandable() && stageChoosable.includes(state.state);
    stageButtons.forEach((button, i) => {
      const name = stageNames[i].trim();
      button.textContent = name ? i + 1 + ' ' + name : Horavox.t('stageNumber', i + 1);
      // Unnamed stages cannot be chosen on the desktop either.
      button.hidden = listed && i > 0 && !name;
      button.disabled = !choosable;
      button.setAttribute('aria-pressed', String(i + 1 === number));
    });
  }

  // The rundown: the list as GET /api/rundown gives it, fetched again whenever the pushed revision moves.
  const rundown = { items: [], revision: null, fetching: false, rows: [], shownIndex: -1, shownLoadable: null };

  function fetchRundown() {
    if (rundown.fetching) return;
    rundown.fetching = true;
    const asked = current && current.rundown ? current.rundown.revision : null;
    fetch('/api/rundown', { headers: Horavox.authHeaders(), cache: 'no-store' })
      .then((reply) => (reply.ok ? reply.json() : null))
      .then((list) => {
        rundown.fetching = false;
        // A refusal (a token asked for) is not asked again until the list or the token changes.
        rundown.revision = asked;
        if (list && Array.isArray(list.items)) showItems(list.items);
      })
      .catch(() => {
        // Tried again with the next push.
        rundown.fetching = false;
      });
  }

  function cell(className, content) {
    const span = document.createElement('span');
    span.className = className;
    span.textContent = content;
    return span;
  }

  function showItems(items) {
    rundown.items = items;
    rundown.rows = items.map((item, i) => {
      const it = item && typeof item === 'object' ? item : {};
      const row = document.createElement('li');
      row.className = 'rundown-row';
      row.appendChild(cell('number', String(i + 1)));
      const what = cell('what', '');
      what.appendChild(cell('item-title', Horavox.text(it.title)));
      if (Horavox.text(it.speaker)) what.appendChild(cell('item-speaker', Horavox.text(it.speaker)));
      row.appendChild(what);
      row.appendChild(cell('when', Horavox.text(it.start)));
      row.appendChild(cell('length', Number.isFinite(it.duration) ? Horavox.spanText(it.duration) : ''));
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'action';
      button.dataset.load = String(i + 1);
      button.textContent = Horavox.t('load');
      button.setAttribute('aria-label', Horavox.t('loadItem', i + 1));
      button.disabled = true;
      button.addEventListener('click', () => run('load/' + (i + 1)));
      row.appendChild(button);
      return row;
    });
    $('rundownItems').replaceChildren(...rundown.rows);
    rundown.shownIndex = -1;
    rundown.shownLoadable = null;
    showRundownState();
  }

  // An item is loaded between runs, or in place of a time-of-day item that shows the clock.
  function loadable() {
    if (!commandable() || !current) return false;
    if (current.state === 'ready' || current.state === 'stopped') return true;
    const index = current.rundown ? Number(current.rundown.index) : 0;
    const loaded = rundown.items[index - 1];
    return current.state === 'clock' && !!loaded && loaded.mode === 'clock';
  }

  function showRundownState() {
    const info = current && current.rundown && typeof current.rundown === 'object' ? current.rundown : null;
    $('rundown').hidden = !info;
    document.body.classList.toggle('with-rundown', !!info);
    if (!info) return;
    Horavox.renderSchedule({ offset: $('offset'), ends: $('ends') }, info);
    if (info.revision !== rundown.revision) fetchRundown();
    const index = Number(info.index) || 0;
    const count = rundown.items.length;
    const may = loadable();
    $('btnPrevious').disabled = !may || index <= 1;
    $('btnNext').disabled = !may || index >= count;
    // Thousands of rows: touched only when the loaded item or the rule changes.
    if (may !== rundown.shownLoadable)
      for (const row of rundown.rows) row.lastChild.disabled = !may;
    rundown.shownLoadable = may;
    if (index !== rundown.shownIndex) {
      const before = rundown.rows[rundown.shownIndex - 1];
      if (before) before.classList.remove('current');
      if (before) before.removeAttribute('aria-current');
      const row = rundown.rows[index - 1];
      if (row) {
        row.classList.add('current');
        row.setAttribute('aria-current', 'true');
        // The list scrolls by itself to keep the loaded item in sight; the page stays where it is.
        const list = $('rundownItems');
        if (row.offsetTop < list.scrollTop || row.offsetTop + row.offsetHeight > list.scrollTop + list.clientHeight)
          list.scrollTop = row.offsetTop - (list.clientHeight - row.offsetHeight) / 2;
      }
      rundown.shownIndex = index;
    }
  }

  function enableButtons() {
    const state = current ? current.state : '';
    const may = commandable();
    for (const button of document.querySelectorAll('[data-cmd]'))
      button.disabled = !may || !(allowed[state] || []).includes(button.dataset.cmd);
    for (const button of document.querySelectorAll('[data-seconds]'))
      button.disabled = !may || !adjustable.includes(state);
    // The message is taken in every state of the run, but not while locked.
    $('btnSend').disabled = locked();
    $('btnClear').disabled = locked();
    showLock();
    if (current) showStages(current);
    showRundownState();
  }

  function render(state) {
    current = state;
    const shown = Horavox.renderPanel(panel, parts, state);
    blink(shown.changed, shown.running);
    Horavox.fit(parts.display, panel.clientWidth * 0.9, 160);
    enableButtons();
  }

  function say(text) {
    status.textContent = text;
  }

  function askToken(reason) {
    tokenForm.hidden = false;
    $('tokenPrompt').textContent = reason;
    $('tokenInput').focus();
  }

  function run(path, body) {
    if (!Horavox.storedToken()) {
      askToken(Horavox.t('enterToken'));
      return Promise.resolve(false);
    }
    return Horavox.command(path, body)
      .then(({ status: code, body: answer }) => {
        if (code === 200) {
          say('');
          if (answer && answer.display !== undefined) render(answer);
          return true;
        }
        if (code === 401) askToken(Horavox.t('wrongToken'));
        else say(Horavox.text(answer && answer.error) || Horavox.t('commandFailed', code));
        return false;
      })
      .catch(() => {
        say(Horavox.t('notDelivered'));
        return false;
      });
  }

  for (const button of document.querySelectorAll('[data-cmd]'))
    button.addEventListener('click', () => run(button.dataset.cmd));
  for (const button of document.querySelectorAll('[data-seconds]'))
    button.addEventListener('click', () => run('adjust', { seconds: Number(button.dataset.seconds) }));

  $('messageForm').addEventListener('submit', (event) => {
    event.preventDefault();
    run('message', { text: $('messageText').value });
  });
  $('btnClear').addEventListener('click', () => {
    run('message', { text: '' }).then((done) => {
      if (done) $('messageText').value = '';
    });
  });

  tokenForm.addEventListener('submit', (event) => {
    event.preventDefault();
    Horavox.storeToken($('tokenInput').value.trim());
    $('tokenInput').value = '';
    tokenForm.hidden = true;
    say(Horavox.t('tokenSaved'));
    rundown.revision = null;
    showRundownState();
  });
  $('btnPrevious').addEventListener('click', () => run('previous'));
  $('btnNext').addEventListener('click', () => run('next'));
  $('btnToken').addEventListener('click', () => askToken(Horavox.t('enterNewToken')));

  window.addEventListener('resize', () => Horavox.fit(parts.display, panel.clientWidth * 0.9, 160));
  if (!Horavox.storedToken()) askToken(Horavox.t('enterTokenFirst'));
  Horavox.connect({
    onState: render,
    onLink: (up) => {
      connected = up;
      Horavox.showLink($('link'), up);
      enableButtons();
    },
    onRefused: () => askToken(Horavox.t('viewerNeedsToken')),
  });
})();
