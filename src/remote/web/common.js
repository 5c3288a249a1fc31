'use strict';
// What the viewer and the control page share: the link to the timer over /ws,
// the token kept in the browser, and the read-out drawn from one state object.
// Every text from the program is set as text (textContent), never as markup,
// the pages' own texts as well: they come from /web/texts.js in the language
// of the program or of the browser.
const Horavox = (() => {
  const TEXTS = typeof HoravoxTexts === 'object' && HoravoxTexts ? HoravoxTexts : {};

  // The text for key, with %1 replaced by the value when one is given.
  function t(key, value) {
    const found = typeof TEXTS[key] === 'string' ? TEXTS[key] : key;
    return value === undefined ? found : found.split('%1').join(String(value));
  }

  // Fills the elements that name their text: data-text (content), data-label (aria-label), data-placeholder.
  function applyTexts() {
    if (typeof TEXTS.lang === 'string') document.documentElement.lang = TEXTS.lang;
    for (const el of document.querySelectorAll('[data-text]')) el.textContent = t(el.dataset.text);
    for (const el of document.querySelectorAll('[data-label]')) el.setAttribute('aria-label', t(el.dataset.label));
    for (const el of document.querySelectorAll('[data-placeholder]'))
      el.setAttribute('placeholder', t(el.dataset.placeholder));
  }
  applyTexts();

  const TOKEN_KEY = 'horavox.token';
  const HEARTBEAT_MS = 500; // a ping keeps a silent link proven alive
  const SILENCE_MS = 1500; // no answer for this long: the link is gone
  const RETRY_MS = 1200;

  function storedToken() {
    try {
      return localStorage.getItem(TOKEN_KEY) || '';
    } catch (e) {
      return '';
    }
  }

  function storeToken(token) {
    try {
      if (token) localStorage.setItem(TOKEN_KEY, token);
      else localStorage.removeItem(TOKEN_KEY);
    } catch (e) {
      // Private browsing: the token lasts as long as the page.
    }
  }

  // A token given in the address (?token=… or #token=…) is kept and taken out of the address bar.
  function adoptTokenFromAddress() {
    const query = new URLSearchParams(location.search);
    const hash = new URLSearchParams(location.hash.replace(/^#/, ''));
    const token = hash.get('token') || query.get('token');
    if (!token) return;
    storeToken(token);
    query.delete('token');
    const rest = query.toString();
    history.replaceState(null, '', location.pathname + (rest ? '?' + rest : ''));
  }

  function authHeaders() {
    const token = storedToken();
    return token ? { Authorization: 'Bearer ' + token } : {};
  }

  // Keeps one WebSocket to /ws open. onState(state) runs for every state the
  // program pushes, onLink(up) when the link comes or goes, onRefused() when
  // the program asks for a token the page does not have.
  function connect({ onState, onLink, onRefused }) {
    let socket = null;
    let opened = 0;
    let lastHeard = 0;
    let up = null;

    function setUp(value) {
      if (value === up) return;
      up = value;
      onLink(value);
    }

    function retryLater() {
      setTimeout(open, RETRY_MS);
    }

    function checkRefused() {
      if (!onRefused) return;
      fetch('/api/state', { headers: authHeaders(), cache: 'no-store' })
        .then((reply) => {
          if (reply.status === 401) onRefused();
        })
        .catch(() => {});
    }

    function open() {
      const token = storedToken();
      const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
      const url = scheme + location.host + '/ws' + (token ? '?token=' + encodeURIComponent(token) : '');
      let ws;
      try {
        ws = new WebSocket(url);
      } catch (e) {
        setUp(false);
        retryLater();
        return;
      }
      socket = ws;
      opened = Date.now();
      lastHeard = 0;
      ws.onopen = () => {
        lastHeard = Date.now();
      };
      ws.onmessage = (event) => {
        lastHeard = Date.now();
        let message;
        try {
          message = JSON.parse(event.data);
        } catch (e) {
          return;
        }
        if (message && typeof message === 'object' && !('ok' in message)) {
          setUp(true);
          onState(message);
        }
      };
      ws.onclose = () => {
        if (socket !== ws) return;
        socket = null;
        setUp(false);
        if (!lastHeard) checkRefused();
        retryLater();
      };
    }

    function drop() {
      const ws = socket;
      socket = null;
      ws.onclose = null;
      ws.close();
      setUp(false);
      retryLater();
    }

    setInterval(() => {
      if (!socket) return;
      const now = Date.now();
      if (socket.readyState === WebSocket.OPEN) {
        if (now - lastHeard > SILENCE_MS) {
          drop();
          return;
        }
        // Any answer proves the link; the program answers every message.
        socket.send('{"cmd":"ping","id":"ping"}');
      } else if (socket.readyState === WebSocket.CONNECTING && now - opened > SILENCE_MS) {
        drop();
      }
    }, HEARTBEAT_MS);

    open();
  }

  // Runs a command through POST /api/...; resolves to {status, body}.
  function command(path, body) {
    const headers = Object.assign({ 'Content-Type': 'application/json' }, authHeaders());
    return fetch('/api/' + path, {
      method: 'POST',
      headers,
      body: body === undefined ? '' : JSON.stringify(body),
      cache: 'no-store',
    }).then((reply) =>
      reply
        .json()
        .catch(() => ({}))
        .then((json) => ({ status: reply.status, body: json }))
    );
  }

  function text(value) {
    return value === undefined || value === null ? '' : String(value);
  }

  function isColor(value) {
    return typeof value === 'string' && /^#[0-9a-fA-F]{6}$/.test(value);
  }

  // Black or white, whichever reads better on the given colour.
  function contrastOn(color) {
    const n = parseInt(color.slice(1), 16);
    const luma = 0.299 * ((n >> 16) & 255) + 0.587 * ((n >> 8) & 255) + 0.114 * (n & 255);
    return luma > 140 ? '#000000' : '#ffffff';
  }

  // Draws the read-out text into el: digits as text, each ":" in its own span so that it can blink.
  function setReadout(el, display) {
    if (el.dataset.shown === display) return false;
    el.dataset.shown = display;
    el.replaceChildren();
    for (const part of display.split(/(:)/)) {
      if (part === ':') {
        const sep = document.createElement('span');
        sep.className = 'sep';
        sep.textContent = ':';
        el.appendChild(sep);
      } else if (part) {
        el.appendChild(document.createTextNode(part));
      }
    }
    return true;
  }

  // The separator shows for the half second after each new read-out and blinks
  // off for the other half while the time runs, as on the desktop.
  function blinker(el) {
    let timer = 0;
    return (changed, running) => {
      if (!running) {
        clearTimeout(timer);
        el.classList.remove('blank');
        return;
      }
      if (!changed) return;
      el.classList.remove('blank');
      clearTimeout(timer);
      timer = setTimeout(() => el.classList.add('blank'), 500);
    };
  }

  // The speaker's message blinks as on the stage while the console's 闪烁 is on: the line goes and comes back
  // every half second, keeping its room. Call it with whether it should blink now.
  function messageBlinker(el) {
    let timer = 0;
    return (on) => {
      if (on === (timer !== 0)) return;
      clearInterval(timer);
      timer = on ? setInterval(() => el.classList.toggle('blink-off'), 500) : 0;
      el.classList.remove('blink-off');
    };
  }

  // Scales el's font so that its text fills maxWidth pixels, and at most maxHeight.
  function fit(el, maxWidth, maxHeight) {
    el.style.fontSize = '100px';
    const width = el.scrollWidth || 1;
    const height = el.scrollHeight || 1;
    const size = Math.max(8, Math.min((100 * maxWidth * 0.96) / width, (100 * maxHeight) / height));
    el.style.fontSize = Math.floor(size) + 'px';
  }

  // The parts of a state that both pages show, in the phase's colours.
  function renderPanel(panel, parts, state) {
    const colors = state.colors || {};
    const background = Array.isArray(colors.background) ? colors.background.filter(isColor) : [];
    if (background.length === 2) {
      panel.style.backgroundColor = background[0];
      panel.style.backgroundImage = 'linear-gradient(' + background[0] + ', ' + background[1] + ')';
      panel.style.color = contrastOn(background[0]);
    }
    if (isColor(colors.time)) parts.display.style.color = colors.time;
    const changed = setReadout(parts.display, text(state.display));
    const titles = Array.isArray(state.titles) ? state.titles : [];
    if (parts.title1) parts.title1.textContent = text(titles[0]);
    if (parts.title2) parts.title2.textContent = text(titles[1]);
    // A message to the speaker stands on the note line in place of the phase's note.
    if (parts.note) parts.note.textContent = text(state.message) || text(state.note);
    if (parts.stage) parts.stage.textContent = text(state.stage && state.stage.name);
    // A paused run reads differently at a glance: the word and the panel's frame.
    const paused = state.state === 'paused';
    panel.classList.toggle('paused', paused);
    if (parts.paused) parts.paused.hidden = !paused;
    const running = state.state === 'running' || state.state === 'clock';
    return { changed, running };
  }

  // Seconds as "M:SS", or "H:MM:SS" from an hour on, without a sign.
  function spanText(seconds) {
    const s = Math.abs(Math.trunc(seconds));
    const pad = (n) => String(n).padStart(2, '0');
    const hours = Math.floor(s / 3600);
    const minutes = Math.floor(s / 60) % 60;
    return hours > 0 ? hours + ':' + pad(minutes) + ':' + pad(s % 60) : Math.floor(s / 60) + ':' + pad(s % 60);
  }

  // How far the event runs behind (positive) or ahead of its plan: "+3:20 behind", "−1:05 ahead", "0:00 on time".
  function offset(seconds) {
    const n = Number(seconds);
    if (!Number.isFinite(n) || Math.trunc(n) === 0) return { text: spanText(0) + ' ' + t('onTime'), kind: 'on-time' };
    if (n > 0) return { text: '+' + spanText(n) + ' ' + t('behind'), kind: 'behind' };
    return { text: '\u2212' + spanText(n) + ' ' + t('ahead'), kind: 'ahead' };
  }

  // An ISO time from the program as this device's time of day, "HH:MM"; '' for none.
  function timeOfDay(iso) {
    const ms = typeof iso === 'string' ? Date.parse(iso) : NaN;
    if (Number.isNaN(ms)) return '';
    const d = new Date(ms);
    return String(d.getHours()).padStart(2, '0') + ':' + String(d.getMinutes()).padStart(2, '0');
  }

  // The schedule figures of state.rundown: the offset into parts.offset (its kind as a class for the colour),
  // the planned and projected end into parts.ends. Returns false when the state has no rundown.
  function renderSchedule(parts, rundown) {
    const has = !!rundown && typeof rundown === 'object';
    const shown = has ? offset(rundown.offset) : { text: '', kind: '' };
    parts.offset.textContent = shown.text;
    parts.offset.className = 'offset ' + shown.kind;
    const ends = [];
    if (has && timeOfDay(rundown.plannedEnd)) ends.push(t('plannedEnd', timeOfDay(rundown.plannedEnd)));
    if (has && timeOfDay(rundown.projectedEnd)) ends.push(t('projectedEnd', timeOfDay(rundown.projectedEnd)));
    parts.ends.textContent = ends.join(' \u00b7 ');
    return has;
  }

  function showLink(mark, up) {
    mark.hidden = up !== false;
    document.body.classList.toggle('offline', up === false);
  }

  return {
    t,
    storedToken,
    storeToken,
    adoptTokenFromAddress,
    authHeaders,
    connect,
    command,
    text,
    blinker,
    messageBlinker,
    fit,
    renderPanel,
    renderSchedule,
    spanText,
    timeOfDay,
    showLink,
  };
})();
