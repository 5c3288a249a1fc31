// The variables a button can show as $(label:name). Their values come from
// variableValues() in state.js, so the two lists name the same variables.

const { STAGE_COUNT } = require('./state')

const VARIABLES = [
	{ variableId: 'display', name: 'Read-out as the timer shows it (e.g. 00:04:59)' },
	{ variableId: 'remaining_seconds', name: 'Seconds left of a count down (negative in overtime)' },
	{ variableId: 'remaining', name: 'Time left of a count down, signed (e.g. 4:59, -0:12)' },
	{ variableId: 'state', name: 'Run state (ready, running, paused, stopped, clock)' },
	{ variableId: 'mode', name: 'Counting mode (down, up, clock)' },
	{ variableId: 'overtime', name: 'In overtime (true/false)' },
	{ variableId: 'locked', name: 'Refusing remote commands (true/false)' },
	{
		variableId: 'lock_reason',
		name: 'Why remote commands are refused (settings: the settings dialog is open; empty when not refused)',
	},
	{ variableId: 'phase', name: 'Phase code (0 start, 1-4 alarms, 6 final seconds, 7 overtime)' },
	{ variableId: 'stage_number', name: 'Current stage number' },
	{ variableId: 'stage_name', name: 'Current stage name' },
	{ variableId: 'note', name: 'Note line of the current phase' },
	{ variableId: 'message', name: 'Message to the speaker' },
	{ variableId: 'title1', name: 'First title line' },
	{ variableId: 'title2', name: 'Second title line' },
	{ variableId: 'rundown_index', name: 'Rundown: number of the current item' },
	{ variableId: 'rundown_title', name: 'Rundown: title of the current item' },
	{ variableId: 'rundown_next', name: 'Rundown: title of the next item' },
	{ variableId: 'rundown_offset', name: 'Rundown: seconds behind the plan (negative: ahead)' },
	{ variableId: 'rundown_offset_text', name: 'Rundown: offset in words (e.g. +3:20 behind)' },
]
for (let n = 1; n <= STAGE_COUNT; n++)
	VARIABLES.push({ variableId: `stage_${n}_name`, name: `Name of stage ${n} (empty when not offered)` })

module.exports = { VARIABLES }
