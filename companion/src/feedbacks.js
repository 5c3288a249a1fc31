// Button colours that follow the run. Each feedback reads the last state the
// timer pushed; the instance asks Companion to re-check them on every push.

const { combineRgb } = require('@companion-module/base')
const { PHASES, colorFromHex, stageChoices } = require('./state')

const WHITE = combineRgb(255, 255, 255)
const BLACK = combineRgb(0, 0, 0)
const GREEN = combineRgb(0, 153, 51)
const AMBER = combineRgb(230, 150, 0)
const RED = combineRgb(204, 0, 0)
const BLUE = combineRgb(0, 80, 180)
const GREY_DARK = combineRgb(64, 64, 64)

/**
 * @param {() => object | null} currentState the last state the timer pushed
 * @param {string[]} [names] the stage names, for the stage choices
 */
function feedbackDefinitions(currentState, names = []) {
	return {
		running: {
			type: 'boolean',
			name: 'Run is running',
			description: 'While the timer counts (not paused, not stopped)',
			defaultStyle: { bgcolor: GREEN, color: WHITE },
			options: [],
			callback: () => currentState()?.state === 'running',
		},
		paused: {
			type: 'boolean',
			name: 'Run is paused',
			defaultStyle: { bgcolor: AMBER, color: BLACK },
			options: [],
			callback: () => currentState()?.state === 'paused',
		},
		overtime: {
			type: 'boolean',
			name: 'Run is in overtime',
			defaultStyle: { bgcolor: RED, color: WHITE },
			options: [],
			callback: () => currentState()?.overtime === true,
		},
		locked: {
			type: 'boolean',
			name: 'Timer refuses remote commands',
			description: 'While the settings dialog is open on the timer’s computer',
			defaultStyle: { bgcolor: GREY_DARK, color: WHITE },
			options: [],
			callback: () => currentState()?.locked === true,
		},
		phase: {
			type: 'boolean',
			name: 'Run is in a phase',
			description: 'Start, an alarm, the final seconds or overtime',
			defaultStyle: { bgcolor: AMBER, color: BLACK },
			options: [
				{
					type: 'dropdown',
					id: 'phase',
					label: 'Phase',
					default: '7',
					choices: PHASES,
				},
			],
			callback: (feedback) => currentState()?.phase === String(feedback.options.phase),
		},
		phase_colors: {
			type: 'advanced',
			name: 'Colours of the timer’s screen',
			description: 'The button takes the background and time colour that the timer shows in its current phase',
			options: [{ type: 'checkbox', id: 'text', label: 'Text in the time colour', default: true }],
			callback: (feedback) => {
				const colors = currentState()?.colors
				const background = colorFromHex(Array.isArray(colors?.background) ? colors.background[0] : null)
				const time = colorFromHex(colors?.time)
				const style = {}
				if (background !== null) style.bgcolor = background
				if (feedback.options.text && time !== null) style.color = time
				return style
			},
		},
		stage_selected: {
			type: 'boolean',
			name: 'Stage is selected',
			defaultStyle: { bgcolor: BLUE, color: WHITE },
			options: [
				{
					type: 'dropdown',
					id: 'stage',
					label: 'Stage',
					default: 1,
					choices: stageChoices(names),
				},
			],
			callback: (feedback) => currentState()?.stage?.number === Number(feedback.options.stage),
		},
	}
}

module.exports = { feedbackDefinitions, colors: { WHITE, BLACK, GREEN, AMBER, RED, BLUE } }
