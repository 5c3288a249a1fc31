// What the buttons show for a given state, and that the module's tables
// agree with each other (a preset naming a missing action or variable
// would show an empty or dead button in Companion).
const { test } = require('node:test')
const assert = require('node:assert/strict')
const { combineRgb } = require('@companion-module/base')
const {
	variableValues,
	changedValues,
	remainingSeconds,
	offsetText,
	colorFromHex,
	stageChoices,
} = require('../src/state')
const { VARIABLES } = require('../src/variables')
const { ACTIONS, actionDefinitions, adjustSeconds } = require('../src/actions')
const { feedbackDefinitions } = require('../src/feedbacks')
const { presetDefinitions } = require('../src/presets')

const base = {
	state: 'running',
	mode: 'down',
	display: '00:04:59',
	h: 0,
	m: 4,
	s: 59,
	overtime: false,
	phase: '1',
	stage: { number: 2, name: 'Talk' },
	stages: ['Opening', 'Talk', '', '', '', '', '', ''],
	note: 'note',
	message: 'msg',
	titles: ['T1', 'T2'],
	colors: { time: '#ffffff', background: ['#102030', '#000000'] },
	serverTime: '2026-01-01T12:00:00.000Z',
}

test('remaining seconds only where the read-out counts down', () => {
	const cases = [
		[{}, 299],
		[{ state: 'paused' }, 299],
		[{ state: 'ready', m: 10, s: 0 }, 600],
		[{ overtime: true, phase: '7', m: 0, s: 12 }, -12],
		[{ mode: 'up' }, null],
		[{ mode: 'clock', state: 'clock' }, null],
		[{ state: 'stopped' }, null], // the read-out then shows the time used
		[{ h: '0' }, null],
	]
	for (const [change, expected] of cases)
		assert.equal(remainingSeconds({ ...base, ...change }), expected, JSON.stringify(change))
})

test('variable values from a state, from no state and from a malformed one', () => {
	const values = variableValues(base)
	assert.equal(values.display, '00:04:59')
	assert.equal(values.remaining_seconds, 299)
	assert.equal(values.remaining, '4:59')
	assert.equal(values.state, 'running')
	assert.equal(values.stage_number, 2)
	assert.equal(values.stage_name, 'Talk')
	assert.equal(values.stage_1_name, 'Opening')
	assert.equal(values.stage_3_name, '')
	assert.equal(values.message, 'msg')
	assert.equal(values.title2, 'T2')
	assert.equal(values.rundown_title, '')
	assert.equal(values.rundown_offset, '')

	assert.equal(variableValues({ ...base, overtime: true, h: 1, m: 2, s: 3 }).remaining, '-1:02:03')

	const empty = variableValues(null)
	assert.deepEqual(Object.keys(empty).sort(), Object.keys(values).sort())
	assert.equal(empty.display, '')
	assert.equal(empty.state, '')

	const odd = variableValues({ state: 'exploded', display: 42, stage: 'x', stages: 'x', titles: null, rundown: [] })
	assert.equal(odd.state, '')
	assert.equal(odd.display, '')
	assert.equal(odd.stage_name, '')
	assert.equal(odd.title1, '')
	assert.equal(odd.rundown_title, '')
})

test('the rundown variables follow the rundown object when the state has one', () => {
	const values = variableValues({ ...base, rundown: { index: 3, title: 'Keynote', next: 'Break', offset: 200 } })
	assert.equal(values.rundown_index, 3)
	assert.equal(values.rundown_title, 'Keynote')
	assert.equal(values.rundown_next, 'Break')
	assert.equal(values.rundown_offset, 200)
	assert.equal(values.rundown_offset_text, '+3:20 behind')
	const cases = [
		[-65, '-1:05 ahead'],
		[0, 'on time'],
		[3600, '+1:00:00 behind'],
		[null, ''],
	]
	for (const [seconds, expected] of cases) assert.equal(offsetText(seconds), expected)
})

test('stage choices carry the names the timer offers', () => {
	const labels = (names) => stageChoices(names).map((c) => c.label)
	assert.deepEqual(labels(['Opening', ' ', 'Q&A', null, 7]).slice(0, 5), [
		'1: Opening',
		'Stage 2',
		'3: Q&A',
		'Stage 4',
		'Stage 5',
	])
	assert.deepEqual(
		labels(undefined),
		[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `Stage ${n}`),
	)
	assert.deepEqual(
		stageChoices([]).map((c) => c.id),
		[1, 2, 3, 4, 5, 6, 7, 8],
	)
})

test('only changed variables are passed on', () => {
	const before = variableValues(base)
	const after = variableValues({ ...base, display: '00:04:58', s: 58 })
	assert.deepEqual(changedValues(before, after), { display: '00:04:58', remaining_seconds: 298, remaining: '4:58' })
	assert.deepEqual(changedValues(after, after), {})
})

test('colours and time adjustments are read within bounds', () => {
	assert.equal(colorFromHex('#102030'), combineRgb(0x10, 0x20, 0x30))
	for (const bad of ['102030', '#12345', '#gg0000', null, 7]) assert.equal(colorFromHex(bad), null, String(bad))
	const cases = [
		[{ direction: 'add', minutes: 1, seconds: 0 }, 60],
		[{ direction: 'subtract', minutes: 0, seconds: 10 }, -10],
		[{ direction: 'add', minutes: '2', seconds: '5' }, 125],
		[{ direction: 'add', minutes: -3, seconds: 'x' }, 0],
		[{ direction: 'subtract', minutes: 1e9, seconds: 0 }, -359999],
	]
	for (const [options, expected] of cases) assert.equal(adjustSeconds(options), expected, JSON.stringify(options))
})

test('feedbacks read the pushed state', () => {
	let state = base
	const feedbacks = feedbackDefinitions(() => state)
	const check = (id, options = {}) => feedbacks[id].callback({ options })
	assert.equal(check('running'), true)
	assert.equal(check('paused'), false)
	assert.equal(check('phase', { phase: '1' }), true)
	assert.equal(check('stage_selected', { stage: 2 }), true)
	assert.deepEqual(check('phase_colors', { text: true }), { bgcolor: combineRgb(0x10, 0x20, 0x30), color: 0xffffff })
	state = { ...base, state: 'paused', overtime: true, colors: { time: 'red' } }
	assert.equal(check('running'), false)
	assert.equal(check('paused'), true)
	assert.equal(check('overtime'), true)
	assert.deepEqual(check('phase_colors', { text: true }), {})
	assert.equal(check('locked'), false)
	state = { ...base, locked: true, lockReason: 'settings' }
	assert.equal(check('locked'), true)
	assert.equal(variableValues(state).locked, true)
	assert.equal(variableValues(state).lock_reason, 'settings')
	assert.equal(variableValues({ ...base, locked: 'yes' }).locked, false)
	state = null
	assert.equal(check('running'), false)
	assert.deepEqual(check('phase_colors', { text: true }), {})
})

test('presets use only actions, feedbacks and variables the module defines', () => {
	const actions = actionDefinitions({ state: null }, () => {})
	const feedbacks = feedbackDefinitions(() => null)
	const variables = new Set(VARIABLES.map((v) => v.variableId))
	assert.deepEqual(new Set(Object.keys(variableValues(null))), variables)
	assert.deepEqual(
		Object.keys(actions),
		ACTIONS.map((a) => a.id),
	)
	const presets = presetDefinitions('hv')
	assert.ok(Object.keys(presets).length >= 20)
	for (const [id, preset] of Object.entries(presets)) {
		for (const step of preset.steps)
			for (const action of step.down) {
				const definition = actions[action.actionId]
				assert.ok(definition, `${id}: action ${action.actionId}`)
				for (const option of Object.keys(action.options))
					assert.ok(
						definition.options.some((o) => o.id === option),
						`${id}: option ${option}`,
					)
			}
		for (const feedback of preset.feedbacks) assert.ok(feedbacks[feedback.feedbackId], `${id}: ${feedback.feedbackId}`)
		for (const [, name] of preset.style.text.matchAll(/\$\(hv:([a-z0-9_]+)\)/g))
			assert.ok(variables.has(name), `${id}: variable ${name}`)
	}
})
