// The module as Companion runs it: its entry point in a child process of its
// own, spoken to over Node's IPC channel in the module library's message
// format, against the real timer. HORAVOX_MODULE_DIR names a packaged module
// (the pkg/ folder that `npm run build` writes) to run instead of the sources.
const { describe, it, before, after } = require('node:test')
const assert = require('node:assert/strict')
const { fork } = require('node:child_process')
const fs = require('node:fs')
const path = require('node:path')
const { BINARY, HoravoxServer, waitFor } = require('./horavox_server')

const skip = BINARY ? false : 'HORAVOX_BINARY names no timer binary'
const MODULE_DIR = path.resolve(process.env.HORAVOX_MODULE_DIR || path.join(__dirname, '..'))
const MANIFEST = path.join(MODULE_DIR, 'companion/manifest.json')
const ENTRY = path.join(MODULE_DIR, 'companion', JSON.parse(fs.readFileSync(MANIFEST, 'utf8')).runtime.entrypoint)

// Companion's side of the channel, as far as one connection needs it. The
// payloads here hold no dates or binary data, so plain JSON is what the
// library's EJSON makes of them.
class ModuleHost {
	calls = []
	values = {}
	status = null
	#pending = new Map()
	#nextId = 1

	constructor() {
		this.child = fork(ENTRY, [], {
			env: {
				...process.env,
				MODULE_MANIFEST: MANIFEST,
				CONNECTION_ID: 'hv',
				VERIFICATION_TOKEN: 'test-verification',
			},
			stdio: ['ignore', 'pipe', 'pipe', 'ipc'],
		})
		this.output = ''
		this.child.stdout.on('data', (chunk) => (this.output += chunk))
		this.child.stderr.on('data', (chunk) => (this.output += chunk))
		this.child.on('message', (message) => this.#receive(message))
	}

	#receive(message) {
		if (message.direction === 'response') {
			const waiting = this.#pending.get(message.callbackId)
			this.#pending.delete(message.callbackId)
			const payload = message.payload ? JSON.parse(message.payload) : undefined
			if (waiting) (message.success ? waiting.resolve : waiting.reject)(payload)
			return
		}
		const payload = message.payload ? JSON.parse(message.payload) : undefined
		this.calls.push({ name: message.name, payload })
		if (message.name === 'set-status') this.status = payload.status
		if (message.name === 'setVariableValues' || message.name === 'setVariableDefinitions')
			for (const { id, value } of payload.newValues) this.values[id] = value
		if (message.callbackId === undefined) return
		const answers = {
			register: {},
			parseVariablesInString: { text: payload?.text, variableIds: [] },
		}
		this.child.send({
			direction: 'response',
			callbackId: message.callbackId,
			success: message.name in answers,
			payload: JSON.stringify(answers[message.name] ?? { message: 'not in this test' }),
		})
	}

	call(name, payload) {
		const callbackId = this.#nextId++
		return new Promise((resolve, reject) => {
			this.#pending.set(callbackId, { resolve, reject })
			this.child.send({ direction: 'call', name, payload: JSON.stringify(payload), callbackId })
		})
	}

	lastCall(name) {
		return this.calls.findLast((c) => c.name === name)?.payload
	}

	runAction(actionId, options = {}) {
		return this.call('executeAction', {
			action: { id: `a-${actionId}`, controlId: 'bank:1', actionId, options },
			surfaceId: undefined,
		})
	}

	async stop() {
		if (this.child.exitCode !== null) return
		const exited = new Promise((resolve) => this.child.once('exit', resolve))
		this.child.kill('SIGTERM')
		await exited
	}
}

describe('the module started as Companion starts it', { skip, timeout: 120000 }, () => {
	const server = new HoravoxServer()
	let host = null
	before(() => server.start(), { timeout: 60000 })
	after(async () => {
		await host?.stop()
		await server.stop()
	})

	it('registers, connects with its settings, runs actions and reports the run', async () => {
		host = new ModuleHost()
		await waitFor('the module to register', () => host.calls.some((c) => c.name === 'register'), 20000)
		const init = await host.call('init', {
			label: 'hv',
			isFirstInit: false,
			config: { host: '127.0.0.1', port: server.port },
			secrets: { token: server.token },
			lastUpgradeIndex: -1,
		})
		assert.equal(init.newUpgradeIndex, -1)

		await waitFor('the connection', () => host.status === 'ok', 20000)
		await waitFor('the read-out as a variable', () => host.values.display === '00:10:00')
		const actions = host.lastCall('setActionDefinitions').actions.map((a) => a.id)
		assert.ok(
			['start', 'pause', 'stage', 'adjust', 'message'].every((id) => actions.includes(id)),
			actions.join(),
		)
		const feedbacks = host.lastCall('setFeedbackDefinitions').feedbacks.map((f) => f.id)
		assert.ok(['running', 'paused', 'overtime', 'phase_colors'].every((id) => feedbacks.includes(id)))
		const presets = host.lastCall('setPresetDefinitions').presets
		assert.ok(presets.length >= 20, `${presets.length} presets`)
		const fields = await host.call('getConfigFields', {})
		assert.deepEqual(
			fields.fields.map((f) => f.id),
			['info', 'host', 'port', 'token'],
		)

		assert.deepEqual(await host.runAction('start'), { success: true })
		await waitFor('the run', () => host.values.state === 'running')
		assert.equal((await server.state()).state, 'running')
		await host.runAction('adjust', { direction: 'add', minutes: 1, seconds: 0 })
		await waitFor('a minute added', () => host.values.remaining_seconds > 600)
		await host.runAction('stop')
		await waitFor('the stop', () => host.values.state === 'stopped')
		await host.runAction('reset')
		await waitFor('the reset', () => host.values.state === 'ready')

		// Settings that cannot work are said so, and the old connection ends.
		await host.call('updateConfigAndLabel', { label: 'hv', config: { host: '', port: server.port }, secrets: {} })
		await waitFor('the settings refused', () => host.status === 'bad_config')
		assert.equal(host.values.display, '')
		await host.call('updateConfigAndLabel', {
			label: 'hv',
			config: { host: '127.0.0.1', port: server.port },
			secrets: { token: server.token },
		})
		await waitFor('the connection again', () => host.status === 'ok', 20000)
		await host.call('destroy', {})
	})
})
