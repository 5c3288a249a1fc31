// What ties a Companion connection to the timer: the definitions it offers,
// and the state pushes turned into variable values, feedback checks and the
// connection's status. Kept apart from main.js so that it runs without
// Companion around it.

const { actionDefinitions } = require('./actions')
const { feedbackDefinitions } = require('./feedbacks')
const { presetDefinitions } = require('./presets')
const { VARIABLES } = require('./variables')
const { changedValues, stageNames, variableValues } = require('./state')

/**
 * @param {object} instance an InstanceBase (or anything with its methods)
 * @param {import('./connection').HoravoxConnection} connection
 */
function attachInstance(instance, connection) {
	const log = (level, message) => instance.log(level, message)
	// The stage dropdowns name the stages as the timer's menu does; the definitions are sent again when they change.
	let names = null
	const define = (state) => {
		const now = stageNames(state)
		if (state === null || (names && now.every((name, i) => name === names[i]))) return
		names = now
		instance.setActionDefinitions(actionDefinitions(connection, log, names))
		instance.setFeedbackDefinitions(feedbackDefinitions(() => connection.state, names))
	}
	instance.setActionDefinitions(actionDefinitions(connection, log))
	instance.setFeedbackDefinitions(feedbackDefinitions(() => connection.state))
	instance.setVariableDefinitions(VARIABLES)
	instance.setPresetDefinitions(presetDefinitions(instance.label))

	// Only changed values go to Companion: a running count changes one or two a second.
	let shown = {}
	const show = (state) => {
		define(state)
		const values = variableValues(state)
		const changed = changedValues(shown, values)
		shown = values
		if (Object.keys(changed).length > 0) instance.setVariableValues(changed)
		instance.checkFeedbacks()
	}
	show(null)
	connection.on('state', show)
	connection.on('status', (status, message) => instance.updateStatus(status, message ?? null))
	connection.on('log', log)
}

module.exports = { attachInstance }
