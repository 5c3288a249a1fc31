// The module's connection and actions against the real timer: the binary
// named by HORAVOX_BINARY, started here under its own Xvfb with remote
// control on 127.0.0.1.
const { describe, it, before, after } = require('node:test')
const assert = require('node:assert/strict')
const { InstanceStatus } = require('@companion-module/base')
const { HoravoxConnection } = require('../src/connection')
const { attachInstance } = require('../src/instance')
const { colorFromHex } = require('../src/state')
const { BINARY, HoravoxServer, waitFor } = require('./horavox_server')

const skip = BINARY ? false : 'HORAVOX_BINARY names no timer binary'
const STAGES_INI = [
	'Name_1=Opening',
	'Name_2=Talk',
	'Time_H_ST2=0',
	'Time_M_ST2=3',
	'Time_S_ST2=0',
	'Name_3=Short',
	'Time_H_ST3=0',
	'Time_M_ST3=0',
	'Time_S_ST3=2',
].join('\r\n')

// What Companion does with the module's definitions and values, written down for the test to read.
class RecordingInstance {
	label = 'hv'
	values = {}
	statuses = []
	logs = []
	feedbackChecks = 0
	setActionDefinitions(definitions) {
		this.actions = definitions
	}
	setFeedbackDefinitions(definitions) {
		this.feedbacks = definitions
	}
	setVariableDefinitions() {}
	setPresetDefinitions() {}
	setVariableValues(values) {
		Object.assign(this.values, values)
	}
	checkFeedbacks() {
		this.feedbackChecks++
	}
	updateStatus(status, message) {
		this.statuses.push({ status, message })
	}
	log(level, message) {
		this.logs.push({ level, message })
	}
	get status() {
		return this.statuses.at(-1)?.status
	}
	// Companion's context for an action: variables in a text are replaced by their values.
	context = {
		parseVariablesInString: async (text) => text.replace(/\$\(hv:([a-z0-9_]+)\)/g, (_, name) => this.values[name]),
	}
	run(actionId, options = {}) {
		return this.actions[actionId].callback({ actionId, options }, this.context)
	}
	feedback(feedbackId, options = {}) {
		return this.feedbacks[feedbackId].callback({ feedbackId, options })
	}
}

function connectTo(server, token, connections) {
	const connection = new HoravoxConnection({
		host: '127.0.0.1',
		port: server.port,
		token,
		initialDelayMs: 100,
		maxDelayMs: 400,
		heartbeatMs: 2000,
	})
	const instance = new RecordingInstance()
	attachInstance(instance, connection)
	connection.start()
	connections.push(connection)
	return { connection, instance }
}

describe('the module against the real timer', { skip, timeout: 180000 }, () => {
	const server = new HoravoxServer()
	const connections = []
	before(() => server.start(`[TIME]\r\n${STAGES_INI}`), { timeout: 60000 })
	after(async () => {
		for (const connection of connections) connection.stop()
		await server.stop()
	})

	it('a wrong token shows the run but controls nothing', async () => {
		const { connection, instance } = connectTo(server, 'wrong-token-0123456789abcdef', connections)
		await waitFor('the state pushed on connecting', () => instance.values.state === 'ready')
		await waitFor('the token refused', () => instance.status === InstanceStatus.AuthenticationFailure)
		assert.equal(instance.values.display, '00:10:00')
		const answer = await instance.run('start')
		assert.equal(answer.ok, false)
		assert.match(answer.error, /token/)
		assert.ok(instance.logs.some((l) => l.level === 'warn' && /Start/.test(l.message)))
		assert.equal((await server.state()).state, 'ready')
		connection.stop()
		assert.equal(instance.status, InstanceStatus.Disconnected)
	})

	it('every action reaches the timer, and the pushed state comes back as variables and feedbacks', async () => {
		const { connection, instance } = connectTo(server, server.token, connections)
		const v = instance.values
		await waitFor('the token accepted', () => instance.status === InstanceStatus.Ok)
		assert.equal(v.state, 'ready')
		assert.equal(v.display, '00:10:00')
		assert.equal(v.remaining_seconds, 600)
		assert.equal(v.stage_name, 'Opening')
		assert.equal(v.stage_2_name, 'Talk')
		assert.equal(instance.feedback('running'), false)
		// The stage dropdowns name the stages as the timer's menu does.
		const choices = instance.actions.stage.options[0].choices.map((c) => c.label)
		assert.deepEqual(choices.slice(0, 4), ['1: Opening', '2: Talk', '3: Short', 'Stage 4'])

		assert.equal((await instance.run('stage', { stage: 2 })).ok, true)
		await waitFor('stage 2', () => v.stage_number === 2 && v.display === '00:03:00')
		assert.equal(v.stage_name, 'Talk')
		assert.equal(instance.feedback('stage_selected', { stage: 2 }), true)
		assert.equal(instance.feedback('stage_selected', { stage: 1 }), false)

		assert.equal((await instance.run('start')).ok, true)
		await waitFor('the run', () => v.state === 'running')
		assert.equal(instance.feedback('running'), true)
		// The count goes on on its own: each new second arrives as a push.
		const checksBefore = instance.feedbackChecks
		await waitFor('a second counted down', () => v.remaining_seconds < 180)
		assert.ok(instance.feedbackChecks > checksBefore)
		assert.match(v.display, /^00:02:5\d$/)

		const refused = await instance.run('start')
		assert.equal(refused.ok, false)
		assert.match(refused.error, /not allowed/)

		const before = v.remaining_seconds
		assert.equal((await instance.run('adjust', { direction: 'add', minutes: 1, seconds: 0 })).ok, true)
		await waitFor('a minute added', () => v.remaining_seconds > before + 50)
		const added = v.remaining_seconds
		assert.equal((await instance.run('adjust', { direction: 'subtract', minutes: 0, seconds: 30 })).ok, true)
		await waitFor('half a minute taken away', () => v.remaining_seconds <= added - 25)

		assert.equal((await instance.run('pause')).ok, true)
		await waitFor('the pause', () => v.state === 'paused')
		assert.equal(instance.feedback('paused'), true)
		assert.equal(instance.feedback('running'), false)
		assert.equal((await instance.run('pause_toggle')).ok, true)
		await waitFor('the run going on', () => v.state === 'running')
		assert.equal((await instance.run('pause_toggle')).ok, true)
		await waitFor('the second pause', () => v.state === 'paused')
		assert.equal((await instance.run('continue')).ok, true)
		await waitFor('the run going on again', () => v.state === 'running')

		assert.equal((await instance.run('message', { text: '$(hv:stage_name): please wrap up' })).ok, true)
		await waitFor('the message', () => v.message === 'Talk: please wrap up')
		assert.equal((await server.state()).message, 'Talk: please wrap up')
		assert.equal((await instance.run('message_clear')).ok, true)
		await waitFor('the message cleared', () => v.message === '')

		assert.equal((await instance.run('stop')).ok, true)
		await waitFor('the stop', () => v.state === 'stopped')
		assert.equal(v.remaining_seconds, '')
		assert.equal((await instance.run('reset')).ok, true)
		await waitFor('the reset', () => v.state === 'ready' && v.display === '00:03:00')
		connection.stop()
	})

	it('overtime and the screen’s colours reach the buttons', async () => {
		const { connection, instance } = connectTo(server, server.token, connections)
		const v = instance.values
		await waitFor('the token accepted', () => instance.status === InstanceStatus.Ok)
		assert.equal((await instance.run('stage', { stage: 3 })).ok, true)
		await waitFor('stage 3', () => v.stage_number === 3)
		assert.equal((await instance.run('start')).ok, true)
		await waitFor('overtime', () => v.overtime === true, 20000)
		assert.equal(instance.feedback('overtime'), true)
		assert.equal(instance.feedback('phase', { phase: '7' }), true)
		const state = await server.state()
		assert.equal(state.overtime, true)
		if (state.state === 'running') assert.ok(v.remaining_seconds <= 0)
		assert.deepEqual(instance.feedback('phase_colors', { text: true }), {
			bgcolor: colorFromHex(state.colors.background[0]),
			color: colorFromHex(state.colors.time),
		})
		await instance.run('stop')
		await waitFor('the stop', () => v.state === 'stopped')
		assert.equal((await instance.run('reset')).ok, true)
		await instance.run('stage', { stage: 1 })
		await waitFor('stage 1 again', () => v.stage_number === 1)
		connection.stop()
	})

	it('comes back by itself when the timer restarts, showing nothing stale meanwhile', async () => {
		const { connection, instance } = connectTo(server, server.token, connections)
		await waitFor('the token accepted', () => instance.status === InstanceStatus.Ok)
		await server.stopApp()
		await waitFor('the loss noticed', () => instance.status === InstanceStatus.ConnectionFailure)
		assert.equal(connection.state, null)
		assert.equal(instance.values.state, '')
		assert.equal(instance.values.display, '')
		await assert.rejects(instance.run('start').then((a) => (a.ok ? a : Promise.reject(new Error(a.error)))))
		// A few attempts fail while the timer is away; the wait between them stays short here.
		await server.startApp()
		await waitFor('the connection back', () => instance.status === InstanceStatus.Ok, 20000)
		await waitFor('the state back', () => instance.values.state === 'ready')
		assert.equal((await instance.run('start')).ok, true)
		await waitFor('the run', () => instance.values.state === 'running')
		assert.equal((await instance.run('stop')).ok, true)
		connection.stop()
	})
})

describe('a timer whose viewers need the token too', { skip, timeout: 120000 }, () => {
	const server = new HoravoxServer()
	const connections = []
	before(() => server.start('ViewerNeedsToken=1'), { timeout: 60000 })
	after(async () => {
		for (const connection of connections) connection.stop()
		await server.stop()
	})

	it('refuses a wrong token at the door', async () => {
		const { connection, instance } = connectTo(server, 'wrong-token-0123456789abcdef', connections)
		await waitFor('the token refused', () => instance.status === InstanceStatus.AuthenticationFailure)
		assert.equal(connection.state, null)
		assert.equal(instance.values.display, '')
		assert.match(instance.statuses.at(-1).message, /token/)
		connection.stop()
	})

	it('lets the right token in', async () => {
		const { connection, instance } = connectTo(server, server.token, connections)
		await waitFor('the token accepted', () => instance.status === InstanceStatus.Ok)
		assert.equal(instance.values.display, '00:10:00')
		connection.stop()
	})
})
