// What the connection sends and how it notices a dead link, seen from a
// small server of the test's own (the real timer cannot be made to stop
// answering pings).
const { test } = require('node:test')
const assert = require('node:assert/strict')
const { WebSocketServer } = require('ws')
const { InstanceStatus } = require('@companion-module/base')
const { HoravoxConnection, webSocketUrl } = require('../src/connection')
const { waitFor } = require('./horavox_server')

function listen(options) {
	return new Promise((resolve) => {
		const server = new WebSocketServer({ host: '127.0.0.1', port: 0, ...options }, () => resolve(server))
	})
}

test('the upgrade carries the token and the host it goes to, and no Origin', async (t) => {
	const server = await listen({})
	t.after(() => server.close())
	const heads = []
	server.on('connection', (socket, request) => {
		heads.push(request.headers)
		socket.send(JSON.stringify({ state: 'ready', display: '00:05:00' }))
	})
	const { port } = server.address()
	const connection = new HoravoxConnection({ host: '127.0.0.1', port, token: 'a-token-of-32-characters-0123456' })
	t.after(() => connection.stop())
	connection.start()
	await waitFor('the first state', () => connection.state?.display === '00:05:00')
	assert.equal(heads.length, 1)
	assert.equal(heads[0].host, `127.0.0.1:${port}`)
	assert.equal(heads[0].authorization, 'Bearer a-token-of-32-characters-0123456')
	assert.equal(heads[0].origin, undefined)
	assert.equal(heads[0]['sec-websocket-extensions'], undefined)
})

test('addresses: IPv6 literals in brackets, names as they are', () => {
	assert.equal(webSocketUrl('::1', 4040), 'ws://[::1]:4040/ws')
	assert.equal(webSocketUrl('[::1]', 4040), 'ws://[::1]:4040/ws')
	assert.equal(webSocketUrl('stage-pc.local', 80), 'ws://stage-pc.local:80/ws')
})

test('a link that stops answering pings is dropped and opened again', async (t) => {
	const server = await listen({ autoPong: false })
	t.after(() => server.close())
	let connects = 0
	server.on('connection', (socket) => {
		connects++
		socket.send(JSON.stringify({ state: 'running' }))
	})
	const connection = new HoravoxConnection({
		host: '127.0.0.1',
		port: server.address().port,
		token: '',
		heartbeatMs: 100,
		initialDelayMs: 50,
	})
	t.after(() => connection.stop())
	const states = []
	connection.on('state', (state) => states.push(state?.state ?? null))
	connection.start()
	await waitFor('a second connection', () => connects >= 2, 10000)
	assert.deepEqual(states.slice(0, 3), ['running', null, 'running'])
	assert.equal(connection.status, InstanceStatus.BadConfig) // no token: shown, not controlled
})

test('a command without a connection fails at once', async () => {
	const connection = new HoravoxConnection({ host: '127.0.0.1', port: 9, token: 'x'.repeat(16) })
	await assert.rejects(connection.send('start'), /not connected/)
})

test('refusals at the door: the status says why, and Retry-After is waited out', async () => {
	const cases = [
		{ code: 421, headers: {}, status: InstanceStatus.BadConfig, says: /does not answer to the name "127.0.0.1"/ },
		{ code: 401, headers: {}, status: InstanceStatus.AuthenticationFailure, says: /token/ },
		{ code: 429, headers: { 'Retry-After': '1' }, status: InstanceStatus.AuthenticationFailure, says: /wait/ },
	]
	for (const { code, headers, status, says } of cases) {
		const attempts = []
		const server = await listen({
			verifyClient: (_info, answer) => {
				attempts.push(Date.now())
				answer(false, code, 'refused', headers)
			},
		})
		const connection = new HoravoxConnection({
			host: '127.0.0.1',
			port: server.address().port,
			token: 'x'.repeat(32),
			initialDelayMs: 20,
			maxDelayMs: 200,
		})
		const statuses = []
		connection.on('status', (s, message) => statuses.push({ s, message }))
		connection.start()
		await waitFor(`a second attempt after ${code}`, () => attempts.length >= 2, 10000)
		connection.stop()
		server.close()
		const refusal = statuses.find((s) => s.s === status)
		assert.ok(refusal && says.test(refusal.message), `${code}: ${JSON.stringify(statuses)}`)
		assert.ok(!statuses.some((s) => s.s === InstanceStatus.ConnectionFailure), `${code}: ${JSON.stringify(statuses)}`)
		if (headers['Retry-After']) assert.ok(attempts[1] - attempts[0] >= 900, `${attempts[1] - attempts[0]} ms`)
	}
})
