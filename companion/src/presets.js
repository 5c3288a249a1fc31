// A ready-made page: the read-out in the timer's own colours, the transport
// buttons lit by the run's state, the eight stages, ±time and the message.

const { STAGE_COUNT } = require('./state')
const { colors } = require('./feedbacks')

const DARK = 0x202020
const GREY = 0x404040

function button(category, name, text, actions, feedbacks = [], style = {}) {
	return {
		type: 'button',
		category,
		name,
		style: { text, size: 'auto', color: colors.WHITE, bgcolor: DARK, ...style },
		steps: [{ down: actions, up: [] }],
		feedbacks,
	}
}
const act = (actionId, options = {}) => ({ actionId, options })
const lit = (feedbackId, options = {}, style) => ({ feedbackId, options, ...(style ? { style } : {}) })

/**
 * @param {string} label the connection's label, which buttons use to name its variables
 */
function presetDefinitions(label) {
	const v = (name) => `$(${label}:${name})`
	const presets = {
		readout: button(
			'Display',
			'Read-out in the timer’s colours',
			v('display'),
			[],
			[lit('phase_colors', { text: true })],
			{
				size: '24',
			},
		),
		remaining: button('Display', 'Time left of a count down', `LEFT\\n${v('remaining')}`, [], [lit('overtime')]),
		stage_name: button('Display', 'Current stage', v('stage_name'), [], [], { size: '14' }),
		message: button('Display', 'Message to the speaker', v('message'), [], [], { size: '14' }),

		start: button('Transport', 'Start', 'START', [act('start')], [lit('running')]),
		pause_toggle: button(
			'Transport',
			'Pause / continue',
			'PAUSE',
			[act('pause_toggle')],
			[lit('paused', {}, { bgcolor: colors.AMBER, color: colors.BLACK, text: 'CONTINUE' })],
		),
		pause: button('Transport', 'Pause', 'PAUSE', [act('pause')], [lit('paused')]),
		continue: button('Transport', 'Continue', 'CONTINUE', [act('continue')]),
		stop: button('Transport', 'Stop', 'STOP', [act('stop')], [lit('overtime')], { bgcolor: GREY }),
		reset: button('Transport', 'Reset', 'RESET', [act('reset')]),

		add_minute: button('Time', 'Add one minute', '+1 min', [
			act('adjust', { direction: 'add', minutes: 1, seconds: 0 }),
		]),
		take_minute: button('Time', 'Take one minute away', '−1 min', [
			act('adjust', { direction: 'subtract', minutes: 1, seconds: 0 }),
		]),
		add_ten: button('Time', 'Add ten seconds', '+10 s', [act('adjust', { direction: 'add', minutes: 0, seconds: 10 })]),
		take_ten: button('Time', 'Take ten seconds away', '−10 s', [
			act('adjust', { direction: 'subtract', minutes: 0, seconds: 10 }),
		]),

		message_send: button('Message', 'Send a message', 'WRAP UP', [act('message', { text: 'Please wrap up' })]),
		message_clear: button('Message', 'Clear the message', 'CLEAR MSG', [act('message_clear')]),
	}
	for (let n = 1; n <= STAGE_COUNT; n++) {
		presets[`stage_${n}`] = button(
			'Stages',
			`Stage ${n}`,
			`${n}\\n${v(`stage_${n}_name`)}`,
			[act('stage', { stage: n })],
			[lit('stage_selected', { stage: n })],
			{ size: '14' },
		)
	}
	return presets
}

module.exports = { presetDefinitions }
