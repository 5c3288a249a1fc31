'use strict';
// The control page: the read-out, the run's commands as the menu allows them,
// the stages, live adjustment and messages to the speaker. Commands go through
// POST /api/... with the token kept in the browser.
(() => {
  Horavox.adoptTokenFromAddress();
  const $ = (id) => document.getElementById(id);
  const panel = $('panel');
  const parts = { display: $('display'), title1: $('title1'), note: $('note'), stage: $('stage') };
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
  const stageChoosable = ['ready', 'paused', 'stopped'];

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

  function showStages(state) {
    if (Array.isArray(state.stages)) {
      state.stages.slice(0, 8).forEach((s, i) => {
        stageNames[i] = Horavox.text(s && typeof s === 'object' ? s.name : s);
      });
    }
    const number = state.stage ? Number(state.stage.number) : 0;
    if (number >= 1 && number <= 8) stageNames[number - 1] = Horavox.text(state.stage.name);
    const listed = Array.isArray(state.stages);
    const choosable = connected && stageChoosable.includes(state.state);
    stageButtons.forEach((button, i) => {
      const name = stageNames[i].trim();
      button.textContent = name ? i + 1 + ' ' + name : Horavox.t('stageNumber', i + 1);
      // Unnamed stages cannot be chosen on the desktop either.
      button.hidden = listed && i > 0 && !name;
      button.disabled = !choosable;
      button.setAttribute('aria-pressed', String(i + 1 === number));
    });
  }

  function enableButtons() {
    const state = current ? current.state : '';
    for (const button of document.querySelectorAll('[data-cmd]'))
      button.disabled = !connected || !(allowed[state] || []).includes(button.dataset.cmd);
    for (const button of document.querySelectorAll('[data-seconds]'))
      button.disabled = !connected || !adjustable.includes(state);
    if (current) showStages(current);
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
  });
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
