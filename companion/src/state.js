// What the buttons show, worked out from the timer's state object:
// {"state", "mode", "display", "h", "m", "s", "overtime", "phase",
//  "stage": {"number", "name"}, "stages": [8 names], "note", "message",
//  "titles": [2], "colors": {"time", "background": [2]}, "serverTime",
//  "rundown": {"index", "title", "next", "offset", ...} (when the timer has a rundown)}
// Every field is read defensively: a missing or odd one gives an empty value.

const { combineRgb } = require('@companion-module/base')

const RUN_STATES = ['ready', 'running', 'paused', 'stopped', 'clock']

// The phase codes of a run, as the timer numbers them (there is no 5).
const PHASES = [
	{ id: '0', label: 'Start' },
	{ id: '1', label: 'Alarm 1' },
	{ id: '2', label: 'Alarm 2' },
	{ id: '3', label: 'Alarm 3' },
	{ id: '4', label: 'Alarm 4' },
	{ id: '6', label: 'Final seconds' },
	{ id: '7', label: 'Overtime' },
]

const STAGE_COUNT = 8
/** The stages as a dropdown's choices, named as the timer's stage menu names them where it does. */
function stageChoices(names = []) {
	return Array.from({ length: STAGE_COUNT }, (_, i) => {
		const name = text(names[i]).trim()
		return { id: i + 1, label: name ? `${i + 1}: ${name}` : `Stage ${i + 1}` }
	})
}

/** The stage names of a state, for noticing when they change. */
function stageNames(state) {
	const stages = Array.isArray(state?.stages) ? state.stages : []
	return Array.from({ length: STAGE_COUNT }, (_, i) => text(stages[i]))
}

function text(value) {
	return typeof value === 'string' ? value : ''
}
function wholeNumber(value) {
	return Number.isInteger(value) ? value : null
}

/** "#rrggbb" as a Companion colour, or null. */
function colorFromHex(hex) {
	const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(text(hex))
	if (!match) return null
	return combineRgb(parseInt(match[1], 16), parseInt(match[2], 16), parseInt(match[3], 16))
}

/**
 * The seconds left of a count down, negative in overtime; null where the
 * read-out is no count down (count up, time of day, a stopped run showing the
 * time used).
 */
function remainingSeconds(state) {
	if (!state || state.mode !== 'down') return null
	if (!['ready', 'running', 'paused'].includes(state.state)) return null
	const [h, m, s] = [wholeNumber(state.h), wholeNumber(state.m), wholeNumber(state.s)]
	if (h === null || m === null || s === null) return null
	const shown = h * 3600 + m * 60 + s
	return state.overtime === true ? -shown : shown
}

/** "3:20", "-1:05:00", "0:00": seconds as hours (when there are any), minutes and seconds. */
function clockText(seconds) {
	const sign = seconds < 0 ? '-' : ''
	let rest = Math.abs(Math.trunc(seconds))
	const h = Math.floor(rest / 3600)
	rest -= h * 3600
	const m = Math.floor(rest / 60)
	const s = rest - m * 60
	const two = (n) => String(n).padStart(2, '0')
	return h > 0 ? `${sign}${h}:${two(m)}:${two(s)}` : `${sign}${m}:${two(s)}`
}

/** The schedule offset as an operator says it: positive seconds are behind the plan. */
function offsetText(seconds) {
	if (seconds === null) return ''
	if (seconds === 0) return 'on time'
	return seconds > 0 ? `+${clockText(seconds)} behind` : `${clockText(seconds)} ahead`
}

/** The rundown part of the state, or null while the timer has none. */
function rundownOf(state) {
	const rundown = state?.rundown
	return rundown && typeof rundown === 'object' && !Array.isArray(rundown) ? rundown : null
}

/** The value of every variable for a state (null: before the first state). */
function variableValues(state) {
	const stage = state?.stage && typeof state.stage === 'object' ? state.stage : {}
	const stages = stageNames(state)
	const titles = Array.isArray(state?.titles) ? state.titles : []
	const rundown = rundownOf(state)
	const remaining = remainingSeconds(state)
	const offset = rundown ? wholeNumber(rundown.offset) : null
	const values = {
		state: RUN_STATES.includes(state?.state) ? state.state : '',
		mode: text(state?.mode),
		display: text(state?.display),
		remaining_seconds: remaining ?? '',
		remaining: remaining === null ? '' : clockText(remaining),
		overtime: state?.overtime === true,
		locked: state?.locked === true,
		lock_reason: text(state?.lockReason),
		phase: text(state?.phase),
		stage_number: wholeNumber(stage.number) ?? '',
		stage_name: text(stage.name),
		note: text(state?.note),
		message: text(state?.message),
		title1: text(titles[0]),
		title2: text(titles[1]),
		rundown_index: rundown ? (wholeNumber(rundown.index) ?? '') : '',
		rundown_title: text(rundown?.title),
		rundown_next: text(rundown?.next),
		rundown_offset: offset ?? '',
		rundown_offset_text: offsetText(offset),
	}
	for (let n = 1; n <= STAGE_COUNT; n++) values[`stage_${n}_name`] = stages[n - 1]
	return values
}

/** The variables of `next` whose values differ from those in `previous`. */
function changedValues(previous, next) {
	const changed = {}
	for (const [name, value] of Object.entries(next)) if (previous[name] !== value) changed[name] = value
	return changed
}

module.exports = {
	RUN_STATES,
	PHASES,
	STAGE_COUNT,
	stageChoices,
	stageNames,
	colorFromHex,
	remainingSeconds,
	clockText,
	offsetText,
	variableValues,
	changedValues,
}
