// The buttons' actions: one row per action, naming the timer's command and
// how the action's options become its argument. A command the timer learns
// later is one more row.

const { STAGE_COUNT, stageChoices } = require('./state')

// The most the timer adds or takes away in one go: 99:59:59.
const MAX_ADJUST_SECONDS = 99 * 3600 + 59 * 60 + 59

const ADJUST_OPTIONS = [
	{
		type: 'dropdown',
		id: 'direction',
		label: 'Direction',
		default: 'add',
		choices: [
			{ id: 'add', label: 'Add time' },
			{ id: 'subtract', label: 'Take time away' },
		],
	},
	{ type: 'number', id: 'minutes', label: 'Minutes', default: 1, min: 0, max: 5999, step: 1 },
	{ type: 'number', id: 'seconds', label: 'Seconds', default: 0, min: 0, max: 59, step: 1 },
]

const MESSAGE_OPTION = {
	type: 'textinput',
	id: 'text',
	label: 'Message (shown on the speaker’s screen instead of the note)',
	default: '',
	useVariables: true,
}

/** The signed seconds of an adjust action's options, within what the timer takes. */
function adjustSeconds(options) {
	const whole = (value) => (Number.isFinite(Number(value)) ? Math.max(0, Math.trunc(Number(value))) : 0)
	const amount = Math.min(MAX_ADJUST_SECONDS, whole(options.minutes) * 60 + whole(options.seconds))
	return options.direction === 'subtract' ? -amount : amount
}

/** Stage options outside 1..8 (an old button, a hand-edited value) fall back to stage 1. */
function stageNumber(options) {
	const n = Number(options.stage)
	return Number.isInteger(n) && n >= 1 && n <= STAGE_COUNT ? n : 1
}

const ACTIONS = [
	{ id: 'start', name: 'Start', command: 'start' },
	{ id: 'pause', name: 'Pause', command: 'pause' },
	{ id: 'continue', name: 'Continue', command: 'continue' },
	{
		id: 'pause_toggle',
		name: 'Pause / continue',
		command: (state) => (state?.state === 'paused' ? 'continue' : 'pause'),
	},
	{ id: 'stop', name: 'Stop', command: 'stop' },
	{ id: 'reset', name: 'Reset (after a stop)', command: 'reset' },
	{
		id: 'stage',
		name: 'Select stage',
		command: 'stage',
		options: (names) => [{ type: 'dropdown', id: 'stage', label: 'Stage', default: 1, choices: stageChoices(names) }],
		args: (options) => ({ stage: stageNumber(options) }),
	},
	{
		id: 'adjust',
		name: 'Add or take away time',
		command: 'adjust',
		options: ADJUST_OPTIONS,
		args: (options) => ({ seconds: adjustSeconds(options) }),
	},
	{
		id: 'message',
		name: 'Send a message to the speaker',
		command: 'message',
		options: [MESSAGE_OPTION],
		args: async (options, context) => ({ text: await context.parseVariablesInString(String(options.text ?? '')) }),
	},
	{ id: 'message_clear', name: 'Clear the message', command: 'message', args: () => ({ text: '' }) },
]

/**
 * Runs one action: sends its command and reports a refusal to the log.
 * Resolves with the timer's answer, {ok, error}.
 */
async function runAction(row, options, context, connection, log) {
	const command = typeof row.command === 'function' ? row.command(connection.state) : row.command
	try {
		const args = row.args ? await row.args(options, context) : {}
		const answer = await connection.send(command, args)
		if (!answer.ok) log('warn', `${row.name}: the timer said: ${answer.error}`)
		return answer
	} catch (error) {
		log('warn', `${row.name}: ${error.message}`)
		return { ok: false, error: error.message }
	}
}

/**
 * The action definitions for Companion.
 * @param {import('./connection').HoravoxConnection} connection
 * @param {(level: string, message: string) => void} log
 * @param {string[]} [names] the stage names, for the stage choices
 */
function actionDefinitions(connection, log, names = []) {
	const definitions = {}
	for (const row of ACTIONS) {
		definitions[row.id] = {
			name: row.name,
			options: typeof row.options === 'function' ? row.options(names) : (row.options ?? []),
			callback: (action, context) => runAction(row, action.options, context, connection, log),
		}
	}
	return definitions
}

module.exports = { ACTIONS, MAX_ADJUST_SECONDS, actionDefinitions, adjustSeconds }
