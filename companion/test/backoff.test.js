const { test } = require('node:test')
const assert = require('node:assert/strict')
const { reconnectDelay, retryAfterMs } = require('../src/backoff')

test('the wait before a retry doubles from the first one up to the ceiling', () => {
	const limits = { initialMs: 500, maxMs: 8000 }
	const cases = [
		[0, 500],
		[1, 1000],
		[3, 4000],
		[4, 8000],
		[5, 8000],
		[1000, 8000], // a night of failures does not overflow
		[-1, 500],
	]
	for (const [failures, expected] of cases) assert.equal(reconnectDelay(failures, limits), expected, `${failures}`)
	assert.equal(reconnectDelay(0), 1000)
	assert.equal(reconnectDelay(50), 30000)
})

test('Retry-After is read as seconds or a date, capped, and ignored when unreadable', () => {
	const now = Date.parse('2026-01-01T12:00:00Z')
	const cases = [
		['3', 3000],
		[' 10 ', 10000],
		['86400', 300000],
		['Thu, 01 Jan 2026 12:00:05 GMT', 5000],
		['Thu, 01 Jan 2026 11:00:00 GMT', 0],
		['soon', 0],
		['-4', 0],
		['', 0],
		[undefined, 0],
	]
	for (const [header, expected] of cases) assert.equal(retryAfterMs(header, now), expected, `${header}`)
})
