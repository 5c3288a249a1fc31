// How long the connection waits before it tries again: doubling from a short
// first wait up to a ceiling, so a timer that is closed for the night costs
// one attempt every half minute, and one that restarts is back within a second.

const DEFAULT_INITIAL_MS = 1000
const DEFAULT_MAX_MS = 30000

/**
 * The wait after `failures` attempts in a row that found no timer.
 * @param {number} failures 0 for the first retry
 * @param {{initialMs?: number, maxMs?: number}} [limits]
 */
function reconnectDelay(failures, limits = {}) {
	const initialMs = limits.initialMs ?? DEFAULT_INITIAL_MS
	const maxMs = limits.maxMs ?? DEFAULT_MAX_MS
	const steps = Math.max(0, Math.min(Math.floor(failures), 30))
	return Math.min(maxMs, initialMs * 2 ** steps)
}

/**
 * The wait a server asked for in a Retry-After header, in milliseconds; 0 when
 * it asked for none or for something unreadable. Capped so a hostile answer
 * cannot park the connection for days.
 * @param {string | undefined} header
 * @param {number} [nowMs]
 */
function retryAfterMs(header, nowMs = Date.now()) {
	if (typeof header !== 'string' || header.trim() === '') return 0
	const text = header.trim()
	const capMs = 5 * 60 * 1000
	if (/^\d+$/.test(text)) return Math.min(capMs, Number(text) * 1000)
	const when = Date.parse(text)
	if (Number.isNaN(when)) return 0
	return Math.min(capMs, Math.max(0, when - nowMs))
}

module.exports = { reconnectDelay, retryAfterMs, DEFAULT_INITIAL_MS, DEFAULT_MAX_MS }
